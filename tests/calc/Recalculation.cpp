/*
 * Runs one calculation cycle over a map of field texts in place of a window, returning the texts
 * the cycle leaves and the message of a standard exception that stops it.
 */
#include "Recalculation.h"

#include "calc/FieldStore.h"
#include "calc/cycle.h"
#include "numtext/extended.h"
#include "numtext/numtext.h"

#include <exception>

namespace uc3842::test {

namespace {

class Store : public FieldStore {
public:
    explicit Store(std::map<std::string, std::string>& texts) : m_texts(texts) {}
    std::string Text(std::string_view control) const override {
        return m_texts.at(std::string(control));
    }
    void SetText(std::string_view control, std::string_view text) override {
        // `at` throws for a control missing from the map instead of adding it, so an unknown name
        // surfaces as an error.
        m_texts.at(std::string(control)) = text;
    }

private:
    std::map<std::string, std::string>& m_texts;
};

} // namespace

void Recalculate(const std::map<std::string, std::string>& texts,
                 std::map<std::string, std::string>& after, std::string& error) {
    after = texts;
    error.clear();
    // Set globally and not restored on return.
    NumberSettings = {U',', U' '};
    SetArithmeticSettings();
    Store store(after);
    try {
        RunCycle(store, NumberSettings);
    } catch (const std::exception& e) {
        // Writes made before the throw stay in `after`.
        error = e.what();
    }
    SetArithmeticSettings();
}

} // namespace uc3842::test
