#pragma once
// The fixture of every test that depends on the number separators: NumberSettings is
// process-wide, so a test pins the pair it relies on and puts back what it found.

#include "numtext/numtext.h"

#include <gtest/gtest.h>

namespace uc3842::test {

class NumberSettingsTest : public ::testing::Test {
protected:
    // The arithmetic settings in force and `pinned` as the separators for the test.
    explicit NumberSettingsTest(TNumberSettings pinned = {U',', U' '}) : m_pinned(pinned) {}

    void SetUp() override {
        SetArithmeticSettings();
        NumberSettings = m_pinned;
    }
    void TearDown() override { NumberSettings = m_saved; }

    static void Use(char32_t decimal, char32_t thousands) {
        NumberSettings.DecimalSeparator = decimal;
        NumberSettings.ThousandsSeparator = thousands;
    }

private:
    TNumberSettings m_saved = NumberSettings;
    TNumberSettings m_pinned;
};

} // namespace uc3842::test
