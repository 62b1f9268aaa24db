#!/usr/bin/env python3
"""Drafts a level map (.tmj) from a text sketch, to open and finish in Tiled.

    tools/tiledmap/sketch.py SKETCH.txt content/levels/NAME.tmj [--ground Ground02] [--force]

The map it writes is the level from then on: change it in Tiled and never run the sketch over
it again. So it refuses to replace an existing map unless given --force. --ground names the
ground tileset in the map's tilesets/ folder (default Ground; each chapter has its own).

A sketch is the ground, one line per row of tiles (top row first, every row as long), then
one line per piece or map setting. `;` starts a comment, to the end of the line.

    .   open air
    #   ground; each tile shows the face its open sides call for (a lit top, a lit underside,
        a lit wall face, a corner lit on two sides, an inner corner, the fill inside)
    C   the deep band behind the HUD (its lowest cell in each column gets the lip); with a
        ground tileset that is deep inside (its "deep" property), every cell with no air
        around it is deep instead and C is plain ground

    Class COL ROW [name=NAME] [w=TILES] [h=TILES] [rot=DEG] [PROP:TYPE=VALUE]...
    map PROP:TYPE=VALUE...

Class is a piece class of the Pieces tileset beside the map (its tiles' types), so a new
piece tile needs no change here. COL and ROW are the piece's middle in tiles from the map's
top-left corner (0.5 is the middle of the first tile). w and h are its size in tiles (by
default 1 x 1; a Spikes 2.4 x 1, a ReverseBumper 0.8 x 3, a Portal or PortalExit 1.2 x 3.2),
rot turns it clockwise in degrees as Tiled shows it, and name names it (by default it takes
its template's name). Each PROP:TYPE=VALUE is a custom property; TYPE is int, float, bool
(true or false), string, color (#RRGGBB or #AARRGGBB), file or object, whose VALUE is the name
of another piece of the sketch. Quote a value that holds spaces:

    Portal 3 40 rot=180 exit:object=TopExit
    PortalExit 30 8 name=TopExit
    MovingBlock 12 30 w=4 'SimpleMoveX._speedCurve:string=[[0, 2], [5, 2]]'
    map StageObjectManager._orbIntervalTime:float=0.5

A map line sets properties of the map itself; pixelsPerUnit (int) is 64 unless it sets it.
"""
import json
import math
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ground_edges  # noqa: E402
import tmjfile  # noqa: E402

GROUND_CHARS = {".": False, "#": True, "C": True}
# Sizes in tiles of the pieces the levels so far draw at other than one tile.
DEFAULT_SIZE = {"Portal": (1.2, 3.2), "PortalExit": (1.2, 3.2), "ReverseBumper": (0.8, 3.0),
                "Spikes": (2.4, 1.0)}
PROPERTY_TYPES = ("int", "float", "bool", "string", "color", "file", "object")
COLOR = re.compile(r"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})")
TILED_VERSION, JSON_VERSION = "1.8.2", "1.8"


class SketchError(Exception):
    pass


class LineError(SketchError):
    """A fault of one line of the sketch; its text starts with the line's number."""


def clean(value):
    """A pixel value as Tiled keeps it: whole numbers without a fraction, else three places."""
    value = round(value, 3)
    return int(value) if value == int(value) else value


def load_tileset(folder, name):
    path = os.path.join(folder, "tilesets", name + ".tsj")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise SketchError(f"{path}: cannot read the tileset ({e.strerror})")
    except json.JSONDecodeError as e:
        raise SketchError(f"{path}: not a JSON tileset ({e})")


def piece_classes(pieces):
    """The Pieces tileset's class of each tile, to the tile's id."""
    classes = {}
    for tile in pieces.get("tiles", []):
        cls = tile.get("type", tile.get("class"))
        if cls:
            classes[cls] = tile["id"]
    return classes


def tokens(text):
    lexer = shlex.shlex(text, posix=True)
    lexer.whitespace_split = True
    lexer.commenters = ";"
    return list(lexer)


def split_sketch(lines):
    """The ground rows, and the (line number, words) of every piece line after them."""
    grid, pieces, in_grid = [], [], True
    for number, line in enumerate(lines, start=1):
        text = line.rstrip("\r\n")
        bare = text.split(";", 1)[0].rstrip()
        if in_grid and bare and set(bare) <= set(GROUND_CHARS):
            grid.append((number, bare))
            continue
        if in_grid and not bare and not grid:
            continue
        in_grid = False
        try:
            words = tokens(text)
        except ValueError:
            raise LineError(f"{number}: a quote is not closed")
        if words:
            pieces.append((number, words))
    if not grid:
        raise LineError("1: the sketch has no ground rows ('.', '#' and 'C')")
    width = len(grid[0][1])
    for number, row in grid:
        if len(row) != width:
            raise LineError(f"{number}: the row has {len(row)} tiles; the first has {width}")
    return [row for _, row in grid], pieces


def ground_data(grid, first_gid, deep=ground_edges.DEEP_BAND):
    solid = [[GROUND_CHARS[ch] for ch in row] for row in grid]
    if deep == ground_edges.DEEP_INSIDE:
        band = ground_edges.deep_inside(solid)
    else:
        band = [[ch == "C" for ch in row] for row in grid]
    tiles = ground_edges.choose_tiles(solid, band, deep)
    return [0 if t is None else first_gid + t for row in tiles for t in row]


def parse_value(kind, text, where):
    try:
        if kind == "int":
            return int(text)
        if kind == "float":
            value = float(text)
            if not math.isfinite(value):
                raise ValueError
            return value
    except ValueError:
        raise LineError(f"{where}: '{text}' is not a {kind}")
    if kind == "bool":
        if text not in ("true", "false"):
            raise LineError(f"{where}: a bool is true or false, not '{text}'")
        return text == "true"
    if kind == "color" and not COLOR.fullmatch(text):
        raise LineError(f"{where}: a color is #RRGGBB or #AARRGGBB, not '{text}'")
    return text


def parse_property(word, where):
    key, _, text = word.partition("=")
    name, _, kind = key.rpartition(":")
    if not name:
        raise LineError(f"{where}: '{word}' is neither a setting nor PROP:TYPE=VALUE")
    if kind not in PROPERTY_TYPES:
        raise LineError(f"{where}: property {name} has unknown type '{kind}' "
                          f"(one of {', '.join(PROPERTY_TYPES)})")
    return {"name": name, "type": kind, "value": parse_value(kind, text, where)}


def number(text, what, where):
    try:
        value = float(text)
    except ValueError:
        value = math.nan
    if not math.isfinite(value):
        raise LineError(f"{where}: {what} wants a number, got '{text}'")
    return value


def tile_object(oid, gid, cls, words, where):
    """A piece drawn as a tile of the Pieces tileset, from its sketch line's words."""
    if len(words) < 3:
        raise LineError(f"{where}: a piece line is Class COL ROW [settings...]")
    col, row = number(words[1], "COL", where), number(words[2], "ROW", where)
    w, h = DEFAULT_SIZE.get(cls, (1.0, 1.0))
    rot, name, props = 0.0, "", []
    for word in words[3:]:
        key, eq, text = word.partition("=")
        if not eq:
            raise LineError(f"{where}: '{word}' wants a value (KEY=VALUE)")
        if key in ("w", "h"):
            size = number(text, key, where)
            if size <= 0:
                raise LineError(f"{where}: {key} wants a size above 0, got '{text}'")
            w, h = (size, h) if key == "w" else (w, size)
        elif key == "rot":
            rot = number(text, key, where)
        elif key == "name":
            name = text
        else:
            props.append(parse_property(word, where))
    # Tiled keeps a tile object's bottom-left corner and turns the tile about it, clockwise
    # with y down, so walk back from the middle to that corner.
    wpx, hpx, a = w * 32, h * 32, math.radians(rot)
    dx, dy = wpx / 2, -hpx / 2
    x = col * 32 - (dx * math.cos(a) - dy * math.sin(a))
    y = row * 32 - (dx * math.sin(a) + dy * math.cos(a))
    obj = {"gid": gid, "height": clean(hpx), "id": oid, "name": name}
    if props:
        obj["properties"] = sorted(props, key=lambda p: p["name"])
    obj.update({"rotation": clean(rot), "type": "", "visible": True, "width": clean(wpx),
                "x": clean(x), "y": clean(y)})
    return obj


def link_objects(objects, where_of):
    """Turns each object property's piece name into that piece's id."""
    ids = {}
    for obj in objects:
        if obj["name"]:
            ids.setdefault(obj["name"], []).append(obj["id"])
    for obj in objects:
        for prop in obj.get("properties", []):
            if prop["type"] != "object":
                continue
            target = ids.get(prop["value"], [])
            where = where_of[obj["id"]]
            if not target:
                raise LineError(f"{where}: {prop['name']} names '{prop['value']}', "
                                  "which no piece of the sketch is called")
            if len(target) > 1:
                raise LineError(f"{where}: {prop['name']} names '{prop['value']}', "
                                  f"which {len(target)} pieces are called")
            prop["value"] = target[0]


def convert(lines, map_folder, ground="Ground"):
    """The map a sketch draws, for a map written in `map_folder` beside its tilesets."""
    grid, lines_of_pieces = split_sketch(lines)
    ground_set = load_tileset(map_folder, ground)
    try:
        deep = ground_edges.deep_of(ground_set)
    except ValueError as e:
        raise SketchError(f"{ground}.tsj: {e}")
    pieces_first = 1 + int(ground_set.get("tilecount", 0))
    classes = piece_classes(load_tileset(map_folder, "Pieces"))
    objects, where_of, map_props = [], {}, {}
    for number_, words in lines_of_pieces:
        where = str(number_)
        if words[0] == "map":
            for word in words[1:]:
                prop = parse_property(word, where)
                if prop["type"] == "object":
                    raise LineError(f"{where}: a map property cannot name a piece")
                map_props[prop["name"]] = prop
            continue
        if words[0] not in classes and len(words) == 1:
            raise LineError(f"{where}: '{words[0]}' is neither a ground row ('.', '#' and 'C', "
                            "above the pieces) nor a piece line")
        if words[0] not in classes:
            raise LineError(f"{where}: unknown piece class '{words[0]}' (the Pieces tileset "
                              f"has {', '.join(sorted(classes))})")
        oid = len(objects) + 1
        objects.append(tile_object(oid, pieces_first + classes[words[0]], words[0], words,
                                   where))
        where_of[oid] = where
    link_objects(objects, where_of)
    map_props.setdefault("pixelsPerUnit", {"name": "pixelsPerUnit", "type": "int", "value": 64})
    width, height = len(grid[0]), len(grid)
    return {
        "compressionlevel": -1, "height": height, "infinite": False,
        "layers": [
            {"data": ground_data(grid, 1, deep), "height": height, "id": 1, "name": "Ground",
             "opacity": 1, "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Objects", "objects": objects,
             "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}],
        "nextlayerid": 3, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
        "properties": sorted(map_props.values(), key=lambda p: p["name"]),
        "renderorder": "right-down", "tiledversion": TILED_VERSION, "tileheight": 32,
        "tilesets": [{"firstgid": 1, "source": f"tilesets/{ground}.tsj"},
                     {"firstgid": pieces_first, "source": "tilesets/Pieces.tsj"}],
        "tilewidth": 32, "type": "map", "version": JSON_VERSION, "width": width}


def parse_args(argv):
    args, ground, force = list(argv), "Ground", False
    if "--force" in args:
        args.remove("--force")
        force = True
    if "--ground" in args:
        i = args.index("--ground")
        if i + 1 >= len(args):
            raise SketchError("--ground wants a tileset name, such as Ground02")
        ground = args[i + 1]
        del args[i:i + 2]
    # Only a tileset of the map's own tilesets/ folder: the name goes into the map as a path.
    if not re.fullmatch(r"[A-Za-z0-9_-]+", ground):
        raise SketchError(f"--ground wants a tileset name such as Ground02, not '{ground}'")
    if len(args) != 2 or any(a.startswith("--") for a in args):
        raise SketchError(__doc__)
    return args[0], args[1], ground, force


def main(argv):
    try:
        sketch, out, ground, force = parse_args(argv)
        if os.path.exists(out) and not force:
            raise SketchError(f"{out} exists: it is the level now, changed in Tiled "
                              "(--force replaces it)")
        try:
            with open(sketch, encoding="utf-8") as f:
                lines = f.readlines()
        except OSError as e:
            raise SketchError(f"{sketch}: cannot read the sketch ({e.strerror})")
        try:
            level = convert(lines, os.path.dirname(os.path.abspath(out)), ground)
        except LineError as e:
            raise SketchError(f"{sketch}:{e}") from None
        tmjfile.write_map(level, out)
    except SketchError as e:
        print(f"sketch: {e}", file=sys.stderr)
        return 2 if str(e) == __doc__ else 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
