#pragma once
// Random designs for the transformer design window: the texts of page 3's inputs and of the
// window's own, typical and extreme values, zeros, negatives, texts that are no number, cores and
// materials of the catalogue and names that are none, from a seed.

#include "calc/PageTables.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "transformer/TransformerTable.h"
#include "transformer/TransformerWindow.h"

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace uc3842::test {

class TransformerDesigns {
public:
    explicit TransformerDesigns(unsigned seed) : m_random(seed) {}

    std::map<std::string, std::string> Next() {
        std::map<std::string, std::string> texts;
        static const std::map<std::string_view, double> kPageThree = {
            {"SpinEdit1", 120},  {"SpinEdit2", 375}, {"SpinEdit3", 320},  {"SpinEdit4", 19},
            {"SpinEdit5", 3},    {"SpinEdit9", 65},  {"SpinEdit11", 600}, {"SpinEdit10", 5},
            {"SpinEdit6", 15.8}, {"SpinEdit8", 700}};
        const int mode = Below(10); // 7 typical, 2 extreme, 1 with a text that is no number
        for (const auto& [control, typical] : kPageThree)
            texts[std::string(control)] = Text(mode, typical);
        const TransformerTexts initial = InitialTransformerTexts({U',', U' '});
        for (std::size_t i = 0; i < TransformerTable::inputs.size(); ++i) {
            const TransformerInput& input = TransformerTable::inputs[i];
            std::string& text = texts[std::string(input.control)];
            if (input.kind == TransformerInputKind::CorePicker) {
                const auto cores = ECoreCatalogue();
                text = Below(20) == 0 ? "E 99/99" : cores[Index(cores.size())].name;
            } else if (input.kind == TransformerInputKind::MaterialPicker) {
                const auto ferrites = FerriteCatalogue();
                text = Below(10) == 0 ? "3F3" : ferrites[Index(ferrites.size())].name;
            } else {
                double typical = 0;
                std::sscanf(Dotted(initial[i]).c_str(), "%lf", &typical);
                text = Text(mode, typical);
            }
        }
        return texts;
    }

private:
    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    std::size_t Index(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }
    static std::string Dotted(std::string text) {
        for (char& c : text)
            if (c == ',') c = '.';
        return text;
    }
    static std::string Comma(std::string text) {
        for (char& c : text)
            if (c == '.') c = ',';
        return text;
    }
    std::string Text(int mode, double typical) {
        if (mode == 9 && Below(8) == 0) {
            static const char* const kFaulty[] = {"abc", "-", "1.5", "1e5000", "1e400", " ", ""};
            return kFaulty[Index(std::size(kFaulty))];
        }
        if (mode >= 7 && Below(3) == 0) {
            static const char* const kExtreme[] = {"0",      "-1",    "-1000", "1e300", "-1e300",
                                                   "1e-300", "0,001", "1e12",  "-0",    "100000"};
            return kExtreme[Index(std::size(kExtreme))];
        }
        // Within a factor of about 3 of the typical value, in at most 4 significant digits.
        const double factor = std::exp((static_cast<double>(Below(2001)) - 1000) / 900);
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", typical * factor);
        return Comma(text);
    }
    std::mt19937 m_random;
};

} // namespace uc3842::test
