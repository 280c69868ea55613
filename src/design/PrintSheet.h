#pragma once
// The printed sheet of a design: the three pages with every input and every result, each with
// its label (which carries the unit), the design checks' warnings on each page, each with the
// label of its field, the design's name or link and the date. One description that each edition
// prints: the desktop through Qt's rich text, the browser edition as the page's print view; both
// take the same HTML.

#include "calc/FieldStore.h"
#include "checks/DesignChecks.h"

#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct SheetField {
    std::string_view label; // the field's caption, with its unit
    std::string text;       // UTF-8, as the field holds it; a warning's message
};

struct SheetPage {
    std::string_view caption;
    std::vector<SheetField> inputs;   // in tab order
    std::vector<SheetField> results;  // in tab order
    std::vector<SheetField> warnings; // of the page's fields, one each, in the checks' order
    bool ownSheet = false;            // printed on a sheet of its own (where pages break)
    // Drawings after the results, each by its name ("period-lowest") and what it shows in words;
    // each edition draws them itself (SheetHtml leaves their place).
    struct Drawing {
        std::string name;
        std::string description;
    };
    std::vector<Drawing> drawings;
};

struct PrintSheet {
    std::string title;            // the window's title
    std::string_view sourceLabel; // "Soubor", "Odkaz"
    std::string source;           // the document's name or the design's link; may be empty
    std::string date;             // as the edition shows dates
    std::vector<SheetPage> pages;
};

// The sheet of the fields' present texts, with the warnings of the design checks (CheckDesign)
// that stand beside them.
PrintSheet DescribeSheet(const FieldStore& fields, const std::vector<DesignWarning>& warnings,
                         std::string_view sourceLabel, std::string source, std::string date);

// The sheet as an HTML fragment (one <article class="sheet">): every text escaped and shown as a
// field shows it (ShownText.h: a control character as its mark), so that nothing a field holds
// is markup or breaks a line.
// A drawing's place is an <img src="NAME.png"> (`drawingsAsImages`, for an edition that gives the
// document the pictures by name) or an empty <figure data-drawing="NAME"> that the edition fills;
// its description is its text alternative either way.
std::string SheetHtml(const PrintSheet& sheet, bool drawingsAsImages = false);

} // namespace uc3842
