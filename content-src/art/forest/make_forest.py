#!/usr/bin/env python3
"""Writes the SVG sources of the Candy Forest pictures, their rasteriser manifest and the
packaged pivot manifest.

    python3 content-src/art/forest/make_forest.py [NAME...]   (from the repository root)
    tools/art/build_art.sh                                     (rasterises them into content/)

INVENTORY.md beside this file is the list of pictures: its tables give each picture's name, size
and pivot. This script draws every picture named there with the drawing of the same name in the
modules beside it (forest_terrain, forest_skies, forest_props, forest_pieces, forest_mechanisms, forest_enemies,
forest_sets, forest_boss), checks that the drawing has the listed size, writes it as an SVG under
content-src/art/forest/ mirroring its packaged path, lists it in content-src/art/forest.json and
writes content/assets/art/ch1/manifest.json with the pivot of every picture. The pictures the
guide group draws (shop_candy, key_nursery, boss_body) are only given their pivots here.
Forest art is drawn in art pixels of 4 x 4 image pixels. The same drawings always give the same
files. With names, only those pictures are redrawn (the manifests are always written whole)."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, "content-src", "art", "guide"))
sys.path.insert(2, os.path.join(ROOT, "content-src", "art", "stage"))
sys.dont_write_bytecode = True

from pix import svg_doc  # noqa: E402
import forest_terrain  # noqa: E402
import forest_skies  # noqa: E402
import forest_props  # noqa: E402
import forest_pieces  # noqa: E402
import forest_mechanisms  # noqa: E402
import forest_enemies  # noqa: E402
import forest_sets  # noqa: E402
import forest_boss  # noqa: E402

CELL = 4
FOLDER = "assets/art/ch1/"
# drawn by the guide group (content-src/art/guide.json); only their pivots are written here
GUIDE_PICTURES = ("shop_candy", "key_nursery", "boss_body")


def inventory():
    """(name, width, height, pivot x, pivot y) of every picture row of INVENTORY.md, in order."""
    rows = []
    size = re.compile(r"^(\d+) x (\d+)")
    with open(os.path.join(HERE, "INVENTORY.md")) as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 6 or cells[0] == "picture" or not re.fullmatch(r"[a-z0-9_]+", cells[0]):
                continue
            m = size.match(cells[1])
            px, py = (int(v) for v in cells[3].split(","))
            rows.append((cells[0], int(m.group(1)), int(m.group(2)), px, py))
    return rows


def drawings():
    table = {}
    for module in (forest_terrain, forest_skies, forest_props, forest_pieces, forest_mechanisms, forest_enemies,
                   forest_sets, forest_boss):
        for name, fn in module.PICTURES.items():
            assert name not in table, name
            table[name] = fn
    return table


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)


def main():
    only = set(sys.argv[1:])
    rows = inventory()
    names = [r[0] for r in rows]
    assert len(names) == len(set(names)), "a picture is listed twice"
    table = drawings()
    missing = [n for n in names if n not in table and n not in GUIDE_PICTURES]
    unlisted = [n for n in table if n not in names]
    assert not missing, "no drawing for %s" % missing
    assert not unlisted, "drawings not in the inventory: %s" % unlisted
    manifest, pivots = [], {}
    for name, w, h, px, py in rows:
        pivots[name + ".png"] = {"pivot_px": [px, py]}
        if name in GUIDE_PICTURES:
            continue
        src = "content-src/art/forest/" + FOLDER + name + ".svg"
        manifest.append({"src": src, "out": "content/" + FOLDER + name + ".png", "width": w, "height": h})
        if only and name not in only:
            continue
        grid = table[name]()
        assert (grid.w * CELL, grid.h * CELL) == (w, h), "%s is %d x %d, listed %d x %d" % (
            name, grid.w * CELL, grid.h * CELL, w, h)
        write(src, svg_doc(w, h, [(grid, 0, 0, CELL, CELL)], "%s, %d x %d, pivot (%d, %d)" % (name, w, h, px, py)))
    manifest.sort(key=lambda e: e["out"])
    write("content-src/art/forest.json", json.dumps(manifest, indent=1) + "\n")
    lines = ['  %s: {"pivot_px": [%d, %d]}' % (json.dumps(k), v["pivot_px"][0], v["pivot_px"][1])
             for k, v in sorted(pivots.items())]
    write("content/" + FOLDER + "manifest.json", '{\n "assets": {\n' + ",\n".join(lines) + "\n }\n}\n")


if __name__ == "__main__":
    main()
