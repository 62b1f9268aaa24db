#!/usr/bin/env python3
"""Runs every generator of checked-in content into a copy of content/ and names what comes out
different, so a recipe changed without its output, or an output edited by hand, shows.

    tools/regen/regen.py --contentgen BIN --lettergen BIN [--font FILE] [--content DIR]

`tools/dev regen` builds the generators and runs this. The generators, in order:
tools/contentgen (sounds, the emblem and glow, the tileset pictures), tools/lettergen (the rank
letters and the title logo, from Debian's bold Noto CJK) and tools/tiledmap/retile.py (the maps'
ground tiles). contentgen draws corners onto hand-drawn tiles already there, which is why they
run on a copy rather than an empty folder. Status 1 and a line per file when anything differs;
the copy is removed either way. (The level cards are drawn by the build and not checked in.)
"""
import argparse
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BOLD_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def snapshot(tree):
    """Every file of `tree` by its path inside it."""
    files = {}
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            files[os.path.relpath(path, tree)] = path
    return files


def changed(before, tree):
    """The files of `tree` that differ from the copy `before` was taken of, added or removed."""
    after = snapshot(tree)
    paths = set(before) | set(after)
    return sorted(p for p in paths
                  if p not in before or p not in after
                  or not filecmp.cmp(before[p], after[p], shallow=False))


def run(step, command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise SystemExit(f"regen: {step} failed (status {result.returncode}):\n{result.stdout}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--contentgen", required=True, help="the built tools/contentgen program")
    parser.add_argument("--lettergen", required=True, help="the built tools/lettergen program")
    parser.add_argument("--font", default=BOLD_FONT, help="the bold font lettergen draws with")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    args = parser.parse_args()
    if not os.path.isfile(args.font):
        raise SystemExit(f"regen: lettergen draws with {args.font} (Debian's fonts-noto-cjk)")

    steps = [
        ("tools/contentgen", lambda tree: run("contentgen", [args.contentgen, tree])),
        ("tools/lettergen", lambda tree: run("lettergen", [args.lettergen, tree, args.font])),
        ("tools/tiledmap/retile.py",
         lambda tree: run("retile", [sys.executable, os.path.join(ROOT, "tools/tiledmap/retile.py")]
                          + sorted(glob.glob(os.path.join(tree, "levels", "*.tmj"))))),
    ]
    work = tempfile.mkdtemp(prefix="dunmere-regen-")
    try:
        previous = os.path.join(work, "before")
        tree = os.path.join(work, "content")
        shutil.copytree(args.content, tree)
        differences = []
        for name, step in steps:
            shutil.rmtree(previous, ignore_errors=True)
            shutil.copytree(tree, previous)
            step(tree)
            for path in changed(snapshot(previous), tree):
                differences.append(f"content/{path}: {name} writes it otherwise")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in differences:
        print(line)
    if differences:
        print("run the generator named into content/ and commit what it writes, or change its recipe")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
