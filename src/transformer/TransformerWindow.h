#pragma once
// What the transformer design window shows after a recalculation: from page 3's inputs as the
// cycle parsed them and the window's own input texts, each result's text (or why it has none),
// the mode and wire texts, the window's warnings, which winding space it uses and its notes.
// The figures are TransformerFormulas.h's, computed through the arithmetic as the pages' are, so
// both editions show the same digits. The number settings are always passed in. Nothing throws
// for any input text: a text that is no number is an error of its field, a figure that cannot be
// computed says why.

#include "calc/FieldStore.h"
#include "checks/DesignChecks.h"
#include "numtext/numtext.h"
#include "transformer/TransformerFormulas.h"
#include "transformer/TransformerTable.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

// The window's input texts, in the order of TransformerTable::inputs.
using TransformerTexts = std::array<std::string, TransformerTable::inputs.size()>;

// Every input at its initial text (TransformerInitialText).
TransformerTexts InitialTransformerTexts(const TNumberSettings& settings);
// The texts of the window's inputs as `fields` holds them.
TransformerTexts TransformerTextsOf(const FieldStore& fields);

// One result: the text its field shows, or (text empty) why it shows none.
struct TransformerShown {
    std::string_view control;
    std::string text;   // UTF-8, in the user's separators
    std::string reason; // UTF-8; empty when `text` is shown
};

// A text of one of the window's inputs that is no number: the field's error sign.
struct TransformerInputError {
    std::string_view control;
    std::string message; // the parse message, as the pages' error report gives it
};

struct TransformerView {
    // Page 3 holds a text that is no number: the window keeps what it showed, with `statusLine`;
    // nothing else is set.
    bool pageThreeError = false;
    std::string statusLine;
    // Inputs whose text was empty: they count as 0, and the form writes "0" into them, as the
    // pages' defaulting pass does.
    std::vector<std::string_view> emptyInputs;
    std::vector<TransformerInputError> inputErrors; // in the order of the inputs
    std::vector<TransformerShown> results;          // every result, in the table's order
    std::vector<DesignWarning> warnings;            // the window's signs, in the results' order
    std::string windingSpace; // which winding space the figures use, and where it comes from
    std::string materialLine; // for a material that the table does not hold; else empty
    std::string_view coreLossNote, copperLossNote;
    TransformerFigures figures; // the working values, for the drawing (TransformerDrawing.h)

    // The result of that control; null for none.
    const TransformerShown* Result(std::string_view control) const;
};

// The window after a recalculation. `page3` null: page 3 holds a text that cannot be read.
TransformerView ComputeTransformerWindow(const FlybackTable::Inputs* page3,
                                         const TransformerTexts& texts,
                                         const TNumberSettings& settings);
// Page 3's inputs read from the form's fields as the cycle reads them (an empty text as "0", as
// after the defaulting pass), also where page 3's own formulas fault; none for a text that is no
// number or a number beyond the double range.
std::optional<FlybackTable::Inputs> ReadPageThree(const FieldStore& fields,
                                                  const TNumberSettings& settings);
// The window from the form's fields: page 3's (ReadPageThree) and the window's own.
TransformerView ComputeTransformerWindow(const FieldStore& fields, const TNumberSettings& settings);

// Every field that a warning of the window can name.
std::span<const std::string_view> TransformerCheckedFields();

// All that a view shows, one line each: "control=text" or "control!reason" for every result,
// "error control=message", "empty control", "warning control=message", "space=...",
// "material=...", "status=...". Two builds of the window (the desktop's and the browser's, or
// two arithmetic backends) compare designs by it.
std::string TransformerViewText(const TransformerView& view);

} // namespace uc3842
