#!/usr/bin/env python3
"""Keeps every content file in one JSON layout, so a diff shows what changed and not who wrote it.

    tools/jsonfmt/jsonfmt.py [FILE_OR_FOLDER...]          rewrites them in the layout
    tools/jsonfmt/jsonfmt.py --check [FILE_OR_FOLDER...]  names each file out of layout (status 1)

With no path it works on the repository's content/. The layout of a .json file: two spaces of
indent; a value stays on one line when that line, with its key and comma, fits in 100 columns,
else each entry of it goes on a line of its own; a list of plain values (numbers, strings) too
long for one line fills its lines instead. Keys keep their order and numbers keep the digits
they were written with. A Tiled map (.tmj) keeps the layout tools/tiledmap/tmjfile.py writes
(one map row to a line); a tileset (.tsj) keeps the one Tiled writes, since Tiled saves it again.
A file that is not JSON, or gives a key twice, is named and left as it is (status 2).
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tiledmap"))
import tmjfile  # noqa: E402

WIDTH = 100
INDENT = 2
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class Number:
    """A number as its file wrote it: reformatting never changes 1.50 into 1.5 or 1e3 into 1000."""

    def __init__(self, text):
        self.text = text


class Mistake(Exception):
    pass


def unique_keys(pairs):
    keys = set()
    for key, _ in pairs:
        if key in keys:
            raise Mistake(f"the key '{key}' is given twice in one object")
        keys.add(key)
    return dict(pairs)


def no_constant(name):
    raise Mistake(f"{name} is not a JSON number")


def parse(text):
    return json.loads(text, object_pairs_hook=unique_keys, parse_float=Number, parse_int=Number,
                      parse_constant=no_constant)


def is_plain(value):
    return not isinstance(value, (list, dict))


def inline(value):
    if isinstance(value, Number):
        return value.text
    if isinstance(value, list):
        return "[" + ", ".join(inline(v) for v in value) + "]"
    if isinstance(value, dict):
        return "{" + ", ".join(key_text(k) + inline(v) for k, v in value.items()) + "}"
    return json.dumps(value, ensure_ascii=False)


def key_text(key):
    return json.dumps(key, ensure_ascii=False) + ": "


def filled(values, indent):
    """Plain values as many to a line as fit."""
    pad = " " * (indent + INDENT)
    lines, line = [], ""
    for i, value in enumerate(values):
        piece = inline(value) + ("," if i < len(values) - 1 else "")
        if line and len(pad) + len(line) + 1 + len(piece) > WIDTH:
            lines.append(line)
            line = piece
        else:
            line = f"{line} {piece}" if line else piece
    lines.append(line)
    return "[\n" + "\n".join(pad + l for l in lines) + "\n" + " " * indent + "]"


def layout(value, indent=0, column=0, tail=0):
    """`value` written from `column` on a line indented by `indent`, with `tail` characters after."""
    one_line = inline(value)
    if is_plain(value) or not value or column + len(one_line) + tail <= WIDTH:
        return one_line
    if isinstance(value, list) and all(is_plain(v) for v in value):
        return filled(value, indent)
    pad = " " * (indent + INDENT)
    entries = []
    items = list(value.items()) if isinstance(value, dict) else [(None, v) for v in value]
    for i, (key, item) in enumerate(items):
        head = "" if key is None else key_text(key)
        comma = 1 if i < len(items) - 1 else 0
        entries.append(pad + head + layout(item, indent + INDENT, len(pad) + len(head), comma))
    opening, closing = ("{", "}") if isinstance(value, dict) else ("[", "]")
    return opening + "\n" + ",\n".join(entries) + "\n" + " " * indent + closing


def laid_out(path, text):
    """The file's text in its layout; None for a file whose layout is another program's."""
    if path.endswith(".tsj"):
        return None
    if path.endswith(".tmj"):
        parse(text)  # the same refusals as any other file
        return tmjfile.map_text(json.loads(text))
    return layout(parse(text)) + "\n"


def shown(path):
    """A path inside the repository from its root, as the commands in its docs are written."""
    relative = os.path.relpath(os.path.abspath(path), ROOT)
    return path if relative.startswith("..") else relative


def content_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, subfolders, names in os.walk(path):
                subfolders.sort()
                for name in sorted(names):
                    if name.endswith((".json", ".tmj")):
                        yield os.path.join(folder, name)
        else:
            yield path


def write(path, text):
    """Whole or not at all: a failed write leaves the old file as it was."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".", suffix=".json")
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.chmod(temp, os.stat(path).st_mode & 0o777)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def main(argv):
    check = "--check" in argv
    given = [a for a in argv if a != "--check"]
    paths = given or [os.path.join(ROOT, "content")]
    # Paths as they were given, or the repository's from its root.
    show = (lambda p: p) if given else shown
    out_of_layout, broken = [], 0
    for path in content_files(paths):
        try:
            with open(path, encoding="utf-8", newline="") as f:
                text = f.read()
            wanted = laid_out(path, text)
        except (OSError, UnicodeDecodeError, ValueError, Mistake) as e:
            print(f"jsonfmt: {show(path)}: {e}; left as it is", file=sys.stderr)
            broken += 1
            continue
        if wanted is None or wanted == text:
            continue
        out_of_layout.append(path)
        if not check:
            write(path, wanted)
    if check and out_of_layout:
        for path in out_of_layout:
            print(f"{show(path)}: not in the content's JSON layout")
        command = " ".join([shown(os.path.abspath(__file__))] + given)
        print(f"fix with: {command}")
    if broken:
        return 2
    return 1 if check and out_of_layout else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
