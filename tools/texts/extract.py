#!/usr/bin/env python3
"""Moves texts written per language into the language tables (content/texts/), leaving keys.

    tools/texts/extract.py [--content DIR]     convert, write the tables, print what moved
    tools/texts/extract.py --check [--content DIR]
                                               change nothing; exit 1 naming each text that
                                               is still written per language

A text a player reads lives in one table per language (texts/en.json, zh-Hant.json,
zh-Hans.json, ja.json, ko.json), and content names it by key. Content written the older way
carries the five words itself; this finds them and rewrites each in place:

    UITextTranslator "_textInfoList": [...]           ->  "_key": "menu.retry"
    an override of UITextTranslator._textInfoList     ->  an override of _key
    LevelDataHolder "LevelSubtitledList": [...]       ->  "LevelSubtitledKey": "level.L01S02.subtitle"

An entry's own "_fontSize" becomes the translator's "_fontSizes" (an override of it, for an
override). Only the bytes of what moves change: the files keep their layout. Keys are the
file's area and the first words of the English text ("menu.retry", "tutorial.tap-to-run"); a
text whose five words some key of the same area already holds takes that key, so running the
tool again, or on content merged from elsewhere, adds only what is new. Entries serve the
language of their place in the list, as the game reads them; the labels are not read.
"""
import argparse
import json
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# game/data/SystemLanguage.h order; game/title/Localization.cpp names and tags.
LANGUAGES = ("English", "繁體中文", "简体中文", "日本語", "한국어")
TAGS = ("en", "zh-Hant", "zh-Hans", "ja", "ko")
KEY_WORDS = 4
KEY = re.compile(r"^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*$")


class ExtractError(Exception):
    pass


# --- JSON with the place of every value ------------------------------------------------------

class Node:
    """A parsed JSON value and where it is in the text: [start, end) of the value, and for
    an object each member's key start, so a member can be replaced whole."""

    def __init__(self, value, start, end, members=None, items=None):
        self.value, self.start, self.end = value, start, end
        self.members = members or {}  # key -> (key start, Node)
        self.items = items or []


WHITESPACE = re.compile(r"[ \t\n\r]*")
NUMBER = re.compile(r"-?(0|[1-9]\d*)(\.\d+)?([eE][-+]?\d+)?")
DECODER = json.JSONDecoder()


def parse(text, at=0):
    at = WHITESPACE.match(text, at).end()
    if at >= len(text):
        raise ExtractError("ends early")
    start, ch = at, text[at]
    if ch == "{":
        members, value = {}, {}
        at = WHITESPACE.match(text, at + 1).end()
        if text[at] == "}":
            return Node(value, start, at + 1)
        while True:
            key_start = WHITESPACE.match(text, at).end()
            if text[key_start] != '"':
                raise ExtractError(f"expected a member's name at {key_start}")
            key, at = json.decoder.scanstring(text, key_start + 1)
            at = WHITESPACE.match(text, at).end()
            if text[at] != ":":
                raise ExtractError(f"expected ':' at {at}")
            node = parse(text, at + 1)
            members[key], value[key] = (key_start, node), node.value
            at = WHITESPACE.match(text, node.end).end()
            if text[at] == "}":
                return Node(value, start, at + 1, members=members)
            if text[at] != ",":
                raise ExtractError(f"expected ',' or '}}' at {at}")
            at += 1
    if ch == "[":
        items = []
        at = WHITESPACE.match(text, at + 1).end()
        if text[at] == "]":
            return Node([], start, at + 1)
        while True:
            node = parse(text, at)
            items.append(node)
            at = WHITESPACE.match(text, node.end).end()
            if text[at] == "]":
                return Node([i.value for i in items], start, at + 1, items=items)
            if text[at] != ",":
                raise ExtractError(f"expected ',' or ']' at {at}")
            at += 1
    if ch == '"':
        value, end = json.decoder.scanstring(text, at + 1)
        return Node(value, at, end)
    number = NUMBER.match(text, at)
    if number and number.end() > at:
        return Node(json.loads(number.group()), at, number.end())
    for word, value in (("true", True), ("false", False), ("null", None)):
        if text.startswith(word, at):
            return Node(value, at, at + len(word))
    raise ExtractError(f"unexpected {ch!r} at {at}")


# --- keys ------------------------------------------------------------------------------------

def kebab(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "-", name).lower()


def area_of(file):
    """The first part of the keys of one content file."""
    parts = file.split("/")
    stem = os.path.splitext(parts[-1])[0]
    if parts[0] == "scenes":
        return kebab(stem)
    if parts[:3] == ["templates", "UI", "Labels"]:
        return "menu"
    if parts[:2] == ["templates", "UI"]:
        if len(parts) > 3:
            return kebab(parts[2])
        return "hud" if stem in ("LevelHUD", "CompletedMenuResult") else "ui"
    if parts[0] == "templates" and len(parts) > 2:
        return kebab(parts[1])
    return kebab(stem)


def words_of(english):
    """The English text's words for a key; what the game fills in ("{more}") is not a word."""
    return re.findall(r"[a-z0-9]+", re.sub(r"\{[^}]*\}", " ", english.lower()))


class Keys:
    """The tables as read, and the keys given out while converting."""

    def __init__(self, tables):
        self.tables = tables  # one dict of key -> text per language

    def texts_of(self, key):
        return tuple(t.get(key) for t in self.tables)

    def taken(self, key):
        return any(key in t for t in self.tables)

    def add(self, key, texts):
        for table, text in zip(self.tables, texts):
            table[key] = text
        return key

    def for_text(self, area, texts):
        for key in sorted(self.tables[0]):
            if key.startswith(area + ".") and self.texts_of(key) == texts:
                return key
        words = words_of(texts[0]) or ["text"]
        for count in range(min(KEY_WORDS, len(words)), len(words) + 1):
            key = f"{area}.{'-'.join(words[:count])}"
            if not self.taken(key):
                return self.add(key, texts)
        return self.unique(f"{area}.{'-'.join(words[:KEY_WORDS])}", texts)

    def for_subtitle(self, scene, texts):
        key = f"level.{scene}.subtitle"
        if self.texts_of(key) == texts:
            return key
        return self.add(key, texts) if not self.taken(key) else self.unique(key, texts)

    def unique(self, base, texts):
        number = 2
        while self.taken(f"{base}-{number}"):
            number += 1
        return self.add(f"{base}-{number}", texts)


# --- one file --------------------------------------------------------------------------------

class Found:
    """One text written per language, and how its file changes."""

    def __init__(self, where, texts, sizes):
        self.where, self.texts, self.sizes = where, texts, sizes
        self.key = None


def entry_texts(file, where, node):
    """The five words and the sizes of their own of a _textInfoList; None when it is no list
    of five (the game's check reports those)."""
    if not isinstance(node.value, list) or len(node.value) < len(LANGUAGES):
        print(f"{file} {where}: not five entries, left as it is", file=sys.stderr)
        return None
    texts, sizes = [], []
    for index, entry in enumerate(node.value[:len(LANGUAGES)]):
        if not isinstance(entry, dict) or not isinstance(entry.get("_textContent"), (str, type(None))):
            print(f"{file} {where}/{index}: not a text entry, left as it is", file=sys.stderr)
            return None
        if not entry.get("_textContent"):
            print(f"{file} {where}/{index}: an empty text, left as it is", file=sys.stderr)
            return None
        texts.append(entry["_textContent"])
        if entry.get("_fontSize", 0):
            sizes.append({"_language": LANGUAGES[index], "_fontSize": entry["_fontSize"]})
    return tuple(texts), sizes


def line_indent(text, at):
    line = text.rfind("\n", 0, at) + 1
    return text[line:WHITESPACE.match(text, line).end()].replace("\n", "")


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def find(file, text, node, where, edits, found):
    """Walks one parsed file; appends (start, end, replacement) edits, each filled in once
    its key is known."""
    if node.items:
        for i, item in enumerate(node.items):
            find(file, text, item, f"{where}/{i}", edits, found)
        return
    value, members = node.value, node.members
    if not isinstance(value, dict):
        return
    if value.get("type") == "UITextTranslator" and "_textInfoList" in members:
        key_start, list_node = members["_textInfoList"]
        got = entry_texts(file, f"{where}/_textInfoList", list_node)
        if got:
            item = Found(f"{where}/_textInfoList", *got)
            found.append(item)

            def member(item=item, at=key_start):
                out = f'"_key": {compact(item.key)}'
                if item.sizes:
                    out += f",\n{line_indent(text, at)}\"_fontSizes\": {compact(item.sizes)}"
                return out
            edits.append((key_start, list_node.end, member))
    elif (value.get("component") == "UITextTranslator" and value.get("field") == "_textInfoList"
          and "value" in members):
        list_node = members["value"][1]
        got = entry_texts(file, f"{where}/value", list_node)
        if got:
            item = Found(f"{where}/value", *got)
            found.append(item)
            field_node = members["field"][1]
            edits.append((field_node.start, field_node.end, lambda: '"_key"'))
            edits.append((list_node.start, list_node.end, lambda item=item: compact(item.key)))
            if item.sizes:
                sizes = sizes_override(value, item.sizes)
                indent = line_indent(text, node.start)
                edits.append((node.end, node.end, lambda sizes=sizes, indent=indent:
                              f",\n{indent}{compact(sizes)}"))
    elif value.get("type") == "LevelDataHolder" and "LevelSubtitledList" in members:
        key_start, list_node = members["LevelSubtitledList"]
        subtitles = list_node.value
        if (isinstance(subtitles, list) and len(subtitles) >= len(LANGUAGES)
                and all(isinstance(s, str) and s for s in subtitles[:len(LANGUAGES)])
                and isinstance(value.get("SceneName"), str)):
            item = Found(f"{where}/LevelSubtitledList", tuple(subtitles[:len(LANGUAGES)]), [])
            item.scene = value["SceneName"]
            found.append(item)
            edits.append((key_start, list_node.end,
                          lambda item=item: f'"LevelSubtitledKey": {compact(item.key)}'))
        else:
            print(f"{file} {where}/LevelSubtitledList: not five subtitles of a named scene, "
                  "left as it is", file=sys.stderr)
    for name, (_, child) in members.items():
        find(file, text, child, f"{where}/{name}", edits, found)


def sizes_override(override, sizes):
    out = {k: override[k] for k in ("path", "component") if k in override}
    out.update(field="_fontSizes", value=sizes)
    return out


def converted_tree(tree, found):
    """The file's JSON as the edits must leave it, to check the text they wrote: `found` in
    the order find met them."""
    pending = iter(found)

    def convert(node):
        kind = None
        if node.get("type") == "UITextTranslator" and "_textInfoList" in node:
            kind = "component"
        elif node.get("component") == "UITextTranslator" and node.get("field") == "_textInfoList":
            kind = "override"
        elif node.get("type") == "LevelDataHolder" and "LevelSubtitledList" in node:
            kind = "record"
        item = next(pending) if kind else None
        out = {}
        for name, child in node.items():
            if kind == "component" and name == "_textInfoList":
                out["_key"] = item.key
                if item.sizes:
                    out["_fontSizes"] = item.sizes
            elif kind == "override" and name in ("field", "value"):
                out[name] = "_key" if name == "field" else item.key
            elif kind == "record" and name == "LevelSubtitledList":
                out["LevelSubtitledKey"] = item.key
            else:
                out[name] = walk(child)
        return out, (item.sizes if kind == "override" else None)

    def walk(node):
        if isinstance(node, list):
            out = []
            for child in node:
                if isinstance(child, dict):
                    converted, sizes = convert(child)
                    out.append(converted)
                    if sizes:
                        out.append(sizes_override(child, sizes))
                else:
                    out.append(walk(child))
            return out
        return convert(node)[0] if isinstance(node, dict) else node

    return walk(tree)


def convert_file(path, file, keys):
    """Rewrites one content file; the texts it moved."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if "_textInfoList" not in text and "LevelSubtitledList" not in text:
        return []
    try:
        root = parse(text)
    except (ExtractError, ValueError, IndexError) as e:
        raise ExtractError(f"{file}: cannot be read as JSON: {e}") from e
    edits, found = [], []
    find(file, text, root, "", edits, found)
    if not found:
        return []
    area = area_of(file)
    for item in found:
        scene = getattr(item, "scene", None)
        item.key = (keys.for_subtitle(scene, item.texts) if scene
                    else keys.for_text(area, item.texts))
    out = text
    for start, end, replacement in sorted(edits, key=lambda e: e[0], reverse=True):
        out = out[:start] + replacement() + out[end:]
    # Edits come in walk order, which is the order converted_tree meets them in.
    if json.loads(out) != converted_tree(root.value, found):
        raise ExtractError(f"{file}: the rewritten file does not read as intended; left as it is")
    with open(path, "w", encoding="utf-8") as f:
        f.write(out)
    return found


# --- the tables and the run ------------------------------------------------------------------

def table_path(content, index):
    return os.path.join(content, "texts", TAGS[index] + ".json")


def read_tables(content):
    tables = []
    for index, name in enumerate(LANGUAGES):
        path = table_path(content, index)
        if not os.path.exists(path):
            tables.append({})
            continue
        try:
            with open(path, encoding="utf-8") as f:
                table = json.load(f)
        except (OSError, ValueError) as e:
            raise ExtractError(f"{path}: cannot be read: {e}") from e
        if not isinstance(table, dict) or not isinstance(table.get("texts"), dict):
            raise ExtractError(f"{path}: not a table of \"language\" and \"texts\"")
        if table.get("language") != name:
            raise ExtractError(f"{path}: names {table.get('language')!r}, not {name!r}")
        tables.append(dict(table["texts"]))
    return tables


def write_tables(content, tables):
    os.makedirs(os.path.join(content, "texts"), exist_ok=True)
    for index, name in enumerate(LANGUAGES):
        body = {"language": name, "texts": dict(sorted(tables[index].items()))}
        with open(table_path(content, index), "w", encoding="utf-8") as f:
            f.write(json.dumps(body, ensure_ascii=False, indent=2) + "\n")


def content_files(content):
    """The files that can hold texts, in a fixed order; texts/ are the tables, web/ the pages."""
    found = []
    for folder, dirs, files in os.walk(content):
        if os.path.relpath(folder, content) == ".":
            dirs[:] = [d for d in dirs if d not in ("web", "texts")]
        dirs.sort()
        found += [os.path.join(folder, n) for n in sorted(files) if n.endswith(".json")]
    return found


def still_written(content):
    """Each text still written per language: (file, JSON pointer)."""
    out = []
    for path in content_files(content):
        file = os.path.relpath(path, content).replace(os.sep, "/")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "_textInfoList" not in text and "LevelSubtitledList" not in text:
            continue
        try:
            root = parse(text)
        except (ExtractError, ValueError, IndexError) as e:
            raise ExtractError(f"{file}: cannot be read as JSON: {e}") from e
        found = []
        find(file, text, root, "", [], found)
        out += [(file, item.where) for item in found]
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", default=os.path.join(REPO, "content"))
    parser.add_argument("--check", action="store_true",
                        help="change nothing; fail naming each text still written per language")
    args = parser.parse_args(argv)
    try:
        if not os.path.isdir(args.content):
            raise ExtractError(f"{args.content}: no content folder")
        if args.check:
            left = still_written(args.content)
            for file, where in left:
                print(f"{file}: {where}: written per language; run tools/texts/extract.py")
            return 1 if left else 0
        keys = Keys(read_tables(args.content))
        moved = 0
        for path in content_files(args.content):
            file = os.path.relpath(path, args.content).replace(os.sep, "/")
            for item in convert_file(path, file, keys):
                print(f"{file}: {item.where} -> {item.key}")
                moved += 1
        bad = [k for k in keys.tables[0] if not KEY.match(k)]
        if bad:
            raise ExtractError(f"keys that are no keys: {', '.join(bad)}")
        if moved:
            write_tables(args.content, keys.tables)
        print(f"{moved} text(s) moved into {os.path.join(args.content, 'texts')}")
    except (ExtractError, OSError) as e:
        print(f"extract.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
