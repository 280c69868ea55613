#!/usr/bin/python3
"""scripts/gen-marks-font.py <Carlito-Regular.ttf> <out.ttf>: the marks font, "UC3842 Marks", which
both editions carry beside the window font (resources/UC3842-Marks.ttf, made with this script and
kept in the sources): a glyph for each mark that a field, the error report and the printed sheet
show in place of a character that cannot show as it is (src/unicode/ShownText.h), which no font of
the window has and few systems do:
  - the control pictures U+2400-U+2421 and U+2424: the character's abbreviation ("LF", "NUL", "DEL",
    "NL") in small capitals set down a diagonal, as Unicode's charts draw them;
  - U+FFFD: a black diamond with a question mark cut out of it.
The letters are Carlito's, so the marks match the window font. As a font made from Carlito it is a
Modified Version under the SIL Open Font License 1.1, under a name of its own (the licence reserves
"Carlito"), with Carlito's copyright, trademark, designer and licence records kept.

Debian's python3 with python3-fonttools (scripts/packages-web.txt).
"""
import logging
import sys

from fontTools import subset
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "UC3842 Marks"

# The control pictures' abbreviations, by code point.
ABBREVIATIONS = {
    0x2400 + code: name
    for code, name in enumerate(
        "NUL SOH STX ETX EOT ENQ ACK BEL BS HT LF VT FF CR SO SI "
        "DLE DC1 DC2 DC3 DC4 NAK SYN ETB CAN EM SUB ESC FS GS RS US SP".split())
}
ABBREVIATIONS[0x2421] = "DEL"
ABBREVIATIONS[0x2424] = "NL"

SCALE = 0.68  # a letter of a mark against the font's own


def main(source, target):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    font = TTFont(source)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    cap = font["OS/2"].sCapHeight
    em = font["head"].unitsPerEm
    side = round(0.06 * em)

    def add(name, pen, width):
        glyph = pen.glyph()
        glyph.recalcBounds(glyf)
        glyf[name] = glyph  # appended to the glyph order
        hmtx[name] = (width, glyph.xMin)

    marks = {}
    for code, letters in ABBREVIATIONS.items():
        # Down the diagonal: the first letter's top at the capitals' height, the last on the line.
        pen = TTGlyphPen(glyphs)
        x = side
        steps = max(1, len(letters) - 1)
        for k, letter in enumerate(letters):
            name = cmap[ord(letter)]
            y = round((cap - SCALE * cap) * (len(letters) - 1 - k) / steps) if len(letters) > 1 else 0
            glyphs[name].draw(TransformPen(pen, (SCALE, 0, 0, SCALE, x, y)))
            x += round(SCALE * glyphs[name].width * (0.78 if k < len(letters) - 1 else 1))
        name = f"uni{code:04X}"
        add(name, pen, x + side)
        marks[code] = name

    # U+FFFD: a diamond from the line to above the capitals, the question mark cut out of it.
    pen = TTGlyphPen(glyphs)
    half = round(0.42 * em)
    width = 2 * half + 2 * side
    centre_x, centre_y = side + half, round(0.36 * em)
    pen.moveTo((centre_x, centre_y + half))
    pen.lineTo((centre_x + half, centre_y))
    pen.lineTo((centre_x, centre_y - half))
    pen.lineTo((centre_x - half, centre_y))
    pen.closePath()
    question = cmap[ord("?")]
    q = glyphs[question]
    qscale = 0.62
    qx = round(centre_x - qscale * q.width / 2)
    qy = round(centre_y - qscale * cap / 2)
    q.draw(ReverseContourPen(TransformPen(pen, (qscale, 0, 0, qscale, qx, qy))))
    add("uniFFFD", pen, width)
    marks[0xFFFD] = "uniFFFD"

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(marks)

    # Only the marks (with the letters' outlines copied into them) are kept.
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(marks))
    subsetter.subset(font)

    names = font["name"]
    renamed = {
        1: FAMILY,
        2: "Regular",
        3: f"UC3842Marks-Regular; from Carlito {font['head'].fontRevision:.3f}",
        4: FAMILY,
        6: "UC3842Marks-Regular",
        10: f"{FAMILY}: marks for characters that cannot show as they are (control pictures, "
        "U+FFFD) made of the letters of Carlito, for the UC3842 calculator; a Modified Version "
        "under the SIL Open Font License 1.1.",
    }
    names.names = [r for r in names.names if r.nameID not in (16, 17, 21, 22)]
    for record in names.names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
    for name_id, text in renamed.items():
        if names.getName(name_id, 3, 1, 0x409) is None:
            names.setName(text, name_id, 3, 1, 0x409)
    font["post"].formatType = 3.0  # no glyph names kept
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
