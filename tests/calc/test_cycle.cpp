// The recalculation cycle over an in-memory window: results of the three pages, and where an error
// leaves the fields.
#include "calc/PageTables.h"
#include "calc/cycle.h"
#include "calc/pages.h"
#include "numtext/numtext.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"
#include "support/SharedCases.h"

#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

namespace uc3842 {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Starts each test from a decimal point and comma grouping, so the expected texts read "3,380" and
// "0.50". Tests that need other separators assign NumberSettings before they run the cycle.
class CycleTest : public test::NumberSettingsTest {
protected:
    CycleTest() : NumberSettingsTest({U'.', U','}) {}

    // Lays the given texts over the store's default texts. at() throws on a control name the store
    // doesn't hold, so a misspelt name fails instead of adding a field that the cycle ignores.
    // When a control is listed twice, the later text wins, which is what lets Plus override an
    // entry of Core42.
    static MapFieldStore With(const Texts& inputs) {
        MapFieldStore store;
        for (const auto& [control, text] : inputs) store.texts.at(control) = text;
        return store;
    }

    // Compares just the listed controls. A result that a case leaves out isn't checked, so a
    // change to it can go unseen here.
    static void ExpectTexts(const MapFieldStore& store, const Texts& expected) {
        for (const auto& [control, text] : expected)
            EXPECT_EQ(store.Text(control), text) << control;
    }
};

TEST_F(CycleTest, FormDefaultsGiveEveryResult) {
    // U'\0' as the second setting turns grouping off: 3380 is shown as "3380", not "3,380".
    NumberSettings = {U'.', U'\0'};
    MapFieldStore store;
    RunCycle(store, NumberSettings);
    const Texts results = test::DefaultResults();
    ExpectTexts(store, results);
    // The whole write log must equal ResultFields, so this checks the order, that no result is
    // written twice, and that no input field is written when none is empty.
    EXPECT_EQ(store.written, ResultFields);
    // The shared cases name every result, in the order the cycle writes them.
    std::vector<std::string> named;
    for (const auto& [control, text] : results) named.push_back(control);
    EXPECT_EQ(named, ResultFields);
}

TEST_F(CycleTest, InputVoltageU1ChangesNoResult) {
    NumberSettings = {U'.', U'\0'};
    // The control name is looked up from the table member at compile time, so the test keeps to
    // the table if the control changes.
    constexpr std::string_view U1 = ControlOf<FlybackTable>(&FlybackTable::Inputs::U1);
    MapFieldStore store = With({{std::string(U1), "100"}});
    RunCycle(store, NumberSettings);
    ExpectTexts(store, test::DefaultResults());
}

TEST_F(CycleTest, FaultFlagsLeftByEarlierCodeChangeNothing) {
    // Floating point exception flags are sticky: they stay set until something clears them. The
    // two divisions must therefore come before RunCycle, which would end with an error here if it
    // took flags it inherited for faults of its own.
    MapFieldStore store;
    (void)(UncheckedExtended(0.0L) / UncheckedExtended(0.0L)); // invalid and
    (void)(UncheckedExtended(1.0L) / UncheckedExtended(0.0L)); // zero-divide flags pending
    NumberSettings = {U'.', U'\0'};
    RunCycle(store, NumberSettings);
    ExpectTexts(store, test::DefaultResults());
}

TEST_F(CycleTest, ResultsFollowTheUsersSeparators) {
    NumberSettings = {U',', U' '};
    // The volume itself is typed with a decimal comma, so reading is tested along with showing. It
    // stays valid for the second run below, which changes only the grouping and must rewrite "3
    // 380" as "3380".
    MapFieldStore store = With({{"Edit8", "7640,0"}});
    RunCycle(store, NumberSettings);
    ExpectTexts(store, {{"Edit9", "59,6"}, {"Edit15", "3 380"}, {"Edit18", "761,0"}});
    NumberSettings = {U',', U'\0'};
    RunCycle(store, NumberSettings);
    ExpectTexts(store, {{"Edit15", "3380"}, {"Edit21", "2,28"}});
}

TEST_F(CycleTest, SecondCycleWritesNothingNew) {
    MapFieldStore store;
    RunCycle(store, NumberSettings);
    // Empties the write log, so that it holds the second cycle's writes alone. The texts stay in
    // place, and since the inputs haven't changed, the log must stay empty.
    store.written.clear();
    RunCycle(store, NumberSettings);
    EXPECT_TRUE(store.written.empty());
}

// Names each case of a table after its `name`.
struct ByName {
    // A template because both PageCase and ErrorCase tables use it. GoogleTest needs these names
    // to be unique within a suite and made of letters and digits, so a case name can't hold spaces
    // or dashes.
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};

struct PageCase {
    const char* name;
    // Changes to the default texts; fields not named here keep their defaults.
    Texts inputs;
    // The result texts to compare, often just those that the case is about.
    Texts expected;
};

class PageTest : public CycleTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, Results) {
    MapFieldStore store = With(GetParam().inputs);
    RunCycle(store, NumberSettings);
    ExpectTexts(store, GetParam().expected);
}

// A core given by its dimensions. The "0" in Edit8 is what selects them: the choice goes by the
// text, not the number, so "00", "-0" and "0.0" select the volume path and give a power of 0.0.
const Texts Core42 = {{"Edit1", "42"}, {"Edit2", "21"}, {"Edit3", "15"},
                      {"Edit4", "15"}, {"Edit5", "9"},  {"Edit8", "0"}};

// Takes the base by value, so the shared Core42 isn't changed. The additions go to the end, where
// With lets them override.
Texts Plus(Texts base, const Texts& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The frequency cases sit on both sides of the zero of the factor 2 ln(f + 14) − 6, near 6.09 kHz.
// At 6 it is 2 ln 20 − 6 = −0.01, so the power is negative and the dimensions path shows its
// message; at 7 it is 2 ln 21 − 6 = 0.09, which gives 11.7. The volume path shows a negative power
// as a number instead: at 0 kHz the factor is 2 ln 14 − 6 = −0.72, hence "-32.4". A power of
// exactly zero isn't negative and shows "0.0".
INSTANTIATE_TEST_SUITE_P(
    TransformerPower, PageTest,
    ::testing::Values(
        PageCase{
            "EmptyVolumeSelectsDimensions", {{"Edit8", ""}}, {{"Edit8", "0"}, {"Edit9", "0.0"}}},
        PageCase{"Dimensions", Core42, {{"Edit9", "174.9"}}},
        PageCase{
            "VolumeWinsOverDimensions", Plus(Core42, {{"Edit8", "7640"}}), {{"Edit9", "59.6"}}},
        PageCase{"NegativePowerIsBadDimensions",
                 {{"Edit1", "20"},
                  {"Edit2", "10"},
                  {"Edit3", "10"},
                  {"Edit4", "15"},
                  {"Edit5", "30"},
                  {"Edit8", "0"}},
                 {{"Edit9", "Špatné rozměry"}}},
        PageCase{"DoubleZeroSelectsVolume",
                 {{"Edit1", "20"},
                  {"Edit2", "10"},
                  {"Edit3", "10"},
                  {"Edit4", "15"},
                  {"Edit5", "30"},
                  {"Edit8", "00"}},
                 {{"Edit9", "0.0"}}},
        PageCase{"OtherZeroTextsSelectVolume", Plus(Core42, {{"Edit8", "-0"}}), {{"Edit9", "0.0"}}},
        PageCase{
            "ZeroWithDecimalsSelectsVolume", Plus(Core42, {{"Edit8", "0.0"}}), {{"Edit9", "0.0"}}},
        PageCase{"ZeroPowerIsNotNegative",
                 {{"Edit1", "10"},
                  {"Edit2", "10"},
                  {"Edit3", "5"},
                  {"Edit4", "10"},
                  {"Edit5", "10"},
                  {"Edit8", "0"}},
                 {{"Edit9", "0.0"}}},
        PageCase{"Frequency5", Plus(Core42, {{"Edit7", "5"}}), {{"Edit9", "Špatné rozměry"}}},
        PageCase{"Frequency6", Plus(Core42, {{"Edit7", "6"}}), {{"Edit9", "Špatné rozměry"}}},
        PageCase{"Frequency7", Plus(Core42, {{"Edit7", "7"}}), {{"Edit9", "11.7"}}},
        PageCase{"VolumeAtFrequency0", {{"Edit7", "0"}}, {{"Edit9", "-32.4"}}},
        PageCase{"VolumeAtFrequency100", {{"Edit7", "100"}}, {{"Edit9", "156.1"}}}),
    ByName());

// With Edit12 at 0, Edit14 becomes a huge finite number instead of ending the cycle with a
// zero-divide error, while with all inputs at 0 it is "0.00". Edit10 follows the frequency in
// SpinEdit7, from "0.50" at 0 to "0.08" at 100, so a negative Edit13 turns the sign of the other
// three results and leaves Edit10 at "0.19".
INSTANTIATE_TEST_SUITE_P(
    CoreFlux, PageTest,
    ::testing::Values(
        PageCase{"Frequency0",
                 {{"SpinEdit7", "0"}},
                 {{"Edit14", "2.37"}, {"Edit10", "0.50"}, {"Edit18", "761.0"}, {"Edit24", "0.0"}}},
        PageCase{"Frequency100", {{"SpinEdit7", "100"}}, {{"Edit10", "0.08"}, {"Edit24", "213.5"}}},
        PageCase{"AllZero",
                 {{"Edit6", "0"},
                  {"Edit11", "0"},
                  {"Edit12", "0"},
                  {"Edit13", "0"},
                  {"SpinEdit7", "0"},
                  {"SpinEdit12", "0"}},
                 {{"Edit14", "0.00"}, {"Edit10", "0.50"}, {"Edit18", "0.0"}, {"Edit24", "0.0"}}},
        PageCase{"NoTurns",
                 {{"Edit12", "0"}},
                 {{"Edit14", "2,132,000,000,000,000.00"}, {"Edit18", "0.0"}, {"Edit24", "0.0"}}},
        PageCase{
            "NegativePermeability",
            {{"Edit13", "-150"}},
            {{"Edit14", "-2.37"}, {"Edit10", "0.19"}, {"Edit18", "-761.0"}, {"Edit24", "-53.4"}}}),
    ByName());

// Zero inputs must not end the cycle. With SpinEdit5 or SpinEdit9 at 0, Edit15 shows the finite
// "620,000,000,000", and with SpinEdit10 at 0, Edit19 is large enough to switch to scientific
// notation, "3.5E19". The two tiny currents lie on either side of the limit of Edit22: 4e-11 still
// shows "97,924.50", while 3e-11 shows "0.00" rather than a larger number.
INSTANTIATE_TEST_SUITE_P(
    Flyback, PageTest,
    ::testing::Values(
        PageCase{"NoDiodeDrop",
                 {{"SpinEdit8", "0"}},
                 {{"Edit15", "3,327"},
                  {"Edit16", "12.50"},
                  {"Edit17", "1.00"},
                  {"Edit21", "2.25"},
                  {"Edit20", "11.23"},
                  {"Edit19", "94"},
                  {"Edit23", "470"},
                  {"Edit22", "0.45"}}},
        PageCase{"NoOutputCurrent",
                 {{"SpinEdit5", "0"}},
                 {{"Edit15", "620,000,000,000"},
                  {"Edit16", "12.10"},
                  {"Edit17", "1.00"},
                  {"Edit21", "0.00"},
                  {"Edit20", "0.00"},
                  {"Edit19", "94"},
                  {"Edit23", "474"},
                  {"Edit22", "0.00"}}},
        PageCase{"R2JustWithinLimit", {{"SpinEdit5", "4e-11"}}, {{"Edit22", "97,924.50"}}},
        PageCase{"R2AboveLimitShowsZero", {{"SpinEdit5", "3e-11"}}, {{"Edit22", "0.00"}}},
        PageCase{"NoTurnsRatio",
                 {{"SpinEdit10", "0"}},
                 {{"Edit15", "0"}, {"Edit20", "0.00"}, {"Edit23", "350"}, {"Edit19", "3.5E19"}}},
        PageCase{"NoHighestInputVoltage",
                 {{"SpinEdit2", "0"}},
                 {{"Edit15", "0"}, {"Edit19", "24"}, {"Edit23", "124"}}},
        PageCase{"NoPrimaryInductance",
                 {{"SpinEdit11", "0"}},
                 {{"Edit21", "1,991.98"}, {"Edit20", "9,959.92"}, {"Edit22", "0.00"}}},
        PageCase{"NoFrequency",
                 {{"SpinEdit9", "0"}},
                 {{"Edit15", "620,000,000,000"},
                  {"Edit21", "1,141,729,499.60"},
                  {"Edit20", "5,708,647,498.02"},
                  {"Edit22", "0.00"}}},
        PageCase{"AllZero",
                 {{"SpinEdit1", "0"},
                  {"SpinEdit2", "0"},
                  {"SpinEdit3", "0"},
                  {"SpinEdit4", "0"},
                  {"SpinEdit5", "0"},
                  {"SpinEdit6", "0"},
                  {"SpinEdit8", "0"},
                  {"SpinEdit9", "0"},
                  {"SpinEdit10", "0"},
                  {"SpinEdit11", "0"}},
                 {{"Edit15", "0"},
                  {"Edit16", "0.00"},
                  {"Edit17", "0.00"},
                  {"Edit21", "0.00"},
                  {"Edit20", "0.00"},
                  {"Edit19", "0"},
                  {"Edit23", "0"},
                  {"Edit22", "0.00"}}}),
    ByName());

TEST_F(CycleTest, NoLengthBeyondTheInductanceShowsScientific) {
    MapFieldStore store = With({{"Edit11", "0"}});
    RunCycle(store, NumberSettings);
    EXPECT_EQ(store.Text("Edit14"), "0.00");
    // Only the leading digits and the exponent are compared; the digits between them are left
    // open.
    EXPECT_EQ(store.Text("Edit18").substr(0, 6), "6.2398");
    EXPECT_TRUE(store.Text("Edit18").ends_with("E22")) << store.Text("Edit18");
    EXPECT_EQ(store.Text("Edit24"), "0.0");
}

// Where an error ends the cycle: which results it wrote, and which empty input fields it filled.
// An error: its kind and its message.
struct Error {
    // A pointer to an instance of Is, since a table entry can't hold a type itself.
    bool (*isKind)(const Exception&);
    std::string message;
};
// Also true for classes derived from E, so it is the message check beside it that pins the error
// down further.
template <class E> bool Is(const Exception& e) {
    return dynamic_cast<const E*>(&e) != nullptr;
}
// The message quotes the text exactly as typed, blanks included.
Error NotANumber(const std::string& text) {
    return {Is<EConvertError>, "'" + text + "' is not a valid floating point value"};
}
const Error kOverflow{Is<EOverflow>, "Floating point overflow"};
const Error kZeroDivide{Is<EZeroDivide>, "Floating point division by zero"};
const Error kInvalidOp{Is<EInvalidOp>, "Invalid floating point operation"};

struct ErrorCase {
    const char* name;
    Texts inputs;
    Error error;
    size_t resultsWritten; // a prefix of ResultFields
    // Counts the page that fails too, because a page fills its empty fields before it parses them:
    // a parse error on page 1 goes with 0 results and 1 page.
    int pagesDefaulted;    // pages whose empty fields got "0"
    Texts shown = {};      // texts that the cycle wrote before the error
};

class CycleErrorTest : public CycleTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CycleErrorTest, EndsTheCycleWhereItArises) {
    const ErrorCase& c = GetParam();
    // One emptied input field on each page shows how far the defaulting got.
    const char* emptied[] = {"Edit1", "Edit11", "SpinEdit6"};
    // The case's inputs go in first and the emptied fields after them, so a case must not set
    // Edit1, Edit11 or SpinEdit6: its text would be lost.
    MapFieldStore store = With(c.inputs);
    for (const auto& r : ResultFields) store.texts[r] = "old";
    for (const char* e : emptied) store.texts[e] = "";

    try {
        RunCycle(store, NumberSettings);
        // FAIL returns from the test at once, as the checks below have no meaning without the
        // error.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), c.error.message);
        EXPECT_TRUE(c.error.isKind(e)) << typeid(e).name();
    }
    ExpectTexts(store, c.shown);
    // Compares two truth values, so it fails both for a result missing before the error and for
    // one written after it.
    for (size_t i = 0; i < ResultFields.size(); ++i)
        EXPECT_EQ(store.Text(ResultFields[i]) == "old", i >= c.resultsWritten) << ResultFields[i];
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(store.Text(emptied[page]), page < c.pagesDefaulted ? "0" : "") << emptied[page];

    // Checked after every single operation, the cycle writes the same and fails the same.
    MapFieldStore stepByStep = With(c.inputs);
    for (const auto& r : ResultFields) stepByStep.texts[r] = "old";
    for (const char* e : emptied) stepByStep.texts[e] = "";
    try {
        // Unlike FAIL above, ADD_FAILURE lets the test go on to compare the texts.
        RunCycle(stepByStep, NumberSettings, Evaluation::StepByStep);
        ADD_FAILURE() << "no error step by step";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), c.error.message);
        EXPECT_TRUE(c.error.isKind(e)) << typeid(e).name();
    }
    // Covers the input fields as well, so both ways of checking must also have filled the same
    // empty fields with "0".
    EXPECT_EQ(stepByStep.texts, store.texts);

    // Once the text is corrected, the next cycle updates every result field.
    MapFieldStore fixed;
    // Puts back the default texts of the fields that the case changed. The result fields keep what
    // the failed cycle left, so an "old" that survives the next cycle is one it didn't write.
    for (const auto& [control, text] : c.inputs) store.texts[control] = fixed.texts[control];
    RunCycle(store, NumberSettings);
    for (const auto& r : ResultFields) EXPECT_NE(store.Text(r), "old") << r;
}

// Page 1 writes one result and page 2 four, so an error in parsing page 3 leaves 5. 1e400 is
// rejected because double ends near 1.8e308, and it is reported ahead of "abc" since Edit8 is
// parsed before Edit2. A frequency of −14 asks for ln 0, and −20 for ln(−6). A single blank isn't
// an empty field: it isn't replaced by "0" and fails to parse. In the last case, SpinEdit10 at 0
// scales the voltage by 1e17, as 350 showing "3.5E19" tells, so 1e300 would become 1e317.
INSTANTIATE_TEST_SUITE_P(
    Errors, CycleErrorTest,
    ::testing::Values(
        ErrorCase{"ParseErrorOnPage1", {{"Edit2", "abc"}}, NotANumber("abc"), 0, 1},
        ErrorCase{"DimensionParsedOnVolumePath", {{"Edit5", "1,5"}}, NotANumber("1,5"), 0, 1},
        ErrorCase{"ParsedNumberBeyondDouble", {{"Edit8", "1e400"}}, kOverflow, 0, 1},
        ErrorCase{"OverflowBeforeALaterParseError",
                  {{"Edit8", "1e400"}, {"Edit2", "abc"}},
                  kOverflow,
                  0,
                  1},
        ErrorCase{"LogarithmOfZero", {{"Edit7", "-14"}}, kZeroDivide, 0, 1},
        ErrorCase{"LogarithmOfZeroBeforeLaterFaults",
                  {{"Edit7", "-14"}, {"Edit8", "0"}},
                  kZeroDivide,
                  0,
                  1},
        ErrorCase{"LogarithmOfNegative", {{"Edit7", "-20"}}, kInvalidOp, 0, 1},
        ErrorCase{"PowerBeyondDouble", {{"Edit7", "1e308"}, {"Edit8", "1e308"}}, kOverflow, 0, 1},
        ErrorCase{"LoneSignOnPage2", {{"Edit12", "-"}}, NotANumber("-"), 1, 2},
        ErrorCase{"FluxDensityBeyondDouble", {{"SpinEdit7", "-12100"}}, kOverflow, 1, 2},
        ErrorCase{"ParseErrorOnPage3", {{"SpinEdit9", "x"}}, NotANumber("x"), 5, 3},
        ErrorCase{"UnusedU1IsStillParsed", {{"SpinEdit3", " "}}, NotANumber(" "), 5, 3},
        ErrorCase{"NegativeOutputCurrent",
                  {{"SpinEdit5", "-2"}},
                  kInvalidOp,
                  8,
                  3,
                  // N2/N3 is 0 with its page's emptied field, Ua.
                  {{"Edit15", "-3,380"}, {"Edit16", "12.10"}, {"Edit17", "0.00"}}},
        ErrorCase{"DiodeVoltageBeyondDouble",
                  {{"SpinEdit2", "1e300"}, {"SpinEdit10", "0"}},
                  kOverflow,
                  10,
                  3}),
    ByName());

// With two wrong fields on one page, the error names the one that comes first in the page's parse
// order, which differs from the order of the fields on the page.
TEST_F(CycleTest, TheFirstWrongFieldInParseOrderIsReported) {
    for (const PageTable& page : PageTables()) {
        const auto& order = page.inputs;
        for (size_t first = 0; first < order.size(); ++first) {
            // Starts after `first`, so each pair is tried once, with "x" always in the field that
            // is parsed earlier. The distinct texts show which of the two the message names.
            for (size_t second = first + 1; second < order.size(); ++second) {
                SCOPED_TRACE(std::string(order[first]) + " before " + std::string(order[second]));
                // A fresh store for each pair: the other pages hold their defaults, so no error
                // but this page's can come first.
                MapFieldStore store =
                    With({{std::string(order[first]), "x"}, {std::string(order[second]), "y"}});
                try {
                    RunCycle(store, NumberSettings);
                    ADD_FAILURE() << "no error";
                } catch (const EConvertError& e) {
                    // Only EConvertError is caught; an exception of another kind escapes and fails
                    // the test.
                    EXPECT_EQ(std::string(e.what()), NotANumber("x").message);
                }
            }
        }
    }
}

// A page's results are kept or written only in the order of its table, and no more of them: a
// page that wrote one result too many, or one out of turn, fails loudly instead of writing past
// the kept results or into the wrong field.
TEST_F(CycleTest, PageResultsTakeOnlyTheTablesResultsInOrder) {
    using T = CoreFluxTable;
    for (const auto mode : {PageResults::Mode::Keep, PageResults::Mode::WriteAtOnce}) {
        SCOPED_TRACE(mode == PageResults::Mode::Keep ? "kept" : "written at once");
        MapFieldStore store;
        PageResults inOrder(store, NumberSettings, mode, T::results);
        // Uses up the whole table, so the extra Value below has no place left, although its field
        // does belong to the table.
        for (const ResultField& field : T::results) inOrder.Value(field, 1);
        EXPECT_THROW(inOrder.Value(T::Pmax, 1), std::logic_error);

        PageResults outOfTurn(store, NumberSettings, mode, T::results);
        // Bmax belongs to this table but isn't its first result; the field after it comes from
        // another page's table. Both are refused, through Value and through Text alike.
        EXPECT_THROW(outOfTurn.Value(T::Bmax, 1), std::logic_error);
        EXPECT_THROW(outOfTurn.Text(FlybackTable::R2, "x", 0), std::logic_error);

        const std::array<ResultField, kMostResults + 1> tooMany{};
        // Refused on construction, before a result is given: a table longer than kMostResults
        // wouldn't fit the kept results. Only its length matters here, so the fields are left
        // blank.
        EXPECT_THROW(PageResults(store, NumberSettings, mode, tooMany), std::logic_error);
    }
}

} // namespace
} // namespace uc3842
