#!/usr/bin/env python3
"""Gives every solid tile of a level map's ground layers the Ground tile that fits its neighbours.

Paint the ground in Tiled with any Ground tile, save, then run

    tools/tiledmap/retile.py content/levels/L01S03.tmj

and reopen the map: each solid cell becomes the face it shows (a top where open air is above,
an underside where it is below, a side where the air is beside it, the filled tile inside), and
the six rows above the playfield keep the banded look of the HUD strip. Only tile layers that are
solid (no "solid": false property) and drawn from the Ground tileset (any chapter's
GroundNN.tsj with the same tile ids) change; the objects are left as they are. The map is
written back in the CSV layout Tiled itself writes.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ground_edges  # noqa: E402
import tmjfile  # noqa: E402


def ground_first_gid(level):
    for ts in level["tilesets"]:
        name = ts.get("source", "").rsplit("/", 1)[-1]
        if name.startswith("Ground") and name.endswith(".tsj"):
            return ts["firstgid"]
    raise SystemExit("retile: the map has no Ground tileset")


def is_solid_layer(layer):
    props = {p["name"]: p["value"] for p in layer.get("properties", [])}
    return layer["type"] == "tilelayer" and props.get("solid", True)


def retile(level):
    first = ground_first_gid(level)
    width, height = level["width"], level["height"]
    for layer in level["layers"]:
        if not is_solid_layer(layer):
            continue
        if not isinstance(layer["data"], list):
            raise SystemExit(f"retile: layer '{layer['name']}' is not saved as CSV; "
                             "set its tile layer format to CSV in Tiled")
        ground_edges.fit_layer(layer["data"], width, height, first)
    return level


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    for path in sys.argv[1:]:
        with open(path) as f:
            level = retile(json.load(f))
        tmjfile.write_map(level, path)


if __name__ == "__main__":
    main()
