#!/usr/bin/env python3
"""Draws a first version of a level map from a text sketch, for opening and
finishing in Tiled. The .tmj it writes is the level; the sketch is scratch.

  tools/leveldraw/leveldraw.py SKETCH.txt content/levels/NAME.tmj [--ground Ground04]

A sketch is 64 lines of 36 characters ('#' ground, anything else air), then
one piece a line:  Class Name col row [w h [rot]] [prop:type=value ...]
col/row are the piece's middle in tiles from the map's top-left corner
(fractions allowed), w/h its size in tiles (default 1 x 1), rot clockwise
degrees as Tiled shows them. An object property names its target as @Name:
  Portal P1 3 40 1.2 3.2 180 exit:object=@P1Exit
A line 'map prop:type=value' sets a property of the map itself.
Ground tiles are picked by their open sides, as the hand-drawn maps use them.
"""
import json
import math
import os
import shlex
import sys

W, H, TILE = 36, 64, 32
PIECES_FIRSTGID = 9  # after the eight ground tiles


def piece_tiles(map_path):
    # The class of each tile of the Pieces tileset beside the map, by tile id.
    folder = os.path.dirname(os.path.abspath(map_path))
    tileset = json.load(open(os.path.join(folder, "tilesets", "Pieces.tsj"), encoding="utf-8"))
    return {t.get("type", t.get("class")): t["id"] for t in tileset.get("tiles", [])}


def ground_tile(grid, c, r):
    def solid(cc, rr):
        if cc < 0 or cc >= W or rr < 0 or rr >= H:
            return True
        return grid[rr][cc] == "#"
    top_block = all(solid(x, rr) for rr in range(0, r + 1) for x in (0, W // 2, W - 1)) and r < 8
    if not solid(c, r - 1):
        return 2
    if not solid(c, r + 1):
        return 4 if top_block else 7
    if not solid(c + 1, r):
        return 6
    if not solid(c - 1, r):
        return 5
    return 3 if top_block else 1


def parse_value(kind, text):
    if kind == "int":
        return int(text)
    if kind == "float":
        return float(text)
    if kind == "bool":
        return text.lower() in ("1", "true", "yes")
    return text


def tiled_xy(cx, cy, w, h, rot):
    # A tile object hangs from its bottom-left corner and turns clockwise
    # about it (y down), so walk back from the middle to that corner.
    a = math.radians(rot)
    ox, oy = w / 2, -h / 2
    rx = ox * math.cos(a) - oy * math.sin(a)
    ry = ox * math.sin(a) + oy * math.cos(a)
    return cx - rx, cy - ry


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    ground = "Ground"
    if "--ground" in argv:
        ground = argv[argv.index("--ground") + 1]
    lines = open(argv[1], encoding="utf-8").read().split("\n")
    grid = [ln.ljust(W, ".")[:W] for ln in lines[:H]]
    if len(grid) != H:
        print(f"{argv[1]}: needs {H} map lines", file=sys.stderr)
        return 1
    data = []
    for r in range(H):
        for c in range(W):
            data.append(ground_tile(grid, c, r) if grid[r][c] == "#" else 0)
    pieces = piece_tiles(argv[2])
    objects, names, pending, map_props = [], {}, [], []
    next_id = 1
    for n, ln in enumerate(lines[H:], start=H + 1):
        ln = ln.split("//")[0].strip()
        if not ln:
            continue
        words = shlex.split(ln)
        props = [w for w in words if ":" in w and "=" in w]
        words = [w for w in words if w not in props]
        parsed = []
        for p in props:
            key, rest = p.split(":", 1)
            kind, value = rest.split("=", 1)
            parsed.append({"name": key, "type": kind, "value": value})
        if words[0] == "map":
            map_props += [{**p, "value": parse_value(p["type"], p["value"])} for p in parsed]
            continue
        cls, name = words[0], words[1]
        if cls not in pieces:
            print(f"{argv[1]}:{n}: unknown class {cls}", file=sys.stderr)
            return 1
        nums = [float(x) for x in words[2:]]
        col, row = nums[0], nums[1]
        w, h = (nums[2], nums[3]) if len(nums) >= 4 else (1.0, 1.0)
        rot = nums[4] if len(nums) >= 5 else 0.0
        x, y = tiled_xy(col * TILE, row * TILE, w * TILE, h * TILE, rot)
        obj = {"gid": PIECES_FIRSTGID + pieces[cls], "height": round(h * TILE, 3),
               "id": next_id, "name": name, "rotation": rot, "type": "", "visible": True,
               "width": round(w * TILE, 3), "x": round(x, 3), "y": round(y, 3)}
        names[name] = next_id
        next_id += 1
        if parsed:
            obj["properties"] = parsed
            pending.append(obj)
        objects.append(obj)
    for obj in pending:
        for p in obj["properties"]:
            if p["type"] == "object":
                target = p["value"].lstrip("@")
                if target not in names:
                    print(f"{argv[1]}: {obj['name']} names unknown object {target}", file=sys.stderr)
                    return 1
                p["value"] = names[target]
            else:
                p["value"] = parse_value(p["type"], p["value"])
        obj["properties"].sort(key=lambda p: p["name"])
    tmj = {
        "compressionlevel": -1, "height": H, "infinite": False,
        "layers": [
            {"data": data, "height": H, "id": 1, "name": "Ground", "opacity": 1,
             "type": "tilelayer", "visible": True, "width": W, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Objects", "objects": objects,
             "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}],
        "nextlayerid": 3, "nextobjectid": next_id, "orientation": "orthogonal",
        "properties": sorted([{"name": "pixelsPerUnit", "type": "int", "value": 64}] + map_props,
                             key=lambda p: p["name"]),
        "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": f"tilesets/{ground}.tsj"},
                     {"firstgid": PIECES_FIRSTGID, "source": "tilesets/Pieces.tsj"}],
        "tilewidth": TILE, "type": "map", "version": "1.8", "width": W}
    write_tmj(tmj, argv[2])
    return 0


def write_tmj(tmj, path):
    # The tile data on one line, as Tiled writes it, so a diff of a redrawn
    # map stays readable.
    data = tmj["layers"][0]["data"]
    tmj["layers"][0]["data"] = "@DATA@"
    text = json.dumps(tmj, indent=1, ensure_ascii=False)
    text = text.replace('"@DATA@"', "[" + ", ".join(str(v) for v in data) + "]")
    tmj["layers"][0]["data"] = data
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
