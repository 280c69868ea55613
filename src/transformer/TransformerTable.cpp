/*
 * Looks up the window's fields by control name and works out the text an input starts with. That
 * text is either the entry's own or, for fields that depend on the core or material, the matching
 * one among the fills of the initial pick, so start and picking agree.
 */
#include "transformer/TransformerTable.h"

#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "transformer/TransformerPickers.h"

#include <algorithm>
#include <stdexcept>

namespace uc3842 {

namespace {

// Every control once, inputs and results alike.
constexpr bool NamesAreUnique() {
    std::array<std::string_view, TransformerTable::inputs.size() + TransformerTable::results.size()>
        names{};
    std::size_t count = 0;
    for (const auto& input : TransformerTable::inputs) names[count++] = input.control;
    for (const auto& result : TransformerTable::results) names[count++] = result.control;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (names[i] == names[j]) return false;
    return true;
}
// A duplicate name stops the build; otherwise the lookups below would return the first entry and
// hide the second.
static_assert(NamesAreUnique());

} // namespace

const TransformerInput* FindTransformerInput(std::string_view control) {
    // The pointer is into the static array, which holds copies of the named entries, so compare
    // entries by control and not by address.
    for (const TransformerInput& input : TransformerTable::inputs)
        if (input.control == control) return &input;
    return nullptr;
}

const TransformerResult* FindTransformerResult(std::string_view control) {
    for (const TransformerResult& result : TransformerTable::results)
        if (result.control == control) return &result;
    return nullptr;
}

std::string TransformerInitialText(const TransformerInput& input, const TNumberSettings& settings) {
    const auto picked = [&](const std::vector<TransformerFill>& fills) {
        for (const TransformerFill& fill : fills)
            if (fill.control == input.control) return fill.text;
        // Reached when an entry's `from` names a pick that does not fill its control.
        throw std::logic_error("no initial text for " + std::string(input.control));
    };
    switch (input.from) {
    case TransformerInitial::Core: {
        const ECore* core = FindECore(TransformerTable::core.initial);
        if (core == nullptr) throw std::logic_error("the initial core is not in the catalogue");
        return picked(TransformerCoreFills(*core, settings));
    }
    case TransformerInitial::Material: {
        const Ferrite* ferrite = FindFerrite(TransformerTable::material.initial);
        if (ferrite == nullptr) throw std::logic_error("the initial material is not in the table");
        return picked(TransformerMaterialFills(*ferrite, settings));
    }
    case TransformerInitial::Own:
        break;
    }
    // Picker names stay as they are, since they are catalogue keys and not numbers.
    if (input.kind != TransformerInputKind::Number) return std::string(input.initial);
    std::string text(input.initial);
    const std::string decimal = DecimalText(settings);
    // Only the first point is replaced: with a comma set, "2.5" becomes "2,5", while "85" has none
    // and stays unchanged.
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimal);
    return text;
}

} // namespace uc3842
