#!/usr/bin/env python3
"""Turns a text sketch of a level into a Tiled map to finish in Tiled.

    tools/mapsketch.py SKETCH.txt content/levels/NAME.tmj [--tileset tilesets/Ground02.tsj]

The map it writes is the level from then on: open it in Tiled, change it there,
and never run the sketch over it again. The sketch only saves drawing the
first version of the ground by hand.

A sketch is 64 lines of 36 characters (one per tile, top row first) followed
by object lines:

    .   empty
    #   ground; the edge tiles are chosen from the neighbours, the way the
        existing maps are drawn (lit top, lit underside, lit wall faces)
    C   the ceiling band (its lowest row gets the ceiling edge)

    Class COL ROW [rot=DEG] [w=TILES] [h=TILES] [name=NAME] [Prop:type=VALUE]...

COL and ROW are the object's middle in tiles (0.5 is the middle of the first
tile); rot turns it clockwise as Tiled does; w and h give a Spikes, bumper or
block its size. `exit=NAME` on a Portal names its PortalExit. Any other
`Name:type=value` becomes a custom property (type int, float, bool, string).
Lines starting with `;` are comments.
"""
import json
import math
import sys

PIECES = ["SpawnPoint", "Goal", "Orb", "Spikes", "ReverseBumper", "Portal", "PortalExit",
          "MovingBlock", "TurningBlock"]
PIECES_FIRSTGID = 9
# Sizes in tiles (32 px) a piece gets when the sketch gives none.
DEFAULT_SIZE = {"Portal": (1.2, 3.2), "PortalExit": (1.2, 3.2), "ReverseBumper": (0.8, 3.0),
                "Spikes": (2.4, 1.0)}
TILE = 32
W, H = 36, 64


def ground_tiles(grid):
    def solid(c, r):
        if c < 0 or c >= W or r < 0 or r >= H:
            return True
        return grid[r][c] != "."

    data = []
    for r in range(H):
        for c in range(W):
            ch = grid[r][c]
            if ch == ".":
                data.append(0)
            elif ch == "C":
                data.append(3 if r + 1 < H and grid[r + 1][c] == "C" else 4)
            elif not solid(c, r - 1):
                data.append(2)
            elif not solid(c, r + 1):
                data.append(7)
            elif not solid(c + 1, r):
                data.append(6)
            elif not solid(c - 1, r):
                data.append(5)
            else:
                data.append(1)
    return data


def parse_value(kind, text):
    if kind == "int":
        return int(text)
    if kind == "float":
        return float(text)
    if kind == "bool":
        return text.lower() == "true"
    return text


def tile_object(oid, cls, col, row, rot, w, h, name):
    wpx, hpx = w * TILE, h * TILE
    cx, cy = col * TILE, row * TILE
    a = math.radians(rot)
    # Tiled keeps a tile object's bottom-left corner, the tile turned about it.
    dx, dy = wpx / 2, -hpx / 2
    x = cx - (dx * math.cos(a) - dy * math.sin(a))
    y = cy - (dx * math.sin(a) + dy * math.cos(a))
    return {"gid": PIECES_FIRSTGID + PIECES.index(cls), "id": oid, "name": name,
            "rotation": rot, "type": "", "visible": True, "width": round(wpx, 2),
            "height": round(hpx, 2), "x": round(x, 2), "y": round(y, 2)}


def convert(lines, tileset):
    grid = [l.rstrip("\n") for l in lines[:H]]
    for i, row in enumerate(grid):
        if len(row) != W:
            sys.exit(f"row {i} has {len(row)} characters, not {W}")
    objects, exits, pending = [], {}, []
    for line in lines[H:]:
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        parts = line.split()
        cls, col, row = parts[0], float(parts[1]), float(parts[2])
        if cls not in PIECES:
            sys.exit(f"unknown class {cls}")
        opts = {"rot": 0.0, "name": cls}
        opts["w"], opts["h"] = DEFAULT_SIZE.get(cls, (1.0, 1.0))
        props = []
        for p in parts[3:]:
            key, value = p.split("=", 1)
            if ":" in key:
                pname, kind = key.rsplit(":", 1)
                props.append({"name": pname, "type": kind, "value": parse_value(kind, value)})
            elif key in ("rot", "w", "h"):
                opts[key] = float(value)
            else:
                opts[key] = value
        obj = tile_object(len(objects) + 1, cls, col, row, opts["rot"], opts["w"], opts["h"],
                          opts["name"])
        if props:
            obj["properties"] = props
        if cls == "PortalExit":
            exits[opts["name"]] = obj["id"]
        if "exit" in opts:
            pending.append((obj, opts["exit"]))
        objects.append(obj)
    for obj, exit_name in pending:
        if exit_name not in exits:
            sys.exit(f"portal {obj['name']} leads to unknown exit {exit_name}")
        obj.setdefault("properties", []).insert(
            0, {"name": "exit", "type": "object", "value": exits[exit_name]})
    return {
        "compressionlevel": -1, "height": H, "infinite": False,
        "layers": [
            {"data": ground_tiles(grid), "height": H, "id": 1, "name": "Ground",
             "opacity": 1, "type": "tilelayer", "visible": True, "width": W, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Objects", "objects": objects,
             "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 3, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
        "properties": [{"name": "pixelsPerUnit", "type": "int", "value": 64}],
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": tileset},
                     {"firstgid": PIECES_FIRSTGID, "source": "tilesets/Pieces.tsj"}],
        "tilewidth": TILE, "type": "map", "version": "1.8", "width": W,
    }


def write_tiled_json(m, path):
    # Tiled's own layout: one CSV row of tiles per map row, so diffs stay readable.
    data = m["layers"][0]["data"]
    m["layers"][0]["data"] = "@DATA@"
    text = json.dumps(m, indent=1, ensure_ascii=False)
    rows = [", ".join(str(v) for v in data[r * W:(r + 1) * W]) for r in range(H)]
    text = text.replace('"@DATA@"', "[" + ",\n    ".join(rows) + "]", 1)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    args = sys.argv[1:]
    tileset = "tilesets/Ground.tsj"
    if "--tileset" in args:
        i = args.index("--tileset")
        tileset = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    with open(args[0]) as f:
        lines = f.readlines()
    write_tiled_json(convert(lines, tileset), args[1])


if __name__ == "__main__":
    main()
