/*
 * Turns a catalogue core or ferrite into the field texts that picking it puts in the window. Both
 * fill functions pair a control name from TransformerTable with a formatted text; the core's fills
 * also draw on its winding space. Nothing is kept between calls.
 */
#include "transformer/TransformerPickers.h"

#include "cores/CorePick.h"
#include "transformer/TransformerTable.h"
#include "unicode/Utf8.h"

namespace uc3842 {

namespace {

constexpr std::int64_t kWall = Length::kPerMillimetre; // 1 mm

} // namespace

std::string DecimalText(const TNumberSettings& settings) {
    std::string decimal;
    // The separator is one code point but can take several bytes in UTF-8, hence a string.
    utf8::Append(decimal, settings.DecimalSeparator == U'\0' ? U'.' : settings.DecimalSeparator);
    return decimal;
}

WindingSpace WindingSpaceOf(const ECore& core) {
    // A bobbin's own dimensions take precedence over the window. Without one, E = 32 mm and F = 9
    // mm give a width of 23 / 2 - 2 = 9.5 mm.
    if (const EBobbin* bobbin = BobbinOf(core))
        return {bobbin->windingWidth, bobbin->windingHeight, bobbin->columnWidth,
                bobbin->columnDepth, bobbin};
    // Exact: E and F have at most three decimals.
    return {Length{(core.E.units - core.F.units) / 2 - 2 * kWall},
            Length{2 * core.D.units - 2 * kWall}, Length{core.F.units + 2 * kWall},
            Length{core.C.units + 2 * kWall}, nullptr};
}

std::vector<TransformerFill> TransformerCoreFills(const ECore& core,
                                                  const TNumberSettings& settings) {
    using T = TransformerTable;
    const EffectiveParameters e = Effective(core);
    const WindingSpace space = WindingSpaceOf(core);
    // Lengths need only the separator, while the effective parameters are formatted from the whole
    // settings.
    const std::string decimal = DecimalText(settings);
    return {
        {T::Ae.control, EffectiveParameterText(e.Ae, settings)},
        {T::le.control, EffectiveParameterText(e.le, settings)},
        {T::Ve.control, EffectiveParameterText(e.Ve, settings)},
        {T::bw.control, space.width.Text(decimal)},
        {T::hw.control, space.height.Text(decimal)},
    };
}

std::vector<TransformerFill> TransformerMaterialFills(const Ferrite& ferrite,
                                                      const TNumberSettings& settings) {
    using T = TransformerTable;
    const std::string decimal = DecimalText(settings);
    return {
        {T::mu.control, ferrite.mu.Text(decimal)},
        {T::Bsat.control, ferrite.saturation100.Text(decimal)},
        {T::k.control, ferrite.k.Text(decimal)},
        {T::alpha.control, ferrite.alpha.Text(decimal)},
        {T::beta.control, ferrite.beta.Text(decimal)},
    };
}

} // namespace uc3842
