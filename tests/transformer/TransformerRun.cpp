/*
 * Takes one design's texts through page 3's parsing and the window's computation and joins the
 * outcome into one string, so that two builds can be compared by plain equality. Store serves the
 * texts to ReadInputs; the window's own texts bypass it and are laid over the initial ones by
 * their position in the input table.
 */
#include "TransformerRun.h"

#include "calc/pages.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerWindow.h"

#include <stdexcept>

namespace uc3842::test {

namespace {

class Store : public FieldStore {
public:
    explicit Store(const std::map<std::string, std::string>& texts) : m_texts(texts) {}
    std::string Text(std::string_view control) const override {
        const auto it = m_texts.find(std::string(control));
        if (it == m_texts.end()) throw std::logic_error("no text for " + std::string(control));
        return it->second.empty() ? "0" : it->second; // the defaulting pass
    }
    void SetText(std::string_view, std::string_view) override {}

private:
    // Held by reference, so the map must outlive the Store; here the Store is a temporary of the
    // ReadInputs call.
    const std::map<std::string, std::string>& m_texts;
};

} // namespace

std::string TransformerRunText(const std::map<std::string, std::string>& texts) {
    const TNumberSettings settings{U',', U' '};
    SetArithmeticSettings();
    std::optional<FlybackTable::Inputs> page3;
    try {
        page3 = ReadInputs<FlybackTable, Extended>(Store(texts), settings);
    } catch (const Exception&) {
        // page3 stays empty, so the window gets a null page 3, computed under restored arithmetic
        // settings.
        SetArithmeticSettings();
    }
    TransformerTexts window = InitialTransformerTexts(settings);
    for (std::size_t i = 0; i < TransformerTable::inputs.size(); ++i)
        if (const auto it = texts.find(std::string(TransformerTable::inputs[i].control));
            it != texts.end())
            window[i] = it->second;
    const TransformerView view =
        ComputeTransformerWindow(page3 ? &*page3 : nullptr, window, settings);
    return TransformerViewText(view) +
           "drawing Umin=" + DrawPeriod(view, TransformerVoltage::Lowest, settings).description +
           "\ndrawing Umax=" + DrawPeriod(view, TransformerVoltage::Highest, settings).description +
           "\n";
}

} // namespace uc3842::test
