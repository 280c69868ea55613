/*
 * Turns a chosen core into the texts for a page's fields and later tells whether those texts still
 * stand. Pick keeps the core and its fills, and Current compares the same fills with the fields,
 * so one list serves both the filling and the check.
 */
#include "cores/CorePick.h"

#include "calc/PageTables.h"
#include "unicode/Utf8.h"

namespace uc3842 {

namespace {

// A separator of U+0000 falls back to a point.
std::string DecimalOf(const TNumberSettings& settings) {
    std::string decimal;
    utf8::Append(decimal, settings.DecimalSeparator == U'\0' ? U'.' : settings.DecimalSeparator);
    return decimal;
}

} // namespace

std::string EffectiveParameterText(double value, const TNumberSettings& settings) {
    return FormatFieldNumber(value, value < 10 ? 2 : 1, {settings.DecimalSeparator, U'\0'});
}

bool HasCorePicker(int page) {
    return page == 0 || page == 1;
}

std::vector<CoreFill> CoreFills(int page, const ECore& core, const TNumberSettings& settings) {
    if (page == 0) {
        using T = TransformerPowerTable;
        const DrawingDimensions d = PageOneDimensions(core);
        const std::string decimal = DecimalOf(settings);
        return {
            {ControlOf<T>(&T::Inputs::A), d.A.Text(decimal)},
            {ControlOf<T>(&T::Inputs::B), d.B.Text(decimal)},
            {ControlOf<T>(&T::Inputs::C), d.C.Text(decimal)},
            {ControlOf<T>(&T::Inputs::D), d.D.Text(decimal)},
            {ControlOf<T>(&T::Inputs::F), d.F.Text(decimal)},
            {ControlOf<T>(&T::Inputs::V), "0"}, // the dimensions decide
        };
    }
    if (page == 1) {
        using T = CoreFluxTable;
        const EffectiveParameters effective = Effective(core);
        return {
            {ControlOf<T>(&T::Inputs::l), EffectiveParameterText(effective.le, settings)},
            {ControlOf<T>(&T::Inputs::Ae), EffectiveParameterText(effective.Ae, settings)},
        };
    }
    return {};
}

const std::vector<CoreFill>& CorePick::Pick(const ECore& core, const TNumberSettings& settings) {
    // The pointer is kept, not a copy, so the core must outlive this object; a catalogue entry
    // does.
    m_core = &core;
    m_fills = CoreFills(m_page, core, settings);
    return m_fills;
}

const ECore* CorePick::Current(const FieldStore& fields) {
    // Texts are compared exactly, not as numbers: "12.50" in place of "12.5" ends the pick. Before
    // the first pick the list is empty and the result null.
    for (const CoreFill& fill : m_fills)
        if (m_core && fields.Text(fill.control) != fill.text) m_core = nullptr;
    return m_core;
}

} // namespace uc3842
