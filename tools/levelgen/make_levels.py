#!/usr/bin/env python3
# Starts a new level from an existing one. Levels no longer paste copies of what
# they share, so their JSON is small and is the source a designer edits by hand:
# a level scene places templates/LevelScene.json and holds only its spawn point,
# its stage (templates/LevelStages/) places the pieces of templates/Pieces/, and
# its record (assets/LevelData/) names the two. Nothing here rewrites a file that
# exists; this only saves typing the same level name into three new files.
#
#   python3 tools/levelgen/make_levels.py content L01S03 --like L01S02 --spawn -6 -14.5
#
# It writes scenes/L01S03.json, templates/LevelStages/L01S03.json (a copy of the
# model's stage to rework) and assets/LevelData/L01S03.json, then says where to
# list the level: project.json "scenes" and the LevelDataList resource, in
# catalogue order. A mirrored layout is the model's stage with every x negated;
# which pieces turn round with it is the designer's call.
import argparse, json, os, sys

WIDTH = 100


def dumps(v, indent=0, col=0):
    """JSON as the content files are written: a value stays on one line when it fits."""
    one = json.dumps(v, ensure_ascii=False)
    if col + len(one) <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return one
    pad, end = " " * (indent + 2), "\n" + " " * indent
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dumps(x, indent + 2, indent + 2) for x in v) + end + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        items.append(pad + key + dumps(x, indent + 2, indent + 2 + len(key)))
    return "{\n" + ",\n".join(items) + end + "}"


def main():
    ap = argparse.ArgumentParser(description="Start a new level from an existing one.")
    ap.add_argument("content")
    ap.add_argument("name", help="the new level's scene name, e.g. L01S03")
    ap.add_argument("--like", required=True, help="the level to start from, e.g. L01S02")
    ap.add_argument("--spawn", nargs=2, type=float, metavar=("X", "Y"))
    a = ap.parse_args()
    path = lambda rel: os.path.join(a.content, rel)
    load = lambda rel: json.load(open(path(rel), encoding="utf-8"))

    scene = load("scenes/%s.json" % a.like)
    if a.spawn:
        spawn = [int(c) if c == int(c) else c for c in a.spawn]
        for o in scene["objects"]:
            if o.get("name") == "SpawnPoint":
                o.setdefault("transform", {})["position"] = spawn
    stage = load("templates/LevelStages/%s.json" % a.like)
    stage["name"] = a.name + "Stage"
    record = load("assets/LevelData/%s.json" % a.like)
    record["SceneName"] = a.name
    record["StageObject"] = {"template": "templates/LevelStages/%s.json" % a.name}

    outputs = {"scenes/%s.json" % a.name: scene,
               "templates/LevelStages/%s.json" % a.name: stage,
               "assets/LevelData/%s.json" % a.name: record}
    taken = [rel for rel in outputs if os.path.exists(path(rel))]
    if taken:
        sys.exit("already there, left alone: " + ", ".join(taken))
    for rel, value in outputs.items():
        with open(path(rel), "w", encoding="utf-8") as f:
            f.write(dumps(value) + "\n")
        print("wrote", rel)
    print('now list "%s" in project.json "scenes" and {"asset": "assets/LevelData/%s.json"} in '
          "resources/DatasheetAsset/LevelData/LevelDataList.json, after %s in catalogue order; "
          "its subtitles are still %s's" % (a.name, a.name, a.like, a.like))


if __name__ == "__main__":
    main()
