/*
 * Draws a set of field texts on each call of Next, from one random engine, so a design depends on
 * the seed and on the draws before it. Next starts from the form's initial texts, which leaves "0"
 * in the result fields, and gives each input a typical, extreme or faulty text. Adding or
 * reordering a draw therefore shifts the later designs of the same seed.
 */
#pragma once
// Random designs for the comparisons of the arithmetic backends: the input texts of all three
// pages, typical and extreme values and texts that end the cycle with an error, from a seed.

#include "field/FormTable.h"
#include "support/MapFieldStore.h"

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace uc3842::test {

class Designs {
public:
    explicit Designs(unsigned seed) : m_random(seed) {}

    std::map<std::string, std::string> Next() {
        MapFieldStore form;
        std::map<std::string, std::string> texts(form.texts.begin(), form.texts.end());
        const int mode = Below(10); // 7 typical, 2 extreme, 1 with an error
        const int errorField = Below(23);
        int index = 0;
        for (const FormControl& control : FormControls()) {
            if (control.kind != ControlKind::Input) continue;
            std::string& text = texts[std::string(control.name)];
            // Modes 7 to 9 share the one-in-three chance of an extreme text, so a mode 9 design
            // mixes extremes around its one faulty text.
            if (mode == 9 && index == errorField)
                text = Faulty();
            else if (mode >= 7 && Below(3) == 0)
                text = Extreme();
            else
                text = Typical(control.initial);
            ++index;
        }
        return texts;
    }

private:
    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    static std::string Decimal(double v, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        std::string s = text;
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    }

    std::string Typical(int initial) {
        std::uniform_real_distribution<double> factor(0.05, 5.0);
        switch (Below(64)) {
        case 0:
            return std::to_string(Below(1000));
        case 1:
            return "0";
        case 2:
            return Decimal(-initial * factor(m_random), Below(3));
        default:
            // An initial 0 counts as 20, since its product with the factor would stay 0.
            return Decimal((initial == 0 ? 20 : initial) * factor(m_random), Below(4));
        }
    }

    std::string Extreme() {
        switch (Below(6)) {
        case 0:
            // The exponent runs from -320 to 319, so "9,5e319" lies beyond a double.
            return Decimal(Below(10) + 0.5, 1) + "e" + std::to_string(Below(640) - 320);
        case 1:
            return "-" + std::to_string(Below(100000));
        case 2:
            return std::to_string(Below(9) + 1) + "e-" + std::to_string(Below(20) + 5);
        case 3:
            return "1e" + std::to_string(Below(30) + 10);
        case 4:
            return Decimal(Below(100000) / 1000.0, 3);
        default:
            return std::to_string(Below(2000000) - 1000000);
        }
    }

    // Some texts fail only in certain fields: "-14" does in Edit7, where ln(f + 14) becomes ln(0).
    std::string Faulty() {
        static const char* const kTexts[] = {"abc",    " ",   "-",   "1,5,3", "1e400",  "-1e400",
                                             "1e4999", "-14", "-20", "-2",    "-13000", "1.5"};
        return kTexts[Below(static_cast<int>(std::size(kTexts)))];
    }

    std::mt19937_64 m_random;
};

} // namespace uc3842::test
