#!/usr/bin/env python3
"""Gives every solid tile of a level map's ground layers the Ground tile that fits its neighbours.

Paint the ground in Tiled with any Ground tile, save, then run

    tools/tiledmap/retile.py content/levels/L01S03.tmj

and reopen the map: each solid cell becomes the face it shows (a top where open air is above,
an underside where it is below, a side where the air is beside it, a corner where a top or an
underside meets a side, an inner corner where a floor meets a wall, the filled tile inside), and
the rows above the playfield keep the banded look of the HUD strip. A ground tileset whose
custom property "deep" is "inside" (Ground03.tsj) is deep wherever no open air is near instead.
Only tile layers that are solid (no "solid": false property) and drawn from the Ground tileset
(any chapter's GroundNN.tsj with the same tile ids) change; the objects are left as they are.

The map's tilesets are numbered one after another as Tiled numbers them when it saves, so a
tileset that has grown (the Ground tiles did, for the corners) no longer shares ids with the
next: every tile and tile object of a tileset that moves follows it, its flips kept.

    tools/tiledmap/retile.py --check MAP...

changes nothing and names each map that retiling would change (status 1 if any).
The map is written back in the CSV layout Tiled itself writes.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ground_edges  # noqa: E402
import tmjfile  # noqa: E402

# Tiled keeps a tile's flips and turn in the top bits of its gid.
FLIP_BITS = 0xF0000000


def tileset_name(ts):
    return ts.get("source", "").rsplit("/", 1)[-1]


def is_ground(ts):
    name = tileset_name(ts)
    return name.startswith("Ground") and name.endswith(".tsj")


def read_tileset(ts, folder):
    """A map's tileset entry's own file (or the entry itself when it is embedded)."""
    if "source" not in ts:
        return ts
    path = os.path.join(folder, ts["source"])
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        raise SystemExit(f"retile: cannot read the tileset {path}: {e}")


def is_solid_layer(layer):
    props = {p["name"]: p["value"] for p in layer.get("properties", [])}
    return layer["type"] == "tilelayer" and props.get("solid", True)


def renumber(level, tilesets):
    """Numbers the tilesets one after another, moving every gid that names a moved one."""
    moves, first = [], 1
    for entry, ts in zip(level["tilesets"], tilesets):
        count = int(ts.get("tilecount", 0))
        moves.append((entry["firstgid"], count, first))
        entry["firstgid"], first = first, first + count
    if all(old == new for old, _, new in moves):
        return

    def moved(gid):
        tile, flips = gid & ~FLIP_BITS, gid & FLIP_BITS
        # The tileset a gid names is the one with the highest firstgid at or below it.
        owner = max((m for m in moves if m[0] <= tile), key=lambda m: m[0], default=None)
        if tile == 0 or owner is None:
            return gid
        return (tile - owner[0] + owner[2]) | flips

    for layer in level["layers"]:
        if layer["type"] == "tilelayer" and isinstance(layer["data"], list):
            layer["data"] = [moved(g) for g in layer["data"]]
        for obj in layer.get("objects", []):
            if "gid" in obj:
                obj["gid"] = moved(obj["gid"])


def retile(level, folder="."):
    entries = level["tilesets"]
    tilesets = [read_tileset(ts, folder) for ts in entries]
    renumber(level, tilesets)
    ground = next((i for i, ts in enumerate(entries) if is_ground(ts)), None)
    if ground is None:
        raise SystemExit("retile: the map has no Ground tileset")
    first = entries[ground]["firstgid"]
    try:
        deep = ground_edges.deep_of(tilesets[ground])
    except ValueError as e:
        raise SystemExit(f"retile: {tileset_name(entries[ground])}: {e}")
    width, height = level["width"], level["height"]
    for layer in level["layers"]:
        if not is_solid_layer(layer):
            continue
        if not isinstance(layer["data"], list):
            raise SystemExit(f"retile: layer '{layer['name']}' is not saved as CSV; "
                             "set its tile layer format to CSV in Tiled")
        ground_edges.fit_layer(layer["data"], width, height, first, deep)
    return level


def first_change(before, after):
    """Where retiling changes a map first, in words; None when it changes nothing."""
    if before.get("tilesets") != after.get("tilesets"):
        return "its tilesets' first ids"
    width = before["width"]
    for old, new in zip(before["layers"], after["layers"]):
        if old == new:
            continue
        if old["type"] != "tilelayer":
            return f"layer '{old['name']}' (its objects' tile ids)"
        for i, (a, b) in enumerate(zip(old["data"], new["data"])):
            if a != b:
                return (f"layer '{old['name']}', column {i % width}, row {i // width}: "
                        f"tile {a}, where retile draws {b}")
    return None


def main():
    paths = sys.argv[1:]
    check = "--check" in paths
    paths = [p for p in paths if p != "--check"]
    if not paths:
        raise SystemExit(__doc__)
    stale = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            level = json.load(f)
        fitted = retile(copy.deepcopy(level), os.path.dirname(os.path.abspath(path)))
        if not check:
            tmjfile.write_map(fitted, path)
            continue
        change = first_change(level, fitted)
        if change:
            stale += 1
            print(f"{path}: {change}; run tools/tiledmap/retile.py on it")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
