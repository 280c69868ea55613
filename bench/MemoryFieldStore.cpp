#include "MemoryFieldStore.h"

#include "field/FormTable.h"

#include <array>
#include <string>
#include <string_view>

namespace uc3842::bench {

namespace {

// The form's fields in a flat table: "EditN" at N, "SpinEditN" at 24 + N, so a lookup costs
// next to nothing and the benchmark measures the cycle rather than a container.
class MemoryFieldStore : public FieldStore {
public:
    MemoryFieldStore() {
        for (const FormControl& control : FormControls())
            if (control.kind != ControlKind::Note)
                m_texts[Index(control.name)] = InitialText(control);
    }

    std::string Text(std::string_view control) const override { return m_texts[Index(control)]; }
    void SetText(std::string_view control, std::string_view text) override {
        std::string& current = m_texts[Index(control)];
        if (current != text) current.assign(text.data(), text.size());
    }

private:
    static size_t Index(std::string_view name) {
        size_t n = 0;
        for (char c : name.substr(name.rfind('t') + 1)) n = n * 10 + static_cast<size_t>(c - '0');
        return (name[0] == 'S' ? 24 : 0) + n;
    }

    std::array<std::string, 40> m_texts;
};

} // namespace

std::unique_ptr<FieldStore> NewMemoryFieldStore() {
    return std::make_unique<MemoryFieldStore>();
}

} // namespace uc3842::bench
