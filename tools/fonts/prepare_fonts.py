#!/usr/bin/python3
"""Builds content/assets/fonts/ from font files that prepare_fonts.sh has already unpacked.

Run through tools/fonts/prepare_fonts.sh, which fetches the Debian and npm packages and passes
their folders here. Needs Debian's python3-fonttools (run with /usr/bin/python3).

What it writes:
  PixelifySans.ttf                         the npm package's font with the two Cyrillic capitals
                                           it lacks added (see complete_cyrillic)
  Nunito-ExtraBold.ttf                     copied byte for byte from its npm package
  NotoSans{JP,KR,SC,TC}-ZQ.ttf             one face of NotoSansCJK-Regular.ttc each, cut down to
                                           the characters of its language's text plus
                                           extra_characters.txt, outlines turned into TrueType
  NotoSansSymbols2-ZQ.ttf                  Noto Sans Symbols 2, cut down to the table text, the
                                           extra characters and the menu symbol blocks; the plain
                                           arrows it lacks come from Noto Sans Symbols
  OFL-*.txt, SOURCES.md                    licences and where every file came from
and into a second folder (content/v2/level11/fonts/):
  Unifont-ZQ.ttf                           GNU Unifont, the mixed-reality menus' pixel font: cut
                                           down to every language's text, the extra characters
                                           and the blocks in UNIFONT_RANGES, outlines turned into
                                           TrueType; it has no fallback, so it must draw them all
  OFL-Unifont.txt, SOURCES.md              its licence and where it came from

Everything is deterministic: the 'head' dates of the sources are kept, nothing reads the clock.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys
import tempfile

from fontTools import subset, version as fonttools_version
from fontTools.merge import Merger
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont, newTable

# Face of the CJK collection, output name, the language code whose text it draws (as in the
# text tables), a sample that must be present afterwards.
CJK_FACES = [
    ("Noto Sans CJK JP", "NotoSansJP-ZQ.ttf", "ja", "日本語"),
    ("Noto Sans CJK KR", "NotoSansKR-ZQ.ttf", "ko", "한국어"),
    ("Noto Sans CJK SC", "NotoSansSC-ZQ.ttf", "zh_CN", "简体中文"),
    ("Noto Sans CJK TC", "NotoSansTC-ZQ.ttf", "zh_TW", "繁體中文"),
]
CJK_COLLECTION = "usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SYMBOLS2 = "usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf"
SYMBOLS1 = "usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf"
SYMBOLS_OUT = "NotoSansSymbols2-ZQ.ttf"
# Blocks a menu or a button prompt may draw from, kept whole in the symbols font (as far as the
# font has them): arrows, miscellaneous technical (keys, play/pause), geometric shapes,
# miscellaneous symbols, dingbats (check marks, crosses), miscellaneous symbols and arrows.
SYMBOL_RANGES = [(0x2190, 0x21FF), (0x2300, 0x23FF), (0x25A0, 0x25FF), (0x2600, 0x26FF),
                 (0x2700, 0x27BF), (0x2B00, 0x2BFF)]
# Noto Sans Symbols only fills gaps of Symbols 2 from here up (never letters or digits).
BORROW_FROM = 0x2000
UNIFONT = "usr/share/fonts/opentype/unifont/unifont.otf"
UNIFONT_OUT = "Unifont-ZQ.ttf"
# Kept whole in the pixel font, beside the text tables' characters: the alphabets of the
# languages (a name or a number typed anywhere), punctuation, kana, full-width forms and the
# menu symbol blocks. Han and Hangul stay cut down to the texts, as in the CJK fonts.
UNIFONT_RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F),
                  (0x20A0, 0x20BF), (0x2100, 0x214F), (0x3000, 0x30FF), (0xFF00, 0xFFEF)] + SYMBOL_RANGES
PIXELIFY = ("400Regular/PixelifySans_400Regular.ttf", "PixelifySans.ttf", "Pixelify Sans", 400)
NUNITO = ("800ExtraBold/Nunito_800ExtraBold.ttf", "Nunito-ExtraBold.ttf", "Nunito", 800)
NAME_IDS = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # names, version, copyright and the licence lines
CHECK_LATIN = "Noralune"
CHECK_CYRILLIC = "ОПРусский"


def fail(message):
    print("prepare_fonts: " + message, file=sys.stderr)
    sys.exit(1)


# ---- characters -------------------------------------------------------------------------------

def strings_in(value):
    """Every string value inside a JSON value (keys are identifiers, not shown text)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def normal_language(code):
    return code.replace("-", "_")


def table_text(paths):
    """language code -> set of code points used by that language in the text tables."""
    per_language = {}
    for path in paths:
        if not os.path.exists(path):
            print(f"prepare_fonts: {os.path.relpath(path)} does not exist yet, skipped")
            continue
        with open(path, encoding="utf-8") as f:
            try:
                table = json.load(f)
            except json.JSONDecodeError as e:
                fail(f"{path} is not valid JSON: {e}")
        if not isinstance(table, dict):
            fail(f"{path} must hold an object of language code -> texts")
        for language, texts in table.items():
            used = per_language.setdefault(normal_language(language), set())
            for text in strings_in(texts):
                used.update(ord(c) for c in text)
    return per_language


def shown(codepoints):
    """Drops line breaks, tabs and other control characters: they are no glyphs."""
    return {c for c in codepoints if c >= 0x20 and not 0x7F <= c < 0xA0}


# ---- font work --------------------------------------------------------------------------------

def subset_options(hinting):
    # fontTools' default layout features: keeping every feature (the aalt, fwid, hwid, ...
    # alternates) would make the CJK subsets three times bigger for nothing the game draws.
    o = subset.Options()
    o.name_IDs = NAME_IDS
    o.name_languages = [0x409]
    o.notdef_outline = True
    o.glyph_names = False
    o.hinting = hinting
    o.recalc_timestamp = False
    return o


def cut(font, codepoints, options):
    s = subset.Subsetter(options)
    s.populate(unicodes=sorted(codepoints))
    s.subset(font)


def cff_to_truetype(font):
    """Turns CFF outlines into quadratic TrueType ones (at most 1 unit off), so every font the
    game ships has 'glyf' outlines."""
    font.recalcBBoxes = True  # the new outlines need their bounds (and 'head' and 'maxp' theirs)
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, glyph in glyphs.items():
        advance, lsb = hmtx.metrics[name]
        hmtx.metrics[name] = (advance, glyph.xMin if hasattr(glyph, "xMin") else lsb)
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    maxp.maxTwilightPoints = 0
    maxp.maxStorage = 0
    maxp.maxFunctionDefs = 0
    maxp.maxInstructionDefs = 0
    maxp.maxStackElements = 0
    maxp.maxSizeOfInstructions = 0
    maxp.maxComponentElements = 0
    font["maxp"] = maxp
    maxp.compile(font)
    post = font["post"]
    post.formatType = 3.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def face_index(collection_path, family):
    for i, face in enumerate(TTCollection(collection_path, lazy=True).fonts):
        if face["name"].getDebugName(1) == family:
            return i
    fail(f"{collection_path} has no face named {family!r}")


def save(font, path):
    font.recalcTimestamp = False
    font.save(path)


def cut_to_truetype(path, codepoints, out_path, options):
    """The font at path cut down to the codepoints it has, with TrueType outlines; how many it kept."""
    font = subset.load_font(path, options, lazy=False)
    wanted = codepoints & set(font.getBestCmap())
    cut(font, wanted, options)
    cff_to_truetype(font)
    save(font, out_path)
    return len(wanted)


def make_cjk(collection, family, codepoints, out_path):
    index = face_index(collection, family)
    options = subset_options(hinting=False)
    options.font_number = index
    return index, cut_to_truetype(collection, codepoints, out_path, options)


def make_symbols(symbols2, symbols1, codepoints, out_path, scratch):
    font2 = TTFont(symbols2, recalcTimestamp=False)
    font1 = TTFont(symbols1, recalcTimestamp=False)
    have2 = set(font2.getBestCmap())
    have1 = set(font1.getBestCmap())
    created, modified = font2["head"].created, font2["head"].modified
    from_2 = codepoints & have2
    from_1 = {c for c in codepoints & have1 if c >= BORROW_FROM} - have2
    options = subset_options(hinting=False)
    cut(font2, from_2, options)
    if not from_1:
        save(font2, out_path)
        return len(from_2), 0
    cut(font1, from_1, options)
    part2 = os.path.join(scratch, "symbols2-part.ttf")
    part1 = os.path.join(scratch, "symbols1-part.ttf")
    save(font2, part2)
    save(font1, part1)
    merged = Merger().merge([part2, part1])
    merged["head"].created = created  # the merger stamps both dates with the clock
    merged["head"].modified = modified
    save(merged, out_path)
    return len(from_2), len(from_1)


def static_face(package_dir, source, family, weight):
    path = os.path.join(package_dir, source)
    font = TTFont(path, recalcTimestamp=False)
    names = font["name"]
    got_family = names.getDebugName(16) or names.getDebugName(1)
    if got_family != family or font["OS/2"].usWeightClass != weight or "fvar" in font:
        fail(f"{path} is not the static {family} {weight} face it should be "
             f"(family {got_family!r}, weight {font['OS/2'].usWeightClass})")
    return path, font


def copy_static(package_dir, source, out_path, family, weight):
    path, _ = static_face(package_dir, source, family, weight)
    shutil.copyfile(path, out_path)


# Pixelify Sans 400 draws every Cyrillic letter but the capitals O and Pe, which the Russian
# texts (and their column heads in capitals) need in the same pixel style as the rest.
CYRILLIC_O, CYRILLIC_PE, CYRILLIC_EN = 0x41E, 0x41F, 0x41D


def complete_cyrillic(font):
    """Adds what Pixelify Sans lacks of the Russian alphabet: О is the Latin O's glyph under a
    second code; П is drawn on the font's own pixel grid from Н, its two stems kept and its
    crossbar moved to the top (as thick as a stem, like Г's top bar). Returns the characters
    added; nothing when the font already has both."""
    cmap = font.getBestCmap()
    added = []
    if CYRILLIC_O not in cmap:
        glyph = cmap[ord("O")]
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[CYRILLIC_O] = glyph
        added.append(chr(CYRILLIC_O))
    if CYRILLIC_PE not in cmap:
        en = font["glyf"][cmap[CYRILLIC_EN]]
        coords = en.getCoordinates(font["glyf"])[0]
        xs = sorted({int(x) for x, _ in coords})
        if len(xs) != 4:
            fail(f"Н of Pixelify Sans is not two stems and a bar (x edges {xs}); draw П anew")
        left, left_in, right_in, right = xs
        bottom, top = int(en.yMin), int(en.yMax)
        bar = top - (left_in - left)
        pen = TTGlyphPen(None)
        for x, y in [(left, bottom), (left, top), (right, top), (right, bottom), (right_in, bottom),
                     (right_in, bar), (left_in, bar), (left_in, bottom)]:
            (pen.moveTo if x == left and y == bottom else pen.lineTo)((x, y))
        pen.closePath()
        name = "uni041F"
        # The glyph table adds the name to the font's glyph order itself (they share the list).
        order = list(font.getGlyphOrder())
        font["glyf"][name] = pen.glyph()
        font["hmtx"][name] = font["hmtx"][cmap[CYRILLIC_EN]]
        if name not in order:
            order.append(name)
        font.setGlyphOrder(order)
        font["glyf"].setGlyphOrder(order)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[CYRILLIC_PE] = name
        added.append(chr(CYRILLIC_PE))
    return "".join(added)


def make_pixelify(package_dir, source, out_path, family, weight):
    _, font = static_face(package_dir, source, family, weight)
    added = complete_cyrillic(font)
    save(font, out_path)
    return added


def make_unifont(path, codepoints, out_path):
    options = subset_options(hinting=False)
    # unifont.otf sets a Unicode range bit past the 122 that fontTools knows: keep them as they are.
    options.prune_unicode_ranges = False
    return cut_to_truetype(path, codepoints, out_path, options)


# ---- licences and notes -----------------------------------------------------------------------

def debian_licence(copyright_path, names):
    """The OFL paragraph of a Debian copyright file as plain text."""
    out, inside = [], False
    with open(copyright_path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("License: ") and line.split(":", 1)[1].strip() in names:
                if out:  # the first full text is enough
                    break
                inside = True
                continue
            if inside:
                if not line.startswith(" "):
                    if out:
                        break
                    inside = False
                    continue
                out.append("" if line.strip() == "." else line[1:])
    if not out:
        fail(f"no licence text {names} in {copyright_path}")
    return "\n".join(out).strip("\n") + "\n"


def font_copyright(path, number=0):
    if path.endswith(".ttc"):
        font = TTCollection(path, lazy=True).fonts[number]
    else:
        font = TTFont(path, lazy=True)
    return font["name"].getDebugName(0).strip()


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check(path, text):
    cmap = TTFont(path)["cmap"].getBestCmap()
    missing = [c for c in text if ord(c) not in cmap]
    if missing:
        fail(f"{os.path.basename(path)} lacks {''.join(missing)!r}")


# ---- main -------------------------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True, help="the repository")
    ap.add_argument("--out", required=True, help="folder to write into")
    ap.add_argument("--xr-out", required=True, help="folder to write the pixel font into")
    ap.add_argument("--debs", required=True, help="the unpacked Debian packages")
    ap.add_argument("--pixelify", required=True, help="the unpacked Pixelify Sans npm package")
    ap.add_argument("--nunito", required=True, help="the unpacked Nunito npm package")
    ap.add_argument("--sources", required=True, help="JSON: package -> version, for SOURCES.md")
    a = ap.parse_args()
    sources = json.loads(a.sources)
    os.makedirs(a.out, exist_ok=True)

    i18n = os.path.join(a.root, "content", "assets", "i18n")
    # The headset's hint cards draw their bodies with these fonts too.
    quest_hints = os.path.join(a.root, "content", "v2", "level11", "quest_hints.json")
    texts = table_text([os.path.join(i18n, "strings.json"), os.path.join(i18n, "hints.json"), quest_hints])
    with open(os.path.join(a.root, "tools", "fonts", "extra_characters.txt"), encoding="utf-8") as f:
        extra = shown(ord(c) for c in f.read())
    every_text = shown(set().union(*texts.values())) if texts else set()
    print(f"prepare_fonts: text tables hold {len(texts)} languages, {len(every_text)} characters; "
          f"extra_characters.txt {len(extra)}")

    notes = []  # (file, from, how)
    collection = os.path.join(a.debs, CJK_COLLECTION)
    with tempfile.TemporaryDirectory() as scratch:
        for family, name, language, sample in CJK_FACES:
            wanted = extra | shown(texts.get(language, set()))
            index, kept = make_cjk(collection, family, wanted, os.path.join(a.out, name))
            check(os.path.join(a.out, name), CHECK_LATIN + sample)
            print(f"prepare_fonts: {name}: {kept} characters")
            notes.append((name, f"`fonts-noto-cjk` {sources['fonts-noto-cjk']}",
                          f"face {index} (\"{family}\") of `NotoSansCJK-Regular.ttc`, subset to "
                          f"{kept} characters (`{language}` text + extra characters), CFF outlines "
                          f"converted to TrueType"))

        symbols_wanted = every_text | extra
        for low, high in SYMBOL_RANGES:
            symbols_wanted.update(range(low, high + 1))
        kept2, kept1 = make_symbols(os.path.join(a.debs, SYMBOLS2), os.path.join(a.debs, SYMBOLS1),
                                    symbols_wanted, os.path.join(a.out, SYMBOLS_OUT), scratch)
    check(os.path.join(a.out, SYMBOLS_OUT), "★☆✓✗▲▼◀▶●○■□←↑→↓")
    print(f"prepare_fonts: {SYMBOLS_OUT}: {kept2} characters from Noto Sans Symbols 2, "
          f"{kept1} from Noto Sans Symbols")
    notes.append((SYMBOLS_OUT, f"`fonts-noto-core` {sources['fonts-noto-core']}",
                  f"`NotoSansSymbols2-Regular.ttf` subset to {kept2} characters (all table text + "
                  f"extra characters + the blocks U+2190–21FF, 2300–23FF, 25A0–25FF, 2600–26FF, "
                  f"2700–27BF, 2B00–2BFF), merged with the {kept1} of those it lacks (the plain "
                  f"arrows ←↑→↓ among them) from `NotoSansSymbols-Regular.ttf`"))

    source, name, family, weight = PIXELIFY
    package = "@expo-google-fonts/pixelify-sans"
    added = make_pixelify(a.pixelify, source, os.path.join(a.out, name), family, weight)
    check(os.path.join(a.out, name), CHECK_LATIN + CHECK_CYRILLIC)
    how = f"`{source}` (static {family}, weight {weight})"
    if added:
        how += (f" with the Cyrillic capitals it lacks added ({added}: О as a second code of Latin "
                f"O's glyph, П drawn from Н's stems on the font's pixel grid)")
    else:
        how += " copied unchanged"
    notes.append((name, f"npm `{package}` {sources[package]}", how))
    source, name, family, weight = NUNITO
    package = "@expo-google-fonts/nunito"
    copy_static(a.nunito, source, os.path.join(a.out, name), family, weight)
    check(os.path.join(a.out, name), CHECK_LATIN)
    notes.append((name, f"npm `{package}` {sources[package]}",
                  f"`{source}` copied unchanged (static {family}, weight {weight})"))

    # Licences: the npm packages ship the font's OFL file; the Debian packages carry the OFL in
    # their copyright file, so the text is taken from there with the fonts' own copyright lines.
    shutil.copyfile(os.path.join(a.pixelify, "LICENSE_FONT"), os.path.join(a.out, "OFL-PixelifySans.txt"))
    shutil.copyfile(os.path.join(a.nunito, "LICENSE_FONT"), os.path.join(a.out, "OFL-Nunito.txt"))
    cjk_doc = os.path.join(a.debs, "usr/share/doc/fonts-noto-cjk/copyright")
    core_doc = os.path.join(a.debs, "usr/share/doc/fonts-noto-core/copyright")
    with open(os.path.join(a.out, "OFL-NotoSansCJK.txt"), "w", encoding="utf-8") as f:
        f.write("Noto Sans CJK JP, KR, SC and TC (NotoSansJP-ZQ.ttf, NotoSansKR-ZQ.ttf, "
                "NotoSansSC-ZQ.ttf, NotoSansTC-ZQ.ttf: subsets of NotoSansCJK-Regular.ttc)\n")
        f.write(font_copyright(collection) + "\n\n")
        f.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        f.write(debian_licence(cjk_doc, {"SIL-1.1", "OFL-1.1"}))
    with open(os.path.join(a.out, "OFL-NotoSansSymbols2.txt"), "w", encoding="utf-8") as f:
        f.write("Noto Sans Symbols 2 with glyphs of Noto Sans Symbols (NotoSansSymbols2-ZQ.ttf)\n")
        f.write(font_copyright(os.path.join(a.debs, SYMBOLS2)) + "\n")
        f.write(font_copyright(os.path.join(a.debs, SYMBOLS1)) + "\n\n")
        f.write("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        f.write(debian_licence(core_doc, {"OFL-1.1", "SIL-1.1"}))

    order = [PIXELIFY[1], NUNITO[1]] + [face[1] for face in CJK_FACES] + [SYMBOLS_OUT]
    drawn = set()
    for name in order:
        drawn.update(TTFont(os.path.join(a.out, name))["cmap"].getBestCmap())
    undrawn = sorted((every_text | extra) - drawn - {0xA0, 0x200B, 0x200C, 0x200D, 0xFEFF})
    if undrawn:
        print("prepare_fonts: warning: no font of the game draws these characters of the texts: "
              + " ".join(f"{chr(c)} (U+{c:04X})" for c in undrawn))
    by_name = {n[0]: n for n in notes}
    lines = [
        "# Where these fonts come from",
        "",
        "Made by `tools/fonts/prepare_fonts.sh` (run it again after `content/assets/i18n/strings.json`,",
        "`content/assets/i18n/hints.json`, `content/v2/level11/quest_hints.json` or",
        "`tools/fonts/extra_characters.txt` change). It takes the",
        "packages below, pinned to these versions, and Debian's python3-fonttools "
        f"{sources['python3-fonttools']} (fontTools {fonttools_version}).",
        "All fonts are under the SIL Open Font License 1.1; the OFL-*.txt files beside them hold the texts.",
        "",
        "| file | from | how | size | sha256 |",
        "| --- | --- | --- | --- | --- |",
    ]
    for name in order:
        _, origin, how = by_name[name]
        path = os.path.join(a.out, name)
        lines.append(f"| `{name}` | {origin} | {how} | {os.path.getsize(path)} | `{sha256(path)[:16]}` |")
    lines += [
        "",
        "Licences: `OFL-PixelifySans.txt` and `OFL-Nunito.txt` are the packages' `LICENSE_FONT` files;",
        "`OFL-NotoSansCJK.txt` and `OFL-NotoSansSymbols2.txt` hold the fonts' copyright lines and the OFL",
        "text from the Debian packages' copyright files.",
        "",
    ]
    with open(os.path.join(a.out, "SOURCES.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    write_pixel_font(a, texts, extra, sources, cjk_doc)


def write_pixel_font(a, texts, extra, sources, ofl_doc):
    """The mixed-reality pixel font: every character of every language's text, since the menus
    draw it with no fallback font behind it."""
    os.makedirs(a.xr_out, exist_ok=True)
    wanted = shown(set().union(*texts.values())) | extra if texts else set(extra)
    for low, high in UNIFONT_RANGES:
        wanted.update(range(low, high + 1))
    source = os.path.join(a.debs, UNIFONT)
    out_path = os.path.join(a.xr_out, UNIFONT_OUT)
    kept = make_unifont(source, wanted, out_path)
    check(out_path, CHECK_LATIN + CHECK_CYRILLIC + "".join(face[3] for face in CJK_FACES) + "ğışİçöüąęłńśźż")
    every_text = shown(set().union(*texts.values())) if texts else set()
    have = set(TTFont(out_path)["cmap"].getBestCmap())
    undrawn = sorted((every_text | extra) - have - {0xA0, 0x200B, 0x200C, 0x200D, 0xFEFF})
    if undrawn:
        fail(f"{UNIFONT_OUT} lacks characters of the texts, which would show as boxes: "
             + " ".join(f"{chr(c)} (U+{c:04X})" for c in undrawn))
    print(f"prepare_fonts: {UNIFONT_OUT}: {kept} characters")
    font = TTFont(source, lazy=True)
    names = font["name"]
    with open(os.path.join(a.xr_out, "OFL-Unifont.txt"), "w", encoding="utf-8") as f:
        f.write(f"GNU Unifont ({UNIFONT_OUT}: a subset of unifont.otf, {names.getDebugName(5)})\n")
        f.write(names.getDebugName(0).strip() + "\n")
        f.write("The font's own licence statement: " + names.getDebugName(13).strip() + "\n\n")
        f.write("The game ships it under the first of these, the SIL Open Font License, Version 1.1.\n\n")
        f.write(debian_licence(ofl_doc, {"SIL-1.1", "OFL-1.1"}))
        f.write("\n\n---- Debian's copyright file of the package fonts-unifont ----\n\n")
        with open(os.path.join(a.debs, "usr/share/doc/fonts-unifont/copyright"), encoding="utf-8") as d:
            f.write(d.read())
    lines = [
        "# Where this font comes from",
        "",
        "Made by `tools/fonts/prepare_fonts.sh`, with the fonts of `content/assets/fonts/` (run it again",
        "after the text tables or `tools/fonts/extra_characters.txt` change). The mixed-reality menus",
        "draw every text with it and nothing behind it, so the tool stops when a character of the",
        "texts is missing from it.",
        "",
        "| file | from | how | size | sha256 |",
        "| --- | --- | --- | --- | --- |",
        f"| `{UNIFONT_OUT}` | `fonts-unifont` {sources['fonts-unifont']} | `unifont.otf` (GNU Unifont "
        f"{names.getDebugName(5).replace('Version ', '')}) subset to {kept} characters (every language's "
        f"text + extra characters + the alphabets, punctuation, kana, full-width and symbol blocks), "
        f"CFF outlines converted to TrueType | {os.path.getsize(out_path)} | `{sha256(out_path)[:16]}` |",
        "",
        "Licence: GNU Unifont is offered under the SIL Open Font License 1.1 or the GNU GPL 2 or later",
        "with the font embedding exception; the game takes the OFL. `OFL-Unifont.txt` holds the font's",
        "copyright and licence lines, the OFL text and Debian's copyright file of the package.",
        "",
    ]
    with open(os.path.join(a.xr_out, "SOURCES.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
