// The printed sheet: every input and result of the three pages with its label, in tab order,
// and no field text that could ever be taken for markup.
#include "design/PrintSheet.h"

#include "field/FormTable.h"
#include "support/MapFieldStore.h"

#include <gtest/gtest.h>

namespace uc3842 {
namespace {

TEST(PrintSheet, HoldsEveryFieldOfThePagesInTabOrder) {
    MapFieldStore fields;
    fields.texts["Edit7"] = "59,6";
    fields.texts["Edit9"] = "Špatné rozměry";
    const PrintSheet sheet = DescribeSheet(fields, "Soubor", "zdroj-65W.uc3842", "31. 12. 2026");
    ASSERT_EQ(sheet.pages.size(), 3u);
    EXPECT_EQ(sheet.title, "UC3842...");
    std::size_t fieldsSeen = 0;
    for (std::size_t page = 0; page < 3; ++page) {
        EXPECT_EQ(sheet.pages[page].caption, PageCaptions()[page]);
        for (const auto* rows : {&sheet.pages[page].inputs, &sheet.pages[page].results}) {
            int lastTab = -1;
            for (const SheetField& row : *rows) {
                const auto control = std::find_if(
                    FormControls().begin(), FormControls().end(), [&](const FormControl& c) {
                        return c.caption == row.label && c.page == static_cast<int>(page);
                    });
                ASSERT_NE(control, FormControls().end()) << row.label;
                EXPECT_GT(control->tabOrder, lastTab);
                lastTab = control->tabOrder;
                EXPECT_EQ(row.text, fields.Text(control->name));
                EXPECT_EQ(control->kind == ControlKind::Input, rows == &sheet.pages[page].inputs);
                ++fieldsSeen;
            }
        }
    }
    EXPECT_EQ(fieldsSeen, fields.texts.size());
    EXPECT_EQ(sheet.pages[0].inputs[5].label, "Frekvence [KHz]");
    EXPECT_EQ(sheet.pages[0].inputs[5].text, "59,6");
}

TEST(PrintSheet, HtmlShowsEveryTextAsText) {
    MapFieldStore fields;
    fields.texts["Edit1"] = std::string("<b>&\"'\n\0\x7F", 9);
    const std::string html =
        SheetHtml(DescribeSheet(fields, "Odkaz", "http://x/#a=1&b=<2>", "2026-12-31"));
    EXPECT_NE(html.find("<th scope=\"row\">A [mm]</th><td>&lt;b&gt;&amp;&quot;&#39;␊␀␡</td>"),
              std::string::npos);
    // As the field shows them: no line or paragraph break, no object, no C1 control.
    fields.texts["Edit2"] = "1\u20282\u20293\uFFFC\u0085\t\r";
    EXPECT_NE(
        SheetHtml(DescribeSheet(fields, "Odkaz", "", "")).find("<td>1␤2␤3\uFFFD\uFFFD␉␍</td>"),
        std::string::npos);
    EXPECT_NE(html.find("<p class=\"sheet-source\">Odkaz: http://x/#a=1&amp;b=&lt;2&gt;</p>"),
              std::string::npos);
    EXPECT_NE(html.find("Datum: 2026-12-31"), std::string::npos);
    EXPECT_NE(html.find("<h2>Flyback s UC3842</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

} // namespace
} // namespace uc3842
