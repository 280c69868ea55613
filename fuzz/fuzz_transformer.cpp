// The transformer design window over random texts of page 3's inputs and of its own: no crash,
// no exception, every result shown or with its reason (never both, never neither), no fault flag
// left, and the drawing within its frame.
#include "Check.h"
#include "FuzzSettings.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerWindow.h"

#include <map>
#include <string>

using namespace uc3842;

namespace {

class Store : public FieldStore {
public:
    std::string Text(std::string_view control) const override {
        const auto it = texts.find(std::string(control));
        return it == texts.end() ? std::string() : it->second;
    }
    void SetText(std::string_view control, std::string_view text) override {
        texts[std::string(control)] = text;
    }
    std::map<std::string, std::string> texts;
};

} // namespace

// Input: a separator byte, then "<field index byte><text>" records separated by '\n'; the index
// counts page 3's inputs, then the window's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SetArithmeticSettings();
    const TNumberSettings settings = FuzzSettings[data[0] % std::size(FuzzSettings)];
    Store store;
    const TransformerTexts initial = InitialTransformerTexts(settings);
    for (std::size_t i = 0; i < TransformerTable::inputs.size(); ++i)
        store.texts[std::string(TransformerTable::inputs[i].control)] = initial[i];
    constexpr std::size_t kPageThree = FlybackTable::inputs.size();
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t pos = 0; pos < rest.size();) {
        size_t end = rest.find('\n', pos);
        if (end == std::string::npos) end = rest.size();
        if (end > pos) {
            const auto field = static_cast<unsigned char>(rest[pos]) %
                               (kPageThree + TransformerTable::inputs.size());
            const std::string_view control =
                field < kPageThree ? FlybackTable::inputs[field].control
                                   : TransformerTable::inputs[field - kPageThree].control;
            store.texts[std::string(control)] = rest.substr(pos + 1, end - pos - 1);
        }
        pos = end + 1;
    }
    const TransformerView view = ComputeTransformerWindow(store, settings);
    CHECK(!FaultFlagged());
    if (!view.pageThreeError) {
        CHECK(view.results.size() == TransformerTable::results.size());
        for (const TransformerShown& shown : view.results)
            CHECK(shown.text.empty() != shown.reason.empty());
    }
    for (const TransformerVoltage at : {TransformerVoltage::Lowest, TransformerVoltage::Highest}) {
        const PeriodDrawing drawing = DrawPeriod(view, at, settings);
        CHECK(!drawing.description.empty());
        for (const DrawingLine& line : drawing.lines)
            for (const DrawingPoint& p : line.points)
                CHECK(p.x >= 0 && p.x <= PeriodDrawing::kWidth && p.y >= 0 &&
                      p.y <= PeriodDrawing::kHeight);
    }
    return 0;
}
