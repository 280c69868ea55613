// The transformer design window's core: its figures against designs computed independently
// (reference.py, in decimal arithmetic, writes designs.tsv), what it says where a figure cannot be
// computed, its warnings, its pickers, its drawing, and that no input text makes it fail.
#include "TransformerDesigns.h"
#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "cores/CorePick.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerFormulas.h"
#include "transformer/TransformerPickers.h"
#include "transformer/TransformerTexts.h"
#include "transformer/TransformerWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace uc3842 {
namespace {

namespace t = transformer_texts;
using T = TransformerTable;
using Texts = std::vector<std::pair<std::string, std::string>>;

constexpr TNumberSettings kComma{U',', U' '};

// A design: page 3's texts over the form's, the window's over its initial ones.
class WindowTest : public test::NumberSettingsTest {
protected:
    // Pins the process-wide separators to the comma and blank. View takes its separators as an
    // argument and does not touch the pinned pair, so a test can ask for another pair without
    // changing the global one.
    WindowTest() : NumberSettingsTest(kComma) {}

    // Sorts the texts by control: those that FindTransformerInput knows go to the window, the
    // others to the page's store, where at() throws for a name the form lacks. A control given
    // twice keeps its last text, which With relies on.
    static TransformerView View(const Texts& texts, const TNumberSettings& settings = kComma) {
        MapFieldStore store;
        TransformerTexts window = InitialTransformerTexts(settings);
        for (const auto& [control, text] : texts) {
            // The index is the distance from the start of T::inputs, so FindTransformerInput has
            // to return a pointer into that very table, and the window's texts have to stand in
            // its order.
            if (const TransformerInput* input = FindTransformerInput(control))
                window[static_cast<std::size_t>(input - T::inputs.data())] = text;
            else
                store.texts.at(control) = text;
        }
        // A design may hold texts the cycle rejects; the window must still be computed then, so
        // the exception ends here. The std::logic_error that MapFieldStore throws for an unknown
        // field is no Exception and still fails the test.
        try {
            RunCycle(store, settings);
        } catch (const Exception&) {
            SetArithmeticSettings(); // the error report's
        }
        // Empty when page 3 cannot be read; the window then gets a null pointer and answers with
        // pageThreeError instead of figures.
        const auto page3 = ReadPageThree(store, settings);
        return ComputeTransformerWindow(page3 ? &*page3 : nullptr, window, settings);
    }
    // Throws with the control's name instead of handing out a null, so a result missing from the
    // view fails the test legibly. The reference points into the view and is good only while the
    // view lives.
    static const TransformerShown& Shown(const TransformerView& view, const TransformerResult& r) {
        const TransformerShown* shown = view.Result(r.control);
        if (shown == nullptr) throw std::logic_error("no result " + std::string(r.control));
        return *shown;
    }
    // The controls in the order of the view's warnings, so comparing the whole list catches a
    // missing, an extra and a misplaced warning alike.
    static std::vector<std::string> Warned(const TransformerView& view) {
        std::vector<std::string> warned;
        for (const DesignWarning& w : view.warnings) warned.emplace_back(w.control);
        return warned;
    }
};

// The base design of most tests below. SpinEdit3 is not listed and keeps the form's initial text.
// The texts use the decimal comma, so \"15,8\" needs kComma to be read.
const Texts kOnsemi = {{"SpinEdit1", "120"}, {"SpinEdit2", "375"},  {"SpinEdit4", "19"},
                       {"SpinEdit5", "3"},   {"SpinEdit6", "15,8"}, {"SpinEdit8", "700"},
                       {"SpinEdit9", "65"},  {"SpinEdit10", "5"},   {"SpinEdit11", "600"}};

// Appends the changes and leaves the earlier entries in place: With(kOnsemi, {{\"SpinEdit5\",
// \"0\"}}) holds SpinEdit5 twice, first \"3\" and then \"0\", and View ends with \"0\".
Texts With(Texts texts, const Texts& more) {
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// ---- The reference designs

struct ReferenceDesign {
    std::string name;
    Texts in;
    std::vector<std::pair<std::string, std::string>> out; // "-": no text, a reason
};

// Each row is a kind and its fields between tabs. The in and out rows belong to the last design
// row above them, so a design row has to come first. A file that cannot be opened gives an empty
// list, and a row of another kind is passed over.
std::vector<ReferenceDesign> ReadReferenceDesigns() {
    std::ifstream file(UC3842_TRANSFORMER_DESIGNS);
    std::vector<ReferenceDesign> designs;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream parts(line);
        // getline yields no field after a trailing tab, so a row whose last field is empty makes
        // at(2) throw; this is why a result without a text is written as \"-\".
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        if (fields[0] == "design")
            designs.push_back({fields.at(1), {}, {}});
        else if (fields[0] == "in")
            designs.back().in.emplace_back(fields.at(1), fields.at(2));
        else if (fields[0] == "out")
            designs.back().out.emplace_back(fields.at(1), fields.at(2));
    }
    return designs;
}

TEST_F(WindowTest, ShowsTheFiguresOfDesignsComputedIndependently) {
    const std::vector<ReferenceDesign> designs = ReadReferenceDesigns();
    // Keeps the test from passing on an empty or shortened file, where the loop would check little
    // or nothing.
    ASSERT_EQ(designs.size(), 10u);
    for (const ReferenceDesign& design : designs) {
        SCOPED_TRACE(design.name);
        const TransformerView view = View(design.in);
        EXPECT_TRUE(view.inputErrors.empty());
        // Each design has to state as many results as the table has, so a result added to the
        // table needs a row in each reference design.
        ASSERT_EQ(design.out.size(), T::results.size());
        for (const auto& [control, expected] : design.out) {
            SCOPED_TRACE(control);
            const TransformerShown* shown = view.Result(control);
            ASSERT_NE(shown, nullptr);
            if (expected == "-") {
                EXPECT_TRUE(shown->text.empty());
                EXPECT_FALSE(shown->reason.empty());
            } else {
                EXPECT_EQ(shown->text, expected) << shown->reason;
            }
        }
    }
}

// The onsemi design of 19 V, 3 A at 65 kHz with Lp 600 uH: at 120 V the boundary with 85 % is
// 324 uH, so the current is continuous there with a peak of 1.98 A; at 375 V discontinuous.
TEST_F(WindowTest, TheOnsemiDesignIsContinuousAtLowLine) {
    // The numbers can be followed by hand. (19 + 0,7) V × 5 reflects 98,5 V, so the duty at 120 V
    // is 98,5 / 218,5 = 0,451. The boundary is (120 × 0,451)² × 0,85 / (2 × 59,1 W × 65 kHz) = 324
    // uH, below the 600 uH chosen. At 375 V the same steps give about 673 uH, above 600, hence the
    // discontinuous current.
    const TransformerView view = View(kOnsemi);
    EXPECT_EQ(Shown(view, T::modeUmin).text, "spojitý proud");
    EXPECT_EQ(Shown(view, T::LbUmin).text, "324");
    EXPECT_EQ(Shown(view, T::IpkUmin).text, "1,98");
    EXPECT_EQ(Shown(view, T::modeUmax).text, "nespojitý proud");
    EXPECT_EQ(Shown(view, T::wireSecondary).text, "5 × 0,63 mm"); // split by the skin depth
    EXPECT_TRUE(view.warnings.empty());
    // The bobbin is named because the initial width and height are still the ones it gives; the
    // picker test shows the other wording, after one of them was edited.
    EXPECT_EQ(view.windingSpace,
              "Prostor pro vinutí z kostry Bobbin E32/9 jádra E 32/16/9: bw 5,6 mm, hw 20,5 mm");
    // Empty for the initial material; a name such as 3F3 gives this line a text, as the picker
    // test checks.
    EXPECT_TRUE(view.materialLine.empty());
}

// ---- Where a figure cannot be computed

struct Unshown {
    const char* name;
    Texts texts;
    // Pointers to the table's own static entries, so a case names a result by T's member and the
    // control name is read from it.
    std::vector<std::pair<const TransformerResult*, std::string>> reasons;
    std::vector<const TransformerResult*> shown; // still shown
};

// The reason a figure gives when an input it needs holds no number: the input's label between two
// fixed texts, so each such field has its own reason.
std::string NotANumber(const TransformerInput& input) {
    return std::string(t::kNotANumberBefore) + std::string(input.label) +
           std::string(t::kNotANumberAfter);
}

// Each case spoils one input of the base design. The reasons show how far the fault reaches, and
// the shown list that it reaches no farther: without an auxiliary voltage Naux has no figure but
// Pcu has, while a negative auxiliary current takes Pcu away too.
TEST_F(WindowTest, AFigureThatCannotBeComputedSaysWhyAndTheOthersStay) {
    const std::string s = std::string();
    // The constants are string views, and std::string's constructor from a view is explicit, so
    // the braces of the table below would not convert them by themselves.
    const auto r = [](std::string_view reason) { return std::string(reason); };
    // Some of these texts are valid numbers that fail only later in the computation. An output of
    // -0,8 V stays below zero even with 0,7 V added, a TrBmax of 1e-305 makes the turns overflow,
    // and a TrMu of 100 makes the gap come out negative.
    const Unshown cases[] = {
        {"no output current",
         {{"SpinEdit5", "0"}},
         {{&T::Po, r(t::kOutputCurrent)},
          {&T::IpkUmin, r(t::kOutputCurrent)},
          {&T::Np, r(t::kOutputCurrent)},
          {&T::dT, r(t::kOutputCurrent)}},
         {&T::Ur, &T::skinDepth, &T::At, &T::dAuxiliary}},
        {"negative output current", {{"SpinEdit5", "-2"}}, {{&T::Pin, r(t::kOutputCurrent)}}, {}},
        {"no inductance",
         {{"SpinEdit11", "0"}},
         {{&T::modeUmin, r(t::kInductance)}, {&T::AL, r(t::kInductance)}},
         {&T::Po, &T::LbUmin, &T::LbUmax}},
        {"no frequency",
         {{"SpinEdit9", "0"}},
         {{&T::LbUmin, r(t::kFrequency)}, {&T::skinDepth, r(t::kFrequency)}},
         {&T::Pin}},
        {"negative frequency", {{"SpinEdit9", "-25"}}, {{&T::Pv, r(t::kFrequency)}}, {}},
        {"no efficiency",
         {{"TrEta", "0"}},
         {{&T::Pin, r(t::kEfficiency)}, {&T::allowed, r(t::kEfficiency)}},
         {&T::Po, &T::Ur}},
        {"no lowest voltage",
         {{"SpinEdit1", "0"}},
         {{&T::DUmin, r(t::kUmin)}, {&T::Np, r(t::kUmin)}},
         {&T::DUmax, &T::IpkUmax}},
        {"no ratio", {{"SpinEdit10", "0"}}, {{&T::Ur, r(t::kRatio)}}, {&T::Po}},
        {"no output voltage", {{"SpinEdit4", "-0,8"}}, {{&T::Po, r(t::kOutputVoltage)}}, {}},
        {"negative area", {{"TrAe", "-84"}}, {{&T::Np, r(t::kAe)}}, {&T::modeUmin, &T::R2}},
        {"area no number",
         {{"TrAe", "abc"}},
         {{&T::Np, NotANumber(T::Ae)}, {&T::Bpk, NotANumber(T::Ae)}},
         {&T::IpkUmin}},
        {"no auxiliary voltage",
         {{"SpinEdit6", "0"}},
         {{&T::Naux, r(t::kAuxVoltage)}, {&T::Raux, r(t::kAuxVoltage)}},
         {&T::fill, &T::Pcu, &T::dT}},
        {"negative auxiliary current",
         {{"TrIaux", "-5"}},
         {{&T::dAuxiliary, r(t::kAuxCurrent)}, {&T::Pcu, r(t::kAuxCurrent)}},
         {&T::Naux}},
        {"margin of -100 %", {{"TrMargin", "-100"}}, {{&T::R2, r(t::kMargin)}}, {&T::Np}},
        {"no current density",
         {{"TrJ", "0"}},
         {{&T::dPrimary, r(t::kCurrentDensity)}, {&T::wireSecondary, r(t::kCurrentDensity)}},
         {&T::skinDepth}},
        {"no winding width",
         {{"TrBw", "0"}},
         {{&T::fill, r(t::kWindingWidth)}, {&T::MLT, r(t::kWindingWidth)}},
         {&T::wirePrimary}},
        {"a core of no catalogue",
         {{"TrCore", "E 99/99"}},
         {{&T::MLT, r(t::kNoCoreBefore) + "E 99/99" + r(t::kNoCoreAfter)},
          {&T::At, r(t::kNoCoreBefore) + "E 99/99" + r(t::kNoCoreAfter)}},
         {&T::fill, &T::Pcore}},
        {"negative k", {{"TrK", "-1"}}, {{&T::Pv, r(t::kSteinmetzK)}}, {&T::Rp}},
        {"no permeability", {{"TrMu", "0"}}, {{&T::gap, r(t::kMu)}}, {&T::AL}},
        {"no gap", {{"TrMu", "100"}}, {{&T::gap, r(t::kNoGap)}}, {&T::AL}},
        {"an overflow", {{"TrBmax", "1e-305"}}, {{&T::Np, r(t::kOverflow)}}, {&T::modeUmin}},
        {"no volume", {{"TrVe", "0"}}, {{&T::Pcore, r(t::kVe)}}, {&T::Pv}},
    };
    for (const Unshown& c : cases) {
        SCOPED_TRACE(c.name);
        const TransformerView view = View(With(kOnsemi, c.texts));
        for (const auto& [result, reason] : c.reasons) {
            SCOPED_TRACE(result->control);
            EXPECT_EQ(Shown(view, *result).text, s);
            EXPECT_EQ(Shown(view, *result).reason, reason);
        }
        // Only the presence of a text is checked here; the values themselves are the reference
        // designs' concern.
        for (const TransformerResult* result : c.shown) {
            SCOPED_TRACE(result->control);
            EXPECT_FALSE(Shown(view, *result).text.empty()) << Shown(view, *result).reason;
        }
    }
}

TEST_F(WindowTest, ATextThatIsNoNumberIsAnErrorOfItsField) {
    // Three different outcomes in one view: a text that is no number, a well-formed number beyond
    // a double's range of about 1.8e308, and an empty text, which is no error. Hence two errors
    // for three fields.
    TransformerView view = View({{"TrAe", "abc"}, {"TrJ", "1e400"}, {"TrEta", ""}});
    ASSERT_EQ(view.inputErrors.size(), 2u);
    EXPECT_EQ(view.inputErrors[0].control, "TrAe");
    EXPECT_EQ(view.inputErrors[0].message, "'abc' is not a valid floating point value");
    EXPECT_EQ(view.inputErrors[1].control, "TrJ");
    EXPECT_EQ(view.inputErrors[1].message, "Floating point overflow");
    // An empty text counts as 0, as on the pages, and the form writes "0" into it.
    EXPECT_EQ(view.emptyInputs, std::vector<std::string_view>{"TrEta"});
    // The empty efficiency took part as 0, so the input power fails for its value and not for its
    // text.
    EXPECT_EQ(Shown(view, T::Pin).reason, t::kEfficiency);
    // Under the decimal point, "2,5" is no number.
    view = View({{"TrJ", "2,5"}}, {U'.', U','});
    // Exactly one error, because View takes the window's initial texts under the same separators
    // and they still read as numbers.
    ASSERT_EQ(view.inputErrors.size(), 1u);
    EXPECT_EQ(view.inputErrors[0].message, "'2,5' is not a valid floating point value");
}

// The view then holds no results at all, not results with reasons, so code that indexes results
// has to look at pageThreeError first.
TEST_F(WindowTest, APageThreeThatIsNoNumberLeavesTheWindowAsItWas) {
    const TransformerView view = View({{"SpinEdit5", "abc"}});
    EXPECT_TRUE(view.pageThreeError);
    EXPECT_EQ(view.statusLine, t::kPageThreeError);
    EXPECT_TRUE(view.results.empty());
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_FALSE(DrawPeriod(view, TransformerVoltage::Lowest, kComma).drawn);
}

// What must never happen, over random designs (zeros, negatives, extremes, texts that are no
// number, unknown cores and materials): an exception out of the window, a result with neither a
// text nor a reason or with both, a result out of the table's order, a fault flag left set, a
// warning beside a field that no check names, a drawing outside its frame.
TEST_F(WindowTest, NoDesignMakesTheWindowFail) {
    // The seed is fixed, so the design number in the trace is enough to meet a failing design
    // again.
    test::TransformerDesigns designs(20261217);
    const auto checked = TransformerCheckedFields();
    for (int i = 0; i < 3000; ++i) {
        const auto texts = designs.Next();
        SCOPED_TRACE(i);
        TransformerView view;
        // The view is declared before the macro so that it outlives the macro's own block. Since
        // View absorbs the cycle's exceptions, one that arrives here comes from reading page 3,
        // from the window, or from a text given to an unknown control.
        ASSERT_NO_THROW(view = View(Texts(texts.begin(), texts.end())));
        // Stands before the skip below, so a design whose page 3 cannot be read has to leave the
        // flags clear as well.
        EXPECT_FALSE(FaultFlagged());
        if (view.pageThreeError) continue;
        ASSERT_EQ(view.results.size(), T::results.size());
        for (std::size_t r = 0; r < T::results.size(); ++r) {
            EXPECT_EQ(view.results[r].control, T::results[r].control);
            // Two truth values that must differ: exactly one of text and reason is empty.
            EXPECT_NE(view.results[r].text.empty(), view.results[r].reason.empty())
                << view.results[r].control;
        }
        for (const DesignWarning& w : view.warnings)
            EXPECT_NE(std::find(checked.begin(), checked.end(), w.control), checked.end());
        for (const TransformerVoltage at :
             {TransformerVoltage::Lowest, TransformerVoltage::Highest}) {
            // Drawn even where the current has no figures: the description must then still say
            // something, and there may be no lines to check.
            const PeriodDrawing d = DrawPeriod(view, at, kComma);
            EXPECT_FALSE(d.description.empty());
            for (const DrawingLine& line : d.lines)
                for (const DrawingPoint& p : line.points) {
                    // Written as comparisons that must hold, so a coordinate that is not a number
                    // fails too.
                    EXPECT_TRUE(p.x >= 0 && p.x <= PeriodDrawing::kWidth) << p.x;
                    EXPECT_TRUE(p.y >= 0 && p.y <= PeriodDrawing::kHeight) << p.y;
                }
        }
    }
}

// ---- Warnings

TEST_F(WindowTest, WarnsWhereTheDesignWillNotWork) {
    struct Case {
        const char* name;
        Texts texts;
        std::vector<std::string> warned;
    };
    // The base design warns of nothing, so each warning listed comes from the case's own change.
    // With a ratio of 7 the reflected voltage is 19,7 × 7 = 137,9 V and the duty at 120 V is 137,9
    // / 257,9 = 0,53, above a half. At 85 % the allowed loss is 59,1 / 0,85 - 59,1 = 10,4 W, so a
    // core loss of 7 W passes half of it and one of 3 W does not.
    const Case cases[] = {
        {"onsemi", {}, {}},
        {"duty above a half in continuous conduction", {{"SpinEdit10", "7"}}, {"TrDUmin"}},
        // Few turns on a large core: a long gap and a high loss too.
        {"saturation above Bsat",
         {{"TrBmax", "3000"}, {"TrCore", "E 65/32/27"}},
         {"TrBpk", "TrGap", "TrPtotal", "TrDeltaT"}},
        {"no gap", {{"TrMu", "100"}}, {"TrGap"}},
        {"gap above le/10", {{"TrCore", "E 13/7/4"}, {"TrLe", "3"}}, {"TrGap", "TrDeltaT"}},
        {"overfull window",
         {{"TrCore", "E 20/10/6"},
          {"TrAe", "32"},
          {"TrLe", "46,4"},
          {"TrBw", "3,4"},
          {"TrHw", "12,6"}},
         {"TrFill"}},
        {"hard to wind", {{"TrBw", "3,3"}}, {"TrFill"}},
        {"current limit below the peak", {{"TrMargin", "-5"}}, {"TrLimitLow"}},
        {"above the fit", {{"SpinEdit9", "130"}}, {"TrPcore"}},
        {"the transformer takes most of the losses", {{"TrEta", "99"}}, {"TrPtotal"}},
        // Core loss of 3 W and 7 W: above 40 K, and above 60 K and half of what 85 % allows.
        {"warm", {{"TrK", "650"}}, {"TrDeltaT"}},
        {"hot", {{"TrK", "1500"}}, {"TrPtotal", "TrDeltaT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransformerView view = View(With(kOnsemi, c.texts));
        EXPECT_EQ(Warned(view), c.warned);
        for (const DesignWarning& w : view.warnings) EXPECT_FALSE(w.message.empty());
    }
}

TEST_F(WindowTest, WarningsNameTheirFiguresInTheUsersSeparators) {
    const auto message = [&](const Texts& texts, const TransformerResult& field) {
        // The loop binds to a member of the temporary view, which keeps the whole view alive until
        // the loop ends.
        for (const DesignWarning& w : View(With(kOnsemi, texts)).warnings)
            if (w.control == field.control) return w.message;
        // A warning that is absent gives a text no message equals, so the comparison fails and
        // prints it.
        return std::string("none");
    };
    // A margin of -5 % puts the lowest limit at 95 % of the peak: 1,98 A × 0,95 = 1,88 A.
    EXPECT_EQ(message({{"TrMargin", "-5"}}, T::limitLow),
              "Nejnižší proudová mez 0,9 V / R2 = 1,88 A je pod špičkovým proudem primáru 1,98 A: "
              "UC3842 omezí výstup dřív, než měnič dodá plný výkon");
    EXPECT_EQ(message({{"SpinEdit9", "130"}}, T::Pcore),
              "Frekvence 130 kHz je nad 100 kHz, do které je proložen ztrátový zákon materiálu "
              "N87: ztráty v jádře jsou jen hrubý odhad");
    EXPECT_EQ(message({{"TrBw", "3,3"}}, T::fill),
              "Plnění okna 74 % je nad 70 %: vinutí půjde navinout jen obtížně");
    // Only the beginning is compared: the minus sign and the zero show that the gap comes out
    // slightly below zero, whatever its further digits.
    EXPECT_TRUE(message({{"TrMu", "100"}}, T::gap).starts_with("Vzduchová mezera vychází -0,"));
}

// ---- Pickers

TEST_F(WindowTest, ThePickersFillAsPageTwosPickerAndTheTablesGive) {
    const ECore& e32 = *FindECore("E 32/16/9");
    const std::vector<TransformerFill> fills = TransformerCoreFills(e32, kComma);
    // Asserted, not expected, because the fixed positions 3 and 4 are read below.
    ASSERT_EQ(fills.size(), 5u);
    // Ae and le as page 2's picker fills them.
    for (const CoreFill& page2 : CoreFills(1, e32, kComma)) {
        // The two pages name the same quantities by different controls: SpinEdit12 on page 2 is
        // TrAe here, and its other fill is TrLe.
        const std::string_view mine = page2.control == "SpinEdit12" ? "TrAe" : "TrLe";
        EXPECT_EQ(std::find_if(fills.begin(), fills.end(),
                               [&](const TransformerFill& f) { return f.control == mine; })
                      ->text,
                  page2.text);
    }
    EXPECT_EQ(fills[3].text, "5,6"); // the bobbin's
    EXPECT_EQ(fills[4].text, "20,5");
    // Derived from the window: (E - F)/2 - 2 mm and 2D - 2 mm.
    const ECore& e30 = *FindECore("E 30/15/7");
    // This core has no bobbin, so its space comes from the core's dimensions. They are whole
    // numbers of 0.0001 mm, 20000 being the 2 mm taken off or added, which lets the test compare
    // them exactly.
    const WindingSpace space = WindingSpaceOf(e30);
    EXPECT_EQ(space.bobbin, nullptr);
    EXPECT_EQ(space.width.units, (e30.E.units - e30.F.units) / 2 - 20000);
    EXPECT_EQ(space.height.units, 2 * e30.D.units - 20000);
    EXPECT_EQ(space.columnWidth.units, e30.F.units + 20000);
    EXPECT_TRUE(View({{"TrCore", "E 30/15/7"}})
                    .windingSpace.starts_with("Jádro E 30/15/7 nemá v katalogu kostru: prostor"));
    const std::vector<TransformerFill> n87 = TransformerMaterialFills(*FindFerrite("N87"), kComma);
    Texts got;
    for (const TransformerFill& f : n87) got.emplace_back(f.control, f.text);
    // Compared as a whole list, so the order of the fills counts as well as their texts.
    EXPECT_EQ(got, (Texts{{"TrMu", "2200"},
                          {"TrBsat", "390"},
                          {"TrK", "30,202"},
                          {"TrAlpha", "1,189"},
                          {"TrBeta", "2,6264"}}));
    // A field edited after the pick: the window says so.
    EXPECT_NE(View({{"TrBw", "5"}}).windingSpace.find("zadána ručně"), std::string::npos);
    EXPECT_FALSE(View({{"TrMaterial", "3F3"}}).materialLine.empty());
}

TEST_F(WindowTest, InitialTextsReadAsNumbersUnderAnySeparators) {
    // The last pair has a decimal separator outside ASCII, two bytes long in UTF-8, so code that
    // handles a separator as a single byte fails on it.
    for (const TNumberSettings& settings :
         {TNumberSettings{U',', U' '}, TNumberSettings{U'.', U','},
          TNumberSettings{U'\u066B', U'.'}}) {
        const TransformerTexts texts = InitialTransformerTexts(settings);
        for (std::size_t i = 0; i < T::inputs.size(); ++i) {
            SCOPED_TRACE(T::inputs[i].control);
            EXPECT_FALSE(texts[i].empty());
            // The pickers hold names of cores and materials, which are not meant to parse.
            if (T::inputs[i].kind == TransformerInputKind::Number) {
                EXPECT_NO_THROW(ParseFieldNumber(texts[i], settings));
            }
        }
        const TransformerView view = View({}, settings);
        EXPECT_TRUE(view.inputErrors.empty());
    }
    EXPECT_EQ(InitialTransformerTexts(kComma)[1], "E 32/16/9");
    EXPECT_EQ(TransformerInitialText(T::k, {U'.', U','}), "30.202");
}

// ---- The drawing

TEST_F(WindowTest, ThePeriodIsDrawnAsOneDescriptionWithItsReading) {
    // The period of 15,38 µs is 1 / 65 kHz, and the peak and the mode are the ones the figures of
    // the same view give.
    const TransformerView view = View(kOnsemi);
    const PeriodDrawing low = DrawPeriod(view, TransformerVoltage::Lowest, kComma);
    ASSERT_TRUE(low.drawn);
    EXPECT_TRUE(low.description.starts_with(
        "Jedna perioda 15,38 µs při Umin 120 V, spojitý proud: špičkový proud primáru 1,98 A při "
        "střídě 0,451"));
    // Gives a copy of the first line of that kind; the drawing has to contain one, so it is used
    // only on drawings asserted as drawn.
    const auto line = [](const PeriodDrawing& d, DrawingLine::Kind kind) {
        return *std::find_if(d.lines.begin(), d.lines.end(),
                             [&](const DrawingLine& l) { return l.kind == kind; });
    };
    // The primary current from Imin up to Ipk, then nothing to the period's end.
    const DrawingLine primary = line(low, DrawingLine::Kind::Primary);
    // The points run from the axis up to Imin, along the slope to Ipk, back down to the axis and
    // along it to the end. y grows downwards, so a greater y means a smaller current.
    ASSERT_EQ(primary.points.size(), 5u);
    EXPECT_GT(primary.points[0].y, primary.points[1].y); // a step up to Imin
    EXPECT_GT(primary.points[1].y, primary.points[2].y); // rising to Ipk
    EXPECT_EQ(primary.points[3].y, primary.points[0].y);
    // The period ends 20 units before the right edge of the frame.
    EXPECT_DOUBLE_EQ(primary.points[4].x, PeriodDrawing::kWidth - 20);
    // Labelled axes in their units.
    std::vector<std::string> captions;
    for (const DrawingLabel& l : low.labels)
        if (l.caption) captions.push_back(l.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"Jedna perioda při Umin 120 V, spojitý proud",
                                                  "Proud primáru Ip [A]", "Proud sekundáru Is [A]",
                                                  "Indukce B [mT]", "čas t [µs]"}));
    const PeriodDrawing high = DrawPeriod(view, TransformerVoltage::Highest, kComma);
    ASSERT_TRUE(high.drawn);
    EXPECT_NE(high.description.find("nespojitý proud"), std::string::npos);
    EXPECT_NE(high.description.find("začíná od nuly"), std::string::npos);
    // The flux back at zero before the period ends, where the secondary current stops.
    const DrawingLine flux = line(high, DrawingLine::Kind::Flux);
    EXPECT_EQ(flux.points[2].y, flux.points[3].y);
    EXPECT_LT(flux.points[2].x, flux.points[3].x);
    // The drawing depends on the same figures as the results, so it gives the same reason when the
    // inductance is 0.
    const PeriodDrawing none =
        DrawPeriod(View(With(kOnsemi, {{"SpinEdit11", "0"}})), TransformerVoltage::Lowest, kComma);
    EXPECT_FALSE(none.drawn);
    EXPECT_EQ(none.description, "Průběh nelze nakreslit: " + std::string(t::kInductance));
}

// ---- The arithmetic of the figures

TEST(TransformerArithmeticTest, PowerByExactOperationsIsCloseAndExactWhereItCanBe) {
    // No fixture here: Power works on numbers and not on texts, so the arithmetic settings are all
    // this test has to set.
    SetArithmeticSettings();
    const auto power = [](long double x, double y) {
        return static_cast<long double>(Power(Extended(x), y).Value());
    };
    const std::pair<long double, double> cases[] = {
        {65000, 1.189}, {0.0835, 2.6264}, {20.3, 0.833}, {1e-5L, 2.5}, {3e7L, 1.4217},
        {0.5, -1.75},   {7, 0.1},         {1e300L, 0.5}, {2, 40.5},    {123.456L, 1e-10}};
    for (const auto& [x, y] : cases) {
        SCOPED_TRACE(static_cast<double>(x));
        SCOPED_TRACE(y);
        const long double expected = std::pow(x, static_cast<long double>(y));
        const long double ratio = power(x, y) / expected;
        // 1e-17 is about 92 steps of a 64-bit significand near 1 (2^-63 each). The allowance grows
        // with the exponent: 1,189 × 40 gives about 4,8e-16, while an exponent of 1e-10 gets the
        // bare 1e-17.
        EXPECT_LE(std::fabs(ratio - 1), 1e-17L * std::max(1.0, std::fabs(y) * 40)) << ratio - 1;
    }
    // These have exact answers that a root, a product or a reciprocal reaches without rounding, so
    // equality is asked for and not closeness.
    EXPECT_EQ(power(4, 0.5), 2);
    EXPECT_EQ(power(3, 2), 9);
    EXPECT_EQ(power(2, -1), 0.5);
    EXPECT_EQ(power(1, 2.6264), 1);
    EXPECT_EQ(power(0, 2.6264), 0);
    EXPECT_EQ(power(0, 1e-300), 0); // beyond the significand's reach of square roots
    // 2^-64 is the distance from 1 to the next extended value below it, so the result may be 1 or
    // that neighbour.
    EXPECT_LE(std::fabs(power(1e-300L, 1e-300) - 1), 0x1p-64L); // the roots stop below 1
    EXPECT_EQ(power(12.5, 0), 1);
    EXPECT_EQ(power(12.5, 1), 12.5L);
    // Each fault has its own exception type: zero to a negative power divides by zero, a negative
    // base has no real square root, and 10 to the 100000th is beyond the extended range of about
    // 1e4932.
    EXPECT_THROW(Power(Extended(0.0L), -1.5), EZeroDivide);
    EXPECT_THROW(Power(Extended(-2.0L), 0.5), EInvalidOp);
    EXPECT_THROW(Power(Extended(10.0L), 1e5), EOverflow);
}

// The figures written once: checked after every operation they give the same bits as unchecked.
TEST_F(WindowTest, CheckedAndUncheckedArithmeticGiveTheSameFigures) {
    TransformerInputs in;
    // The base design's numbers in the order of page 3's inputs, which is not the order of the
    // control names: 65, 600, 5 and 15.8 belong to SpinEdit9, 11, 10 and 6. SpinEdit8's 700 stands
    // here as 0.7.
    in.page3 = {120, 375, 320, 19, 3, 65, 600, 5, 15.8, 0.7};
    const TransformerTexts texts = InitialTransformerTexts(kComma);
    // Must list its members in the order of the table's Number inputs, one for each. The loop
    // below advances only on those and checks no bound, so a numeric input added to the table
    // needs its entry here.
    Quantity* own[] = {&in.eta,  &in.Ae, &in.le, &in.Ve,   &in.bw, &in.hw,    &in.Bmax, &in.J,
                       &in.Iaux, &in.m,  &in.mu, &in.Bsat, &in.k,  &in.alpha, &in.beta};
    std::size_t next = 0;
    for (std::size_t i = 0; i < T::inputs.size(); ++i)
        if (T::inputs[i].kind == TransformerInputKind::Number)
            *own[next++] = Quantity::Of(StoreDouble(ParseFieldNumber(texts[i], kComma)));
    // No numeric text fills these, so the loop above leaves them out and they are given directly.
    in.cw = in.cd = Quantity::Of(9.8);
    in.A = Quantity::Of(32);
    in.B = Quantity::Of(16);
    in.C = Quantity::Of(9.5);
    const TransformerFigures a = ComputeTransformerFigures<UncheckedExtended>(in);
    const TransformerFigures b = ComputeTransformerFigures<Extended>(in);
    const std::pair<const Quantity*, const Quantity*> figures[] = {
        {&a.atUmin.Ipk, &b.atUmin.Ipk},
        {&a.gap, &b.gap},
        {&a.Pv, &b.Pv},
        {&a.primary.R, &b.primary.R},
        {&a.dT, &b.dT},
        {&a.fill, &b.fill},
        {&a.atUmax.Isrms, &b.atUmax.Isrms},
        {&a.etaTransformer, &b.etaTransformer}};
    for (const auto& [x, y] : figures) {
        // Asserted first, because comparing the values means something only where a figure was
        // computed.
        ASSERT_TRUE(x->Holds());
        // An exact comparison without tolerance, so a difference in the last bit fails.
        EXPECT_EQ(x->value, y->value);
    }
}

} // namespace
} // namespace uc3842
