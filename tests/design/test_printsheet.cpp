// The printed sheet: every input and result of the three pages with its label, in tab order,
// each design check's warning with the label of its field on the field's page, and no field text
// or message that could ever be taken for markup.
#include "design/PrintSheet.h"

#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "field/FormTable.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uc3842 {
namespace {

TEST(PrintSheet, HoldsEveryFieldOfThePagesInTabOrder) {
    MapFieldStore fields;
    fields.texts["Edit7"] = "59,6";
    fields.texts["Edit9"] = "Špatné rozměry";
    const PrintSheet sheet =
        DescribeSheet(fields, {}, "Soubor", "zdroj-65W.uc3842", "31. 12. 2026");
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
        SheetHtml(DescribeSheet(fields, {}, "Odkaz", "http://x/#a=1&b=<2>", "2026-12-31"));
    EXPECT_NE(html.find("<th scope=\"row\">A [mm]</th><td>&lt;b&gt;&amp;&quot;&#39;␊␀␡</td>"),
              std::string::npos);
    // As the field shows them: no line or paragraph break, no object, no C1 control.
    fields.texts["Edit2"] = "1\u20282\u20293\uFFFC\u0085\t\r";
    EXPECT_NE(
        SheetHtml(DescribeSheet(fields, {}, "Odkaz", "", "")).find("<td>1␤2␤3\uFFFD\uFFFD␉␍</td>"),
        std::string::npos);
    EXPECT_NE(html.find("<p class=\"sheet-source\">Odkaz: http://x/#a=1&amp;b=&lt;2&gt;</p>"),
              std::string::npos);
    EXPECT_NE(html.find("Datum: 2026-12-31"), std::string::npos);
    EXPECT_NE(html.find("<h2>Flyback s UC3842</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("Upozornění"), std::string::npos) << "no warnings, no table of them";

    const std::string warned = SheetHtml(
        DescribeSheet(fields, {{"Edit7", "<i>f</i> & \"\n\""}}, "Odkaz", "", "2026-12-31"));
    EXPECT_NE(warned.find("<th scope=\"row\">Frekvence [KHz]</th><td>&lt;i&gt;f&lt;/i&gt; &amp; "
                          "&quot;␊&quot;</td>"),
              std::string::npos);
    EXPECT_EQ(warned.find("<i>"), std::string::npos);
}

class PrintSheetChecks : public test::NumberSettingsTest {};

// The warnings of a design out of its formulas' range, as the checks give them after a
// recalculation: each on the page of its field, with the field's label, in the checks' order.
TEST_F(PrintSheetChecks, ListsEachWarningWithItsFieldsLabel) {
    MapFieldStore fields;
    fields.texts["Edit8"] = "0"; // the dimensions, of which only A is given
    fields.texts["Edit1"] = "40";
    fields.texts["SpinEdit1"] = "400"; // above the highest input voltage
    CycleValues values;
    RunCycle(fields, NumberSettings, values);
    const std::vector<DesignWarning> warnings = CheckDesign(values, NumberSettings);
    ASSERT_GE(warnings.size(), 6u); // four dimensions, the flux density, the input voltages

    const PrintSheet sheet = DescribeSheet(fields, warnings, "Soubor", "", "31. 12. 2026");
    std::size_t listed = 0;
    for (std::size_t page = 0; page < sheet.pages.size(); ++page) {
        SCOPED_TRACE(sheet.pages[page].caption);
        std::vector<SheetField> expected;
        for (const DesignWarning& warning : warnings) {
            const auto field =
                std::find_if(FormControls().begin(), FormControls().end(),
                             [&](const FormControl& c) { return c.name == warning.control; });
            ASSERT_NE(field, FormControls().end());
            if (field->page == static_cast<int>(page))
                expected.push_back({field->caption, warning.message});
        }
        const std::vector<SheetField>& shown = sheet.pages[page].warnings;
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].label, expected[i].label);
            EXPECT_EQ(shown[i].text, expected[i].text);
        }
        listed += shown.size();
    }
    EXPECT_EQ(listed, warnings.size());
    EXPECT_EQ(sheet.pages[0].warnings.front().label, "B [mm]");
    EXPECT_EQ(sheet.pages[2].warnings.front().label, "Vstupní napětí minimální [V]");

    // In the HTML, under the page's results.
    const std::string html = SheetHtml(sheet);
    const std::size_t flyback = html.find("<h2>Flyback s UC3842</h2>");
    const std::size_t table = html.find(
        "<table class=\"sheet-warnings\"><thead><tr><th colspan=\"2\">Upozornění</th>", flyback);
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(html.find("sheet-results", flyback), table);
    EXPECT_NE(html.find("<tr><th scope=\"row\">Vstupní napětí minimální [V]</th><td>Minimální "
                        "vstupní napětí 400 V je nad maximálním 350 V: rozsah vstupního napětí je "
                        "obrácený</td></tr>",
                        table),
              std::string::npos);
}

// A drawing's place: a picture by its name for the desktop's document, an empty figure that the
// page fills; its description, escaped, is its text alternative either way.
TEST(PrintSheet, ADrawingLeavesItsPlaceWithItsDescription) {
    PrintSheet sheet;
    SheetPage& page = sheet.pages.emplace_back();
    page.caption = "Návrh transformátoru";
    page.drawings.push_back({"period-lowest", "Ipk 2,48 A <b>"});
    EXPECT_NE(SheetHtml(sheet, true)
                  .find("<img src=\"period-lowest.png\" width=\"320\" "
                        "height=\"240\" alt=\"Ipk 2,48 A &lt;b&gt;\">"),
              std::string::npos);
    EXPECT_NE(
        SheetHtml(sheet).find("<figure class=\"sheet-drawing\" data-drawing=\"period-lowest\" "
                              "aria-label=\"Ipk 2,48 A &lt;b&gt;\"></figure>"),
        std::string::npos);
}

} // namespace
} // namespace uc3842
