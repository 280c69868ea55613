#pragma once
// The three pages of the calculator, each one step of the recalculation cycle, and what they share.

#include "calc/CycleValues.h"
#include "calc/FieldStore.h"
#include "calc/PageTables.h"
#include "calc/cycle.h"
#include "numtext/numtext.h"

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace uc3842 {

// Reads the page's inputs afresh in their order, parses each under `settings` and stores it as
// its working value (rounded to double); a number in millivolts is stored in volts.
template <class Table, class Number>
typename Table::Inputs ReadInputs(const FieldStore& fields, const TNumberSettings& settings) {
    typename Table::Inputs values{};
    for (const auto& input : Table::inputs) {
        const Number number(ParseFieldNumber(fields.Text(input.control), settings));
        values.*input.value = StoreDouble(input.unit == "mV" ? number * Number(0.001L) : number);
    }
    return values;
}

// Where a page's formulas put their results, in the order of writing: written at once when the
// formulas run checked, kept when they run unchecked and written once the flags prove clear.
// Results come in the order of the page's table, which bounds how many are kept.
class PageResults {
public:
    enum class Mode { Keep, WriteAtOnce };
    PageResults(FieldStore& fields, const TNumberSettings& settings, Mode mode,
                std::span<const ResultField> order)
        : m_fields(fields), m_settings(settings), m_mode(mode), m_order(order) {
        if (order.size() > m_kept.size()) throw std::logic_error("more results than a page has");
    }

    const FieldStore& Fields() const { return m_fields; }
    void Value(const ResultField& field, double value) { Put({&field, value, nullptr}); }
    // `text` is a literal: it outlives the results. `value` is what was computed for it.
    void Text(const ResultField& field, const char* text, double value) {
        Put({&field, value, text});
    }
    void WriteKept() const {
        for (std::size_t i = 0; i < m_count; ++i) Write(m_kept[i]);
    }
    // The values of the results put so far, in their order.
    template <std::size_t N> void CopyValues(std::array<double, N>& values) const {
        for (std::size_t i = 0; i < N && i < m_count; ++i) values[i] = m_kept[i].value;
    }

private:
    struct Result {
        const ResultField* field;
        double value;
        const char* text; // null: the text of `value`
    };
    void Put(const Result& r) {
        if (m_count == m_order.size() || m_order[m_count].control != r.field->control)
            throw std::logic_error("result " + std::string(r.field->control) +
                                   " out of its page's order");
        if (m_mode == Mode::WriteAtOnce) Write(r);
        m_kept[m_count] = r;
        ++m_count;
    }
    void Write(const Result& r) const {
        if (r.text == nullptr)
            m_fields.SetText(r.field->control,
                             FormatFieldNumber(r.value, r.field->decimals, m_settings));
        else
            m_fields.SetText(r.field->control, r.text);
    }

    FieldStore& m_fields;
    const TNumberSettings& m_settings;
    Mode m_mode;
    std::span<const ResultField> m_order;
    std::array<Result, kMostResults> m_kept; // only the first m_count are set, in either mode
    std::size_t m_count = 0;
};

// Runs a page's defaulting pass, then its parse pass and formulas, both written once as templates
// over the arithmetic type: ReadInputs<Page::Table, Number>(fields, settings) gives the working
// values, Page::Compute<Number>(inputs, out) the results. First unchecked, with the fault flags
// tested once after; only should a fault flag be set then, all over again checked step by step,
// which writes what comes before the first fault and throws its error where it arises. Reads and
// results are the same either way: the same instructions on the same operands. The flags are not
// cleared before: the cycle keeps them clear (a fault is thrown, and the error report initialises
// the FPU), and a flag left by other code costs no more than the checked run, which clears the
// flags before every operation. A page that comes to its end leaves its working values in
// `values`.
template <class Page>
void EvaluatePage(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation,
                  std::optional<PageValues<typename Page::Table>>& values) {
    using Table = typename Page::Table;
    static constexpr auto defaulting = DefaultingControls<Table>();
    DefaultEmptyFields(fields, defaulting);
    if (evaluation == Evaluation::FlagsOncePerPage) {
        PageResults kept(fields, settings, PageResults::Mode::Keep, Table::results);
        bool clear;
        typename Table::Inputs inputs{};
        try {
            inputs = ReadInputs<Table, UncheckedExtended>(fields, settings);
            Page::template Compute<UncheckedExtended>(inputs, kept);
            clear = !FaultFlagged();
        } catch (const EConvertError&) {
            // A number stored before the text that failed may have overflowed: that came first.
            if (!FaultFlagged()) throw;
            clear = false;
        }
        if (clear) [[likely]] {
            kept.WriteKept();
            values.emplace().inputs = inputs;
            kept.CopyValues(values->results);
            return;
        }
    }
    PageResults atOnce(fields, settings, PageResults::Mode::WriteAtOnce, Table::results);
    const typename Table::Inputs inputs = ReadInputs<Table, Extended>(fields, settings);
    Page::template Compute<Extended>(inputs, atOnce);
    values.emplace().inputs = inputs;
    atOnce.CopyValues(values->results);
}

// "Výkon trafa"
void TransformerPowerPage(FieldStore& fields, const TNumberSettings& settings,
                          Evaluation evaluation,
                          std::optional<PageValues<TransformerPowerTable>>& values);
// "Sycení jádra"
void CoreFluxPage(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation,
                  std::optional<PageValues<CoreFluxTable>>& values);
// "Flyback s UC3842"
void FlybackPage(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation,
                 std::optional<PageValues<FlybackTable>>& values);

} // namespace uc3842
