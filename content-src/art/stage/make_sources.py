#!/usr/bin/env python3
"""Writes the SVG sources of the stage art and their manifest.

    python3 content-src/art/stage/make_sources.py     (from the repository root)
    tools/art/build_art.sh                            (rasterises the sources into content/)

The drawings live in the modules beside this file (heroine, candy, creatures, keyed, sheets, city);
this script writes each picture as an SVG under content-src/art/stage/ mirroring its packaged path,
lists it in content-src/art/stage.json with its pixel size, and writes the two kinds of SVG that the
game loads directly (assets/art/honey_tree.svg and assets/art/vector/<kind>.svg) into content/.
The same drawings always give the same files."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))

import candy  # noqa: E402
import city  # noqa: E402
import creatures  # noqa: E402
import heroine  # noqa: E402
import keyed  # noqa: E402
import layout  # noqa: E402
import sheets  # noqa: E402
from pix import svg_doc  # noqa: E402

MANIFEST = []


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)


def picture(out, width, height, layers, note=""):
    """A rasterised picture: its SVG source under content-src/art/stage/ and a manifest entry."""
    rel = out[len("content/assets/"):-len(".png")] + ".svg"
    src = "content-src/art/stage/" + rel
    write(src, svg_doc(width, height, layers, note))
    MANIFEST.append({"src": src, "out": out, "width": width, "height": height})


def direct_svg(out, width, height, grid, note):
    """An SVG the game loads as it is (drawn at its own size, one art pixel per pixel)."""
    write(out, svg_doc(width, height, [(grid, 0, 0, 1, 1)], note))


def main():
    only = set(sys.argv[1:])

    def wanted(group):
        return not only or group in only

    if wanted("heroine"):
        picture("content/assets/actors/noralune.png", 384, 560, [(heroine.sheet(), 0, 0, 1, 1)],
                "Noralune: 4 x 5 frames of 96 x 112, feet at (48, 104) of each frame")
    if wanted("candy"):
        for colour in candy.COLOURS:
            picture("content/assets/art/pickups/candy_%s_8f.png" % colour, 576, 64, [(candy.strip(colour), 0, 0, 2, 2)],
                    "a spinning %s candy: 8 frames of 72 x 64" % colour)
    if wanted("sheets"):
        for name, (w, h) in sheets.SIZES.items():
            picture("content/assets/reference/%s.png" % name, w, h, [l.entry() for l in sheets.sheet_layers(name)],
                    "concept sheet %s" % name)
    if wanted("keyed"):
        for key, grid in (("gate", keyed.gate()), ("checkpoint", keyed.checkpoint()), ("spike", keyed.spike()),
                          ("fence", keyed.fence()), ("bush", keyed.bush()), ("bubble", keyed.bubble())):
            picture("content/assets/art/%s.png" % key, grid.w, grid.h, [(grid, 0, 0, 1, 1)], key)
        for kind in creatures.WORLD_2 + creatures.WORLD_3:
            grid = keyed.enemy_strip(kind)
            picture("content/assets/art/%s.png" % kind, grid.w, grid.h, [(grid, 0, 0, 1, 1)],
                    "%s: frames of 40 x 40 in a row" % kind)
        direct_svg("content/assets/art/honey_tree.svg", 70, 190, keyed.honey_tree(), "a honey tree")
        for kind in creatures.WORLD_2 + creatures.WORLD_3:
            if kind in creatures.CUT_OUTS:
                continue
            direct_svg("content/assets/art/vector/%s.svg" % kind, 34, 34, keyed.vector_picture(kind), kind)
    if wanted("city"):
        ch4 = "content/assets/art/ch4/"
        picture(ch4 + "backdrop_city.png", 1920, 1080, [(city.backdrop(), 0, 0, 4, 4)], "the city at dusk")
        for kind, fn in city.PROPS.items():
            grid = city.settled(fn())
            picture(ch4 + kind + ".png", grid.w * 2, grid.h * 2, [(grid, 0, 0, 2, 2)], kind)
        for kind in creatures.CITY:
            grid = city.enemy_strip(kind)
            picture(ch4 + kind + ".png", grid.w * 2, grid.h * 2, [(grid, 0, 0, 2, 2)],
                    "%s: square frames of 128 in a row" % kind)
        for material in ("street", "roof", "tower", "bridge"):
            picture(ch4 + "terrain_" + material + ".png", 128, 256, [(city.terrain(material), 0, 0, 2, 2)],
                    "terrain " + material)
        for name, grid in (("gum_wall", city.gum_wall()), ("gum_ceiling", city.gum_ceiling()),
                           ("canal_rail", city.canal_rail()), ("lift_socket", city.lift_socket()),
                           ("gate_arch", city.gate_arch()), ("checkpoint_lamp", city.checkpoint_lamp(False)),
                           ("checkpoint_lamp_on", city.checkpoint_lamp(True))):
            picture(ch4 + name + ".png", grid.w * 2, grid.h * 2, [(grid, 0, 0, 2, 2)], name)
    if wanted("layout"):
        base = "content/assets/art/layout/"
        x4 = layout.SCALE
        for name in layout.SETS:
            for part, grid in (("sky", layout.sky(name)), ("far", layout.far(name)), ("near", layout.near(name))):
                picture("%s%s/%s.png" % (base, name, part), grid.w * x4, grid.h * x4, [(grid, 0, 0, x4, x4)],
                        "layout background %s: %s" % (name, part))
            for k in range(3):
                grid = layout.near_panel(name, k)
                picture("%s%s/panel_%d.png" % (base, name, k), grid.w * x4, grid.h * x4, [(grid, 0, 0, x4, x4)],
                        "layout background %s: near panel %d" % (name, k))
        for n in range(4):
            grid = layout.quay_piece(n)
            picture("%squay_%d.png" % (base, n), grid.w * x4, grid.h * x4, [(grid, 0, 0, x4, x4)], "quay piece %d" % n)
        for key, grid in (("chest", layout.chest(False)), ("chest_open", layout.chest(True)),
                          ("lantern", layout.lantern()), ("lantern_4f", layout.lantern_strip())):
            picture(base + key + ".png", grid.w * x4, grid.h * x4, [(grid, 0, 0, x4, x4)], key)
        grid = layout.sparkle()
        picture(base + "checkpoint_effect.png", grid.w * 20, grid.h * 20, [(grid, 0, 0, 20, 20)], "the lamp's sparkle")

    if not only:
        MANIFEST.sort(key=lambda e: e["out"])
        write("content-src/art/stage.json", json.dumps(MANIFEST, indent=1) + "\n")


if __name__ == "__main__":
    main()
