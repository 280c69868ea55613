// The catalogue of E cores: its table, the effective parameters against data sheets, the letters of
// page 1's drawing, the matching of typed names and what a pick fills in.
#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "checks/DesignChecks.h"
#include "cores/CorePick.h"
#include "cores/ECores.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace uc3842 {
namespace {

// Checks the built-in E core table and what is computed from it: effective area, path and volume,
// the dimensions of the drawing, the search by typed text and the texts a pick puts into fields.
// Core turns a name into a reference to the catalogue's own entry and throws when FindECore gives
// null, so a misspelt name ends its test with an exception. Several tests compare addresses, not
// contents, so the entries must stay in place between calls. The CorePickTest cases write fills
// into a MapFieldStore, then read them back, run the calculation on them or ask CorePick whether
// its core still stands.
const ECore& Core(std::string_view name) {
    const ECore* core = FindECore(name);
    if (!core) throw std::invalid_argument("no core " + std::string(name));
    return *core;
}

TEST(ECoreCatalogueTest, HoldsEveryShapeOnceAndEachCanBeBuilt) {
    const auto catalogue = ECoreCatalogue();
    // The count is pinned, so adding or removing a row of the table has to be matched here.
    EXPECT_EQ(catalogue.size(), 93u);
    // Full names go into one set as written. Names and other names together go into the second in
    // folded form, so a name of one core also collides with another name of a different one.
    std::set<std::string> names, folded;
    // Drops spaces and lowers case: "E 25/13/7" becomes "e25/13/7". The cast to unsigned char is
    // needed because std::tolower is undefined for a negative char.
    const auto fold = [](std::string name) {
        std::erase(name, ' ');
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    for (const ECore& core : catalogue) {
        SCOPED_TRACE(core.name);
        EXPECT_TRUE(names.insert(core.name).second);
        // No name or other name, case and spaces aside, stands for two shapes.
        for (const std::string& alias : core.aliases)
            EXPECT_TRUE(folded.insert(fold(alias)).second);
        EXPECT_TRUE(folded.insert(fold(core.name)).second);
        // By address: the lookup must give the catalogue's entry itself, since a copy with equal
        // contents would fail here.
        EXPECT_EQ(FindECore(core.name), &core);
        // The legs and windows of a half core fit into one another.
        EXPECT_GT(core.F.units, 0);
        // F is the centre leg and E the distance between the outer legs, so E - F is the width of
        // both windows and A - E that of both outer legs. None of these may be zero.
        EXPECT_GT(core.E.units, core.F.units);
        EXPECT_GT(core.A.units, core.E.units);
        EXPECT_GT(core.D.units, 0);
        // What B has beyond D is the back of the E, which joins the legs.
        EXPECT_GT(core.B.units, core.D.units);
        EXPECT_GT(core.C.units, 0);
    }
    // Vectors compare in order, so the order of the other names in the table counts too.
    EXPECT_EQ(Core("E 13/7/4").aliases, (std::vector<std::string>{"E13/4", "EF12.6", "EE13/7/4"}));
    EXPECT_TRUE(Core("E 8/2").aliases.empty());
    // The shape whose dimensions contradict its name is gone, and "E34.6/9" names one shape.
    EXPECT_EQ(FindECore("E 13/7/6"), nullptr);
    EXPECT_TRUE(Core("E 34/14/9").aliases.empty());
    EXPECT_EQ(ECoresMatching("E34.6/9"), std::vector<const ECore*>{&Core("E 34.6/14.3/9.3")});
}

// Data sheet values of core pairs (manufacturers' data sheets, nominal dimensions), against the
// catalogue's middle dimensions.
TEST(EffectiveParametersTest, AgreeWithDataSheetsWithinTwoAndAHalfPerCent) {
    // Area in mm^2, path in mm and volume in mm^3; 12.4 * 29.7 gives the 368 of the first row.
    struct Reference {
        const char* core;
        double Ae, le, Ve;
    };
    const Reference references[] = {
        {"E 13/7/4", 12.4, 29.7, 368},    {"E 16/8/5", 20.1, 37.6, 750},
        {"E 20/10/6", 32.0, 46.0, 1490},  {"E 25/13/7", 52.0, 57.5, 2990},
        {"E 30/15/7", 60.0, 67.0, 4000},  {"E 32/16/9", 83.0, 74.0, 6180},
        {"E 42/21/15", 178, 97.0, 17300}, {"E 55/28/21", 353, 124, 43900},
        {"E 65/32/27", 535, 147, 79000},
    };
    for (const Reference& r : references) {
        SCOPED_TRACE(r.core);
        const EffectiveParameters e = Effective(Core(r.core));
        // The quotient makes the tolerance relative, so one limit serves small and large cores:
        // for an Ae of 52.0 it admits about 50.7 to 53.3.
        EXPECT_NEAR(e.Ae / r.Ae, 1, 0.025) << e.Ae;
        EXPECT_NEAR(e.le / r.le, 1, 0.025) << e.le;
        EXPECT_NEAR(e.Ve / r.Ve, 1, 0.025) << e.Ve;
        // The volume is no figure of its own but the product of the other two, so it can be off by
        // the errors of both.
        EXPECT_DOUBLE_EQ(e.Ve, e.Ae * e.le);
    }
}

TEST(EffectiveParametersTest, FollowTheFluxPath) {
    // A core twice as large in every dimension: area four times, path twice.
    ECore core = Core("E 25/13/7");
    // The core is a copy, so the changes below leave the catalogue as it is.
    const EffectiveParameters small = Effective(core);
    // All six dimensions must grow together. If one were left out, the shape would change and the
    // factors of four and two would no longer hold.
    for (Length* d : {&core.A, &core.B, &core.C, &core.D, &core.E, &core.F}) d->units *= 2;
    const EffectiveParameters large = Effective(core);
    EXPECT_NEAR(large.Ae, 4 * small.Ae, 1e-9 * large.Ae);
    EXPECT_NEAR(large.le, 2 * small.le, 1e-9 * large.le);
    // Deeper: the same path, the area in proportion.
    core = Core("E 25/13/7");
    // Only the depth C changes, so the path must not depend on it.
    core.C.units *= 3;
    EXPECT_NEAR(Effective(core).le, small.le, 1e-9 * small.le);
    EXPECT_NEAR(Effective(core).Ae, 3 * small.Ae, 1e-9 * small.Ae);
}

TEST(PageOneLettersTest, FIsOneWindowBetweenAnOuterAndTheCentreLeg) {
    // The core's own E is 17.9 and its F, the centre leg, is 7.25. The drawing has no E, and its F
    // means a window instead.
    const DrawingDimensions d = PageOneDimensions(Core("E 25/13/7"));
    EXPECT_EQ(d.A.Text("."), "25.05");
    EXPECT_EQ(d.B.Text("."), "12.55");
    EXPECT_EQ(d.C.Text("."), "7.2");
    EXPECT_EQ(d.D.Text("."), "8.95");
    EXPECT_EQ(d.F.Text("."), "5.325"); // (17.9 - 7.25) / 2
    for (const ECore& core : ECoreCatalogue()) {
        SCOPED_TRACE(core.name);
        const DrawingDimensions p = PageOneDimensions(core);
        // Across the E: two outer legs, two windows of F and the centre leg, exactly.
        const std::int64_t outerLegs = core.A.units - core.E.units;
        // In whole units for E 25/13/7: 71500 + 2 * 53250 + 72500 = 250500. The sum is exact only
        // if E - F is an even number of units, so a row with an odd difference would fail here.
        EXPECT_EQ(outerLegs + 2 * p.F.units + core.F.units, p.A.units);
        EXPECT_GT(outerLegs, 0);
        EXPECT_EQ(p.D, core.D);
        EXPECT_EQ(p.B, core.B);
    }
}

TEST(LengthTest, TextHasTheFewestDecimalsThatGiveIt) {
    // A unit is 0.0001 mm, so 125500 is 12.55 mm. The 5 needs zeros filled in after the separator,
    // and -5000 needs its sign kept although its whole part is 0.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},      {120000, "12"},   {125500, "12,55"}, {53250, "5,325"},
        {5, "0,0005"}, {2100000, "210"}, {-5000, "-0,5"},   {-25000, "-2,5"}};
    for (const auto& [units, text] : cases) EXPECT_EQ(Length{units}.Text(","), text);
    // This separator takes more than one byte in UTF-8, so it has to be handled as a string and
    // not as a single char.
    EXPECT_EQ(Length{53250}.Text("٫"), "5٫325");
}

TEST(ECoreMatchingTest, ATypedSizeNarrowsToItsCores) {
    const auto names = [](std::string_view typed) {
        std::vector<std::string> found;
        for (const ECore* core : ECoresMatching(typed)) found.push_back(core->name);
        return found;
    };
    // This loop would also pass with nothing found; the count after it rules that out.
    for (const std::string& name : names("25")) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.substr(0, 4), "E 25");
    }
    EXPECT_EQ(names("25").size(), 7u);
    // Case is ignored and the typed text need only be the beginning. The 7 comes before the 11,
    // which a plain sort of the names would turn round.
    EXPECT_EQ(names("e 25/13"), (std::vector<std::string>{"E 25/13/7", "E 25/13/11"}));
    EXPECT_EQ(names("E25/13/7"), std::vector<std::string>{"E 25/13/7"});
    EXPECT_EQ(names("ef25"), std::vector<std::string>{"E 25/13/7"}); // another name
    // A typed decimal comma finds names written with a point, and 25.4/6 is also the beginning of
    // 25.4/6.3.
    EXPECT_EQ(names("25,4/6"), (std::vector<std::string>{"E 25.4/6", "E 25.4/6.3"}));
    // Nothing typed narrows nothing, so the whole catalogue is offered.
    EXPECT_EQ(names("").size(), ECoreCatalogue().size());
    EXPECT_TRUE(names("x").empty());
    // All of the typed text has to match; that "25" alone would find cores does not help.
    EXPECT_TRUE(names("255").empty());
}

TEST(ReadECoresTest, AMalformedTableIsRefusedByLine) {
    const std::string header = "name,aliases,A_mm,B_mm,C_mm,D_mm,E_mm,F_mm\n";
    const std::pair<std::string, std::string> cases[] = {
        {"name,A\n", "line 1"},
        {header + "E 1,\"\",1,1,1,1,1\n", "line 2: not eight fields"},
        {header + "E 1,\"a,b\",1,1,1,1,1,1\nE 2,\"\",1,1,1,1,1,x\n", "line 3: not a length: x"},
        {header + "E 1,\"\",1,1,1,1,1,0.00001\n", "line 2: not a length"},
        {header + "E 1,\"\",1,1,1,1,1,\n", "line 2: not a length"},
        {header + "E 1,\"a,1,1,1,1,1,1\n", "line 2: an unclosed quote"},
        {header + ",\"\",1,1,1,1,1,1\n", "line 2: no name"},
    };
    for (const auto& [table, error] : cases) {
        SCOPED_TRACE(table);
        try {
            ReadECores(table);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& e) {
            // Only the beginning of the message is compared, so a case may give as little as the
            // line number.
            EXPECT_EQ(std::string(e.what()).substr(0, error.size()), error);
        }
    }
    // Accepted forms: CR LF, a blank line, an empty field without quotes, a number without its
    // leading zero and a last line without a line break.
    const std::vector<ECore> two =
        ReadECores(header + "E 1,\"a;b\",1,2,3,0.5,1.5,.25\r\n\nE 2,,10,2,3,1,8,2");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].aliases, (std::vector<std::string>{"a", "b"}));
    // .25 mm is 2500 units.
    EXPECT_EQ(two[0].F, Length{2500});
    EXPECT_EQ(two[1].A, Length{100000});
}

// Runs the pick tests with a decimal comma and a space for grouping, unless a test passes settings
// of its own.
class CorePickTest : public test::NumberSettingsTest {
protected:
    CorePickTest() : NumberSettingsTest({U',', U' '}) {}

    static void Fill(MapFieldStore& store, const std::vector<CoreFill>& fills) {
        for (const CoreFill& fill : fills) store.SetText(fill.control, fill.text);
    }
};

TEST_F(CorePickTest, FillsThePagesCoreFieldsInTheUsersSeparator) {
    const ECore& core = Core("E 25/13/7");
    const auto texts = [](const std::vector<CoreFill>& fills) {
        std::vector<std::pair<std::string, std::string>> t;
        for (const CoreFill& f : fills) t.emplace_back(f.control, f.text);
        return t;
    };
    using Texts = std::vector<std::pair<std::string, std::string>>;
    // The volume in Edit8 is filled with 0 because a volume there would take precedence over the
    // dimensions just picked.
    EXPECT_EQ(texts(CoreFills(0, core, NumberSettings)), (Texts{{"Edit1", "25,05"},
                                                                {"Edit2", "12,55"},
                                                                {"Edit3", "7,2"},
                                                                {"Edit4", "8,95"},
                                                                {"Edit5", "5,325"},
                                                                {"Edit8", "0"}}));
    // The second page gets the path first and then the area, both rounded, while the first page's
    // dimensions keep all their decimals.
    EXPECT_EQ(texts(CoreFills(1, core, NumberSettings)),
              (Texts{{"Edit11", "57,8"}, {"SpinEdit12", "51,8"}}));
    // No grouping, even where the locale groups.
    EXPECT_EQ(texts(CoreFills(1, Core("E 210/125/64"), {U'.', U','}))[1].second, "4096.6");
    // An area below 10 gets two decimals, since one would be too coarse for the smallest cores.
    EXPECT_EQ(texts(CoreFills(1, Core("E 4"), {U'.', U','}))[1].second, "1.48");
    EXPECT_TRUE(CoreFills(2, core, NumberSettings).empty());
}

// What must never happen: a pick that fills a text the field's number does not read as the core's
// figure (an error report, or another value without a sign), under any separators.
TEST_F(CorePickTest, EveryFillReadsBackAsTheCoresFigure) {
    // Decimal separator first, grouping second. Some pairs swap point and comma, so a fill with a
    // fixed point would be read as another number or refused.
    const TNumberSettings separators[] = {
        {U',', U' '},           {U'.', U','},           {U',', U'.'},      {U'.', U'\0'},
        {U'\u066B', U'\u066C'}, {U'\u00B7', U'\u202F'}, {U',', U'\u00A0'}, {U'\'', U'.'}};
    for (const TNumberSettings& settings : separators) {
        for (const ECore& core : ECoreCatalogue()) {
            SCOPED_TRACE(core.name);
            const DrawingDimensions d = PageOneDimensions(core);
            // In the order of Edit1 to Edit5, which the loop below relies on.
            const Length lengths[] = {d.A, d.B, d.C, d.D, d.F};
            const std::vector<CoreFill> page1 = CoreFills(0, core, settings);
            // Stops the test here if the count is wrong, as the indices below would run past the
            // end.
            ASSERT_EQ(page1.size(), 6u);
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(StoreDouble(ParseFieldNumber(page1[i].text, settings)),
                          lengths[i].Millimetres())
                    << page1[i].text;
            EXPECT_EQ(page1[5].text, "0");
            const EffectiveParameters e = Effective(core);
            const std::vector<CoreFill> page2 = CoreFills(1, core, settings);
            ASSERT_EQ(page2.size(), 2u);
            EXPECT_NEAR(StoreDouble(ParseFieldNumber(page2[0].text, settings)), e.le, 0.05);
            // Half of the last decimal written: with two decimals, 1.48 stands for anything from
            // 1.475 to 1.485.
            EXPECT_NEAR(StoreDouble(ParseFieldNumber(page2[1].text, settings)), e.Ae,
                        e.Ae < 10 ? 0.005 : 0.05);
        }
    }
}

TEST_F(CorePickTest, EveryCoreGivesPageOneItsPowerWithNoWarning) {
    for (const ECore& core : ECoreCatalogue()) {
        SCOPED_TRACE(core.name);
        MapFieldStore store;
        store.SetText("Edit6", "100"); // page 2 in range
        Fill(store, CoreFills(0, core, NumberSettings));
        Fill(store, CoreFills(1, core, NumberSettings));
        CycleValues values;
        RunCycle(store, NumberSettings, values);
        EXPECT_TRUE(CheckDesign(values, NumberSettings).empty());
        ASSERT_TRUE(values.power);
        // Follows from the 0 that the pick put into Edit8.
        EXPECT_FALSE(values.volumeUsed);
        EXPECT_GT(values.power->results[0], 0);
        // Page 2 computes with the core's area and path.
        EXPECT_NEAR(values.flux->inputs.Ae, Effective(core).Ae, 0.05);
        EXPECT_NEAR(values.flux->inputs.l, Effective(core).le, 0.05);
    }
}

TEST_F(CorePickTest, AFieldEditedAfterThePickLeavesNoCore) {
    const ECore& core = Core("E 20/10/6");
    MapFieldStore store;
    CorePick pick(0);
    EXPECT_EQ(pick.Current(store), nullptr);
    // Pick only returns the texts. They must be in the store before Current is asked, or the
    // fields would not match the pick.
    Fill(store, pick.Pick(core, NumberSettings));
    EXPECT_EQ(pick.Current(store), &core);
    store.SetText("Edit3", "5,6");
    // More than a check: the pick is handed the store only in Current, so this call lets it meet
    // the changed text and drop the core for good.
    EXPECT_EQ(pick.Current(store), nullptr);
    store.SetText("Edit3", "5,65"); // back as it was: the pick is gone all the same
    EXPECT_EQ(pick.Current(store), nullptr);
    Fill(store, pick.Pick(core, NumberSettings));
    EXPECT_EQ(pick.Current(store), &core);
    store.SetText("Edit8", "7640"); // the volume overrides the core's dimensions again
    EXPECT_EQ(pick.Current(store), nullptr);
}

} // namespace
} // namespace uc3842
