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
import sys

# Ground tile ids (local to the tileset): the same in every chapter's ground tileset.
FILL, TOP, BAND, BAND_EDGE, FACE_LEFT, FACE_RIGHT, UNDERSIDE = 0, 1, 2, 3, 4, 5, 6
BAND_ROWS = 6  # rows 0-5 behind the HUD, row 6 its lower edge


def ground_first_gid(level):
    for ts in level["tilesets"]:
        name = ts.get("source", "").rsplit("/", 1)[-1]
        if name.startswith("Ground") and name.endswith(".tsj"):
            return ts["firstgid"]
    raise SystemExit("retile: the map has no Ground tileset")


def is_solid_layer(layer):
    props = {p["name"]: p["value"] for p in layer.get("properties", [])}
    return layer["type"] == "tilelayer" and props.get("solid", True)


def fitting_tile(solid, col, row, width, height):
    def air(c, r):
        return 0 <= c < width and 0 <= r < height and not solid[r][c]

    if row < BAND_ROWS:
        return BAND
    if row == BAND_ROWS:
        return BAND_EDGE
    if air(col, row - 1):
        return TOP
    if air(col, row + 1):
        return UNDERSIDE
    if air(col - 1, row):
        return FACE_LEFT
    if air(col + 1, row):
        return FACE_RIGHT
    return FILL


def retile(level):
    first = ground_first_gid(level)
    width, height = level["width"], level["height"]
    for layer in level["layers"]:
        if not is_solid_layer(layer):
            continue
        data = layer["data"]
        solid = [[data[r * width + c] != 0 for c in range(width)] for r in range(height)]
        for r in range(height):
            for c in range(width):
                if solid[r][c]:
                    data[r * width + c] = first + fitting_tile(solid, c, r, width, height)
    return level


def write_map(level, path):
    """Writes the map with each tile layer's data one map row to a line, so diffs read as rows."""
    width = level["width"]
    rows = {}
    for i, layer in enumerate(level["layers"]):
        if layer["type"] == "tilelayer" and isinstance(layer["data"], list):
            rows[i] = layer["data"]
            layer["data"] = f"@rows{i}@"
    text = json.dumps(level, indent=1, ensure_ascii=False)
    for i, data in rows.items():
        lines = [", ".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width)]
        text = text.replace(f'"@rows{i}@"', "[\n" + ",\n".join(lines) + "]")
        level["layers"][i]["data"] = data
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    for path in sys.argv[1:]:
        with open(path) as f:
            level = retile(json.load(f))
        write_map(level, path)


if __name__ == "__main__":
    main()
