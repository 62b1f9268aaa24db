"""Writes a Tiled JSON map (.tmj) the way the level maps are kept in the repository."""
import json
import os
import tempfile


def map_text(level):
    """The map as JSON text, each tile layer's data one map row to a line so diffs read as rows."""
    width = level["width"]
    rows = {}
    for i, layer in enumerate(level["layers"]):
        if layer.get("type") == "tilelayer" and isinstance(layer.get("data"), list):
            rows[i] = layer["data"]
            layer["data"] = f"@rows{i}@"
    try:
        text = json.dumps(level, indent=1, ensure_ascii=False)
    finally:
        for i, data in rows.items():
            level["layers"][i]["data"] = data
    for i, data in rows.items():
        lines = [", ".join(str(v) for v in data[r:r + width]) for r in range(0, len(data), width)]
        text = text.replace(f'"@rows{i}@"', "[\n" + ",\n".join(lines) + "]", 1)
    return text + "\n"


def write_map(level, path):
    """Writes the map to `path` whole or not at all: a failed write leaves the old file as it was."""
    text = map_text(level)
    folder = os.path.dirname(os.path.abspath(path))
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".", suffix=".tmj")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
        # mkstemp makes the file private; a map is as readable as any other file written here.
        mask = os.umask(0)
        os.umask(mask)
        os.chmod(temp, 0o666 & ~mask)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise
