#pragma once
// The three pages of the calculator, each one step of the recalculation cycle, and what they share.

#include "calc/FieldStore.h"
#include "calc/cycle.h"
#include "numtext/numtext.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace uc3842 {

// Writes "0" into every field of `controls` whose text is empty; any other text stays.
void DefaultEmptyFields(FieldStore& fields, std::initializer_list<std::string_view> controls);

// Reads a field afresh, parses it and stores it as a working value (rounded to double).
template <class Number>
double ReadWorkingValue(const FieldStore& fields, std::string_view control) {
    return StoreDouble(Number(ParseFieldNumber(fields.Text(control))));
}

// Where a page's formulas put their results, in the order of writing: written at once when the
// formulas run checked, kept when they run unchecked and written once the flags prove clear.
class PageResults {
public:
    enum class Mode { Keep, WriteAtOnce };
    PageResults(FieldStore& fields, Mode mode) : m_fields(fields), m_mode(mode) {}

    const FieldStore& Fields() const { return m_fields; }
    // `control` and `text` are literals: they outlive the results.
    void Number(const char* control, double value, int decimals) {
        Put({control, value, decimals, nullptr});
    }
    void Text(const char* control, const char* text) { Put({control, 0, 0, text}); }
    void WriteKept() const {
        for (std::size_t i = 0; i < m_count; ++i) Write(m_kept[i]);
    }

private:
    struct Result {
        const char* control;
        double value;
        int decimals;
        const char* text; // null: the text of `value`
    };
    void Put(const Result& r) {
        if (m_mode == Mode::WriteAtOnce)
            Write(r);
        else
            m_kept[m_count++] = r;
    }
    void Write(const Result& r) const {
        if (r.text == nullptr)
            m_fields.SetText(r.control, FormatFieldNumber(r.value, r.decimals));
        else
            m_fields.SetText(r.control, r.text);
    }

    FieldStore& m_fields;
    Mode m_mode;
    std::array<Result, 8> m_kept; // the most results a page has; only the first m_count are set
    std::size_t m_count = 0;
};

// Runs a page's parse pass and formulas, both written once as templates over the arithmetic
// type: Page::Read<Number>(fields) gives the working values, Page::Compute<Number>(inputs, out)
// the results. First unchecked, with the fault flags tested once after; only should a fault flag
// be set then, all over again checked step by step, which writes what comes before the first
// fault and throws its error where it arises. Reads and results are the same either way: the
// same instructions on the same operands. The flags are not cleared before: the cycle keeps them
// clear (a fault is thrown, and the error report initialises the FPU), and a flag left by other
// code costs no more than the checked run, which clears the flags before every operation.
template <class Page> void EvaluatePage(FieldStore& fields, Evaluation evaluation) {
    if (evaluation == Evaluation::FlagsOncePerPage) {
        PageResults kept(fields, PageResults::Mode::Keep);
        bool clear;
        try {
            Page::template Compute<UncheckedExtended>(
                Page::template Read<UncheckedExtended>(fields), kept);
            clear = !FaultFlagged();
        } catch (const EConvertError&) {
            // A number stored before the text that failed may have overflowed: that came first.
            if (!FaultFlagged()) throw;
            clear = false;
        }
        if (clear) [[likely]] {
            kept.WriteKept();
            return;
        }
    }
    PageResults atOnce(fields, PageResults::Mode::WriteAtOnce);
    Page::template Compute<Extended>(Page::template Read<Extended>(fields), atOnce);
}

void TransformerPowerPage(FieldStore& fields, Evaluation evaluation); // "Výkon trafa"
void CoreFluxPage(FieldStore& fields, Evaluation evaluation);         // "Sycení jádra"
void FlybackPage(FieldStore& fields, Evaluation evaluation);          // "Flyback s UC3842"

} // namespace uc3842
