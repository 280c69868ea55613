#!/usr/bin/python3
"""scripts/web-font.py <font.ttf> <out.woff2> <family> <unicodes>: the browser edition's window
font: the font cut down to the characters given (as fontTools.subset takes them, "U+0020-007E,..."),
as WOFF2, under the family name given.

A font cut down is a Modified Version under the SIL Open Font License 1.1, which keeps the Reserved
Font Name of the original ("Carlito") from it: the family, full and PostScript names are the new
family's. Every other name stays as the original has it: its copyright, trademark, designer and
licence records (IDs 0, 7-9, 11-14), so that the font carries its own notice. The description
(ID 10) says where it comes from. scripts/check-web-notices reads these names back.

Debian's python3 with python3-fonttools and python3-brotli (scripts/packages-web.txt).
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(source, target, family, unicodes):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    font = TTFont(source)
    original = font["name"].getDebugName(1)
    style = font["name"].getDebugName(2) or "Regular"
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)

    names = font["name"]
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    renamed = {
        1: family,
        3: f"{postscript}; from {original} {font['head'].fontRevision:.3f}",
        4: f"{family} {style}" if style != "Regular" else family,
        6: postscript,
        10: f"{family}: {original} cut down to the characters of the UC3842 calculator's page and "
        f"renamed, as the SIL Open Font License 1.1 asks of a Modified Version.",
    }
    # The typographic family names, where the original has them, would name the original.
    names.names = [r for r in names.names if r.nameID not in (16, 17, 21, 22)]
    for record in names.names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
    for name_id in renamed:
        if names.getName(name_id, 3, 1, 0x409) is None:
            names.setName(renamed[name_id], name_id, 3, 1, 0x409)
    # A CFF font names itself in its CFF table too.
    if "CFF " in font:
        sys.exit(f"web-font.py: {source} is a CFF font; its CFF names would need renaming too")
    subset.save_font(font, target, options)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: web-font.py <font.ttf> <out.woff2> <family> <unicodes>")
    main(*sys.argv[1:])
