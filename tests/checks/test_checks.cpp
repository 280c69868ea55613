// The design checks over designs on either side of each limit, as the recalculation leaves them.
#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "checks/DesignChecks.h"
#include "support/MapFieldStore.h"
#include "support/NumberSettingsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace uc3842 {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// A design in range on every page: page 1 from its dimensions (an E 25/13/7), page 2 below its
// largest flux density, page 3 as the form starts.
const Texts kInRange = {
    {"Edit1", "25.05"}, {"Edit2", "12.55"}, {"Edit3", "7.2"}, {"Edit4", "8.95"},
    {"Edit5", "5.325"}, {"Edit7", "25"},    {"Edit8", "0"},   {"Edit6", "150"},
};

struct Design {
    const char* name;
    Texts texts;                     // over kInRange
    std::vector<std::string> warned; // the fields with a sign, in order
};

const Design kDesigns[] = {
    {"in_range", {}, {}},
    // Page 1: each dimension positive, only when the dimensions are used.
    {"width_zero", {{"Edit1", "0"}}, {"Edit1"}},
    {"height_negative", {{"Edit2", "-1"}}, {"Edit2"}},
    {"depth_zero", {{"Edit3", "0"}}, {"Edit3"}},
    {"window_height_zero", {{"Edit4", "0"}}, {"Edit4"}},
    {"window_width_zero", {{"Edit5", "0"}}, {"Edit5"}},
    {"dimensions_unused", {{"Edit1", "0"}, {"Edit8", "5000"}}, {}},
    {"volume_zero_text_selects_it", {{"Edit8", "00"}}, {"Edit9"}},
    {"volume_negative", {{"Edit8", "-5000"}}, {"Edit9"}},
    // The window inside the core: D below B, two windows narrower than A.
    {"window_just_lower", {{"Edit4", "12.54"}}, {}},
    {"window_as_high_as_core", {{"Edit4", "12.55"}}, {"Edit4"}},
    {"windows_just_narrower", {{"Edit5", "12.52"}}, {}},
    {"windows_as_wide_as_core", {{"Edit5", "12.525"}}, {"Edit5"}},
    // The frequency factor: positive above e^3 - 14 = 6.0855 kHz.
    {"frequency_above_factor_zero", {{"Edit7", "6.09"}}, {}},
    {"frequency_below_factor_zero", {{"Edit7", "6.08"}}, {"Edit7"}},
    // No logarithm of -6: the error report's, the page not judged.
    {"frequency_with_no_factor", {{"Edit7", "-20"}, {"SpinEdit1", "400"}}, {}},
    {"frequency_low_with_volume", {{"Edit7", "1"}, {"Edit8", "5000"}}, {"Edit7"}},
    // Page 2: 0.19 T largest at 25 kHz (0.1915 T).
    {"flux_below_largest", {{"Edit6", "191"}}, {}},
    {"flux_above_largest", {{"Edit6", "192"}}, {"Edit6"}},
    {"flux_at_higher_frequency", {{"Edit6", "150"}, {"SpinEdit7", "100"}}, {"Edit6"}},
    // Saturation above 350 mT, at any frequency: the curve gives 0.50 T at 0 kHz.
    {"flux_at_saturation", {{"Edit6", "350"}, {"SpinEdit7", "0"}}, {}},
    {"flux_above_saturation", {{"Edit6", "351"}, {"SpinEdit7", "0"}}, {"Edit6"}},
    // Page 3: Lmax 3 380 uH and nmax 12.10 as the form starts; the boundary of continuous
    // conduction at Umin 300 V 3 103.86 uH, below Lmax.
    {"inductance_above_largest", {{"SpinEdit11", "3400"}}, {"SpinEdit11", "SpinEdit11"}},
    {"inductance_at_largest", {{"SpinEdit11", "3380"}}, {"SpinEdit11"}},
    {"inductance_below_boundary", {{"SpinEdit11", "3103"}}, {}},
    {"inductance_at_boundary", {{"SpinEdit11", "3104"}}, {"SpinEdit11"}},
    // At Umin 200 V the boundary is 2 362 uH, below Lmax.
    {"boundary_at_the_lowest_voltage",
     {{"SpinEdit1", "200"}, {"SpinEdit11", "2500"}},
     {"SpinEdit11"}},
    {"boundary_above_at_the_lowest_voltage", {{"SpinEdit1", "200"}, {"SpinEdit11", "2300"}}, {}},
    // Lmax 6.2e11 uH with no current, and no boundary.
    {"no_boundary_without_current", {{"SpinEdit5", "0"}, {"SpinEdit11", "1e11"}}, {}},
    {"no_boundary_without_voltage", {{"SpinEdit1", "0"}, {"SpinEdit11", "1000"}}, {"SpinEdit10"}},
    {"ratio_above_largest", {{"SpinEdit10", "6"}, {"SpinEdit1", "145"}}, {"SpinEdit10"}},
    {"ratio_below_largest", {{"SpinEdit10", "6"}, {"SpinEdit1", "160"}}, {}},
    {"input_range_reversed", {{"SpinEdit1", "351"}}, {"SpinEdit1"}},
    {"input_range_single", {{"SpinEdit1", "350"}}, {}},
    // Several at once, page by page.
    {"several",
     {{"Edit1", "0"}, {"Edit7", "2"}, {"SpinEdit1", "400"}},
     {"Edit1", "Edit7", "SpinEdit1"}},
    // A text that is no number: its page and the pages after it are not judged.
    {"page_two_not_a_number", {{"Edit6", "x"}, {"Edit1", "0"}, {"SpinEdit1", "400"}}, {"Edit1"}},
    {"page_one_not_a_number", {{"Edit2", "x"}, {"Edit1", "0"}, {"Edit6", "300"}}, {}},
};

class DesignChecksTest : public test::NumberSettingsTest,
                         public ::testing::WithParamInterface<Design> {
protected:
    DesignChecksTest() : NumberSettingsTest({U'.', U','}) {}

    static std::vector<DesignWarning> Check(const Texts& texts) {
        MapFieldStore store;
        for (const auto& [control, text] : kInRange) store.texts.at(control) = text;
        for (const auto& [control, text] : texts) store.texts.at(control) = text;
        CycleValues values;
        try {
            RunCycle(store, NumberSettings, values);
        } catch (const Exception&) {
            // The error report's; what came before is judged.
        }
        return CheckDesign(values, NumberSettings);
    }
};

TEST_P(DesignChecksTest, WarnsWhereTheDesignLeavesTheFormulas) {
    std::vector<std::string> warned;
    for (const DesignWarning& w : Check(GetParam().texts)) {
        warned.emplace_back(w.control);
        EXPECT_FALSE(w.message.empty());
        const auto fields = CheckedFields();
        EXPECT_NE(std::find(fields.begin(), fields.end(), w.control), fields.end()) << w.control;
    }
    EXPECT_EQ(warned, GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignChecksTest, ::testing::ValuesIn(kDesigns),
                         [](const auto& param) { return std::string(param.param.name); });

// The messages name the quantities and their figures, in the user's separators, with as many
// decimals as tell the figure from its limit.
TEST(DesignMessagesTest, NameQuantitiesAndFigures) {
    struct Case {
        TNumberSettings settings;
        Texts texts;
        std::string message;
        std::string second = {}; // a second warning of the same design
    };
    const Case cases[] = {
        {{U',', U' '},
         {{"SpinEdit11", "3400"}},
         "Lp 3 400 µH je nad Lmax 3 380 µH: měnič poběží v nepřerušovaném režimu a vzorec pro "
         "špičkový proud neplatí",
         "Lp 3 400 µH není pod hranicí 3 104 µH při Umin 300 V (s účinností 100 %): spojitý "
         "proud při nejnižším napětí, špičkový proud bude vyšší, než stránka ukazuje"},
        // The onsemi example: 381 uH at 120 V with 100 %, 324 uH with 85 %.
        {{U',', U' '},
         {{"SpinEdit1", "120"},
          {"SpinEdit2", "375"},
          {"SpinEdit4", "19"},
          {"SpinEdit5", "3"},
          {"SpinEdit6", "15.8"},
          {"SpinEdit8", "700"},
          {"SpinEdit9", "65"},
          {"SpinEdit10", "5"},
          {"SpinEdit11", "600"}},
         "Lp 600 µH není pod hranicí 381 µH při Umin 120 V (s účinností 100 %): spojitý proud "
         "při nejnižším napětí, špičkový proud bude vyšší, než stránka ukazuje"},
        {{U'.', U','},
         {{"SpinEdit10", "12.1"}},
         "N1/N3 12.100 je nad N1/N3 max. 12.097: odražené napětí převýší minimální vstupní napětí, "
         "střída bude nad 50 % a UC3842 ji zvládne jen s kompenzací sklonu"},
        {{U',', U'\0'},
         {{"Edit6", "300"}},
         "Sycení 300 mT (orientační max. sycení 191 mT při 25 kHz) je nad orientační mezí sycení "
         "pro tuto frekvenci: ztráty v jádře porostou"},
        {{U',', U'\0'},
         {{"Edit6", "350.5"}, {"SpinEdit7", "5"}},
         "Sycení 350,5 mT je nad 350,0 mT, typickým sycením výkonových feritů při 100 °C: jádro se "
         "přesytí"},
        {{U',', U' '},
         {{"Edit7", "6.08"}},
         "Při frekvenci 6,08 kHz není činitel 2 ln(f + 14) − 6 kladný (kladný je až nad 6,09 "
         "kHz): odhad výkonu neplatí"},
        {{U',', U' '},
         {{"Edit4", "12.55"}},
         "Výška okna D 12,55 mm není menší než výška jádra B 12,55 mm: okno musí ležet uvnitř "
         "jádra"},
        {{U',', U' '},
         {{"Edit5", "13"}},
         "Dvě okna 2 × F = 26,00 mm nejsou užší než šířka jádra A 25,05 mm: na sloupky jádra "
         "nezbývá místo"},
        {{U',', U' '},
         {{"Edit3", "-0.5"}},
         "Rozměr C -0,5 mm není kladný: jádro E s ním nelze sestavit"},
        {{U',', U' '},
         {{"Edit8", "-5000"}},
         "Objem feritu -5 000 mm³ není kladný: jádro s ním nepřenese žádný výkon"},
        {{U',', U' '},
         {{"SpinEdit1", "400"}},
         "Minimální vstupní napětí 400 V je nad maximálním 350 V: rozsah vstupního napětí je "
         "obrácený"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SetArithmeticSettings();
        const TNumberSettings saved = NumberSettings;
        NumberSettings = {U'.', U','}; // the texts above are typed under these
        MapFieldStore store;
        for (const auto& [control, text] : kInRange) store.texts.at(control) = text;
        for (const auto& [control, text] : c.texts) store.texts.at(control) = text;
        CycleValues values;
        RunCycle(store, NumberSettings, values);
        NumberSettings = saved;
        const std::vector<DesignWarning> warnings = CheckDesign(values, c.settings);
        ASSERT_EQ(warnings.size(), c.second.empty() ? 1u : 2u);
        EXPECT_EQ(warnings[0].message, c.message);
        if (!c.second.empty()) {
            EXPECT_EQ(warnings[1].message, c.second);
        }
    }
}

TEST(DesignMessagesTest, SeveralOfOneFieldAreLines) {
    const std::vector<DesignWarning> warnings = {{"Edit4", "a"}, {"Edit5", "b"}, {"Edit4", "c"}};
    const std::vector<DesignWarning> byField = WarningsByField(warnings);
    ASSERT_EQ(byField.size(), 2u);
    EXPECT_EQ(byField[0].control, "Edit4");
    EXPECT_EQ(byField[0].message, "a\nc");
    EXPECT_EQ(byField[1].message, "b");
}

} // namespace
} // namespace uc3842
