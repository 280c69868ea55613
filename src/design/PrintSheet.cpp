/*
 * Builds the sheet in two steps: DescribeSheet gathers texts and warnings into a plain PrintSheet,
 * page by page, and SheetHtml writes that structure out as one HTML string. A caller may add to
 * the structure in between, since DescribeSheet leaves each page's drawings empty and ownSheet
 * false, while SheetHtml honours both. Escaping happens once, in the second step, so the structure
 * has to hold raw text.
 */
#include "design/PrintSheet.h"

#include "field/FormTable.h"
#include "unicode/ShownText.h"
#include "unicode/Utf8.h"

#include <algorithm>

namespace uc3842 {

namespace {

constexpr std::string_view kTitle = "UC3842...";

// A text as HTML character data.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf8::CodePoint(text, i);
        switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        // Quotes are replaced too because SheetHtml puts these texts inside double-quoted
        // attributes, where a quote in a drawing's description would end the attribute early.
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&#39;";
            break;
        default:
            utf8::Append(out, ShownCharacter(c)); // a control character as its mark
        }
        i = next;
    }
    return out;
}

// The rows' texts are escaped here, but heading and kind go in as given, so they must be plain
// literals like those SheetHtml passes. With no rows the table still comes out, with its heading
// and an empty body.
void AppendRows(std::string& html, std::string_view heading, const std::vector<SheetField>& rows,
                std::string_view kind) {
    html += "<table class=\"sheet-";
    html += kind;
    html += "\"><thead><tr><th colspan=\"2\">";
    html += heading;
    html += "</th></tr></thead><tbody>";
    for (const SheetField& row : rows) {
        html += "<tr><th scope=\"row\">" + Escaped(row.label) + "</th><td>" + Escaped(row.text) +
                "</td></tr>";
    }
    html += "</tbody></table>";
}

} // namespace

PrintSheet DescribeSheet(const FieldStore& fields, const std::vector<DesignWarning>& warnings,
                         std::string_view sourceLabel, std::string source, std::string date) {
    // sourceLabel stays a view, as do the captions taken below, so the storage behind them must
    // outlive the sheet; source and date are owned.
    PrintSheet sheet{std::string(kTitle), sourceLabel, std::move(source), std::move(date), {}};
    const auto captions = PageCaptions();
    for (std::size_t page = 0; page < captions.size(); ++page) {
        std::vector<const FormControl*> controls;
        for (const FormControl& c : FormControls())
            if (c.page == static_cast<int>(page) && c.kind != ControlKind::Note)
                controls.push_back(&c);
        // Controls of equal tabOrder keep their order from FormControls().
        std::stable_sort(
            controls.begin(), controls.end(),
            [](const FormControl* a, const FormControl* b) { return a->tabOrder < b->tabOrder; });
        SheetPage sheetPage;
        sheetPage.caption = captions[page];
        for (const FormControl* c : controls) {
            auto& rows = c->kind == ControlKind::Input ? sheetPage.inputs : sheetPage.results;
            rows.push_back({c->caption, fields.Text(c->name)});
        }
        // With the warnings as the outer loop the checks' order is kept. A warning whose control
        // is not in this page's list is passed over here, to be matched on the page that lists it.
        for (const DesignWarning& warning : warnings) {
            const auto c =
                std::find_if(controls.begin(), controls.end(),
                             [&](const FormControl* f) { return f->name == warning.control; });
            if (c != controls.end()) sheetPage.warnings.push_back({(*c)->caption, warning.message});
        }
        sheet.pages.push_back(std::move(sheetPage));
    }
    return sheet;
}

std::string SheetHtml(const PrintSheet& sheet, bool drawingsAsImages) {
    std::string html = "<article class=\"sheet\"><h1>" + Escaped(sheet.title) + "</h1>";
    if (!sheet.source.empty())
        html += "<p class=\"sheet-source\">" + Escaped(sheet.sourceLabel) + ": " +
                Escaped(sheet.source) + "</p>";
    html += "<p class=\"sheet-date\">Datum: " + Escaped(sheet.date) + "</p>";
    for (const SheetPage& page : sheet.pages) {
        html += std::string(page.ownSheet ? "<section class=\"sheet-page own-sheet\"><h2>"
                                          : "<section class=\"sheet-page\"><h2>") +
                Escaped(page.caption) + "</h2>";
        AppendRows(html, "Vstupy", page.inputs, "inputs");
        AppendRows(html, "Výsledky", page.results, "results");
        if (!page.warnings.empty()) AppendRows(html, "Upozornění", page.warnings, "warnings");
        for (const SheetPage::Drawing& drawing : page.drawings) {
            // A drawing named period-lowest gives the image source period-lowest.png, or a figure
            // whose data-drawing is period-lowest.
            if (drawingsAsImages)
                html += "<p class=\"sheet-drawing\"><img src=\"" + Escaped(drawing.name) +
                        ".png\" width=\"320\" height=\"240\" alt=\"" +
                        Escaped(drawing.description) + "\"></p>";
            else
                html += "<figure class=\"sheet-drawing\" data-drawing=\"" + Escaped(drawing.name) +
                        "\" aria-label=\"" + Escaped(drawing.description) + "\"></figure>";
        }
        html += "</section>";
    }
    html += "</article>";
    return html;
}

} // namespace uc3842
