#include "cores/ECores.h"

#include "cores/CatalogueTable.h"

#include <algorithm>
#include <cctype>
#include <numbers>
#include <stdexcept>

namespace uc3842 {

namespace {

constexpr std::string_view kTable =
#include "ECoresCsv.inc"
    ;

constexpr std::string_view kHeader = "name,aliases,A_mm,B_mm,C_mm,D_mm,E_mm,F_mm";

// A dimension of the table: digits with at most four decimals after a point.
Length ReadLength(std::string_view text) {
    try {
        return {ReadTableNumber(text).units};
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("not a length: " + std::string(text));
    }
}

// A name as matching compares it: lower case, no spaces, a comma as a point.
std::string Folded(std::string_view text) {
    std::string folded;
    for (char c : text) {
        if (c == ' ') continue;
        folded += c == ',' ? '.' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

std::string Length::Text(std::string_view decimal) const {
    return TenThousandthsText(units, decimal);
}

EffectiveParameters Effective(const ECore& core) {
    // IEC 60205 for E cores: the pair as one flux path of five parts, each with its length l and
    // area A. The outer legs and the yokes on either side of the centre leg carry half the flux
    // each, so they count as one part of twice the area.
    const double A = core.A.Millimetres(), B = core.B.Millimetres(), C = core.C.Millimetres(),
                 D = core.D.Millimetres(), E = core.E.Millimetres(), F = core.F.Millimetres();
    const double h = B - D;       // height of the back (yoke)
    const double s = F / 2;       // half the centre leg
    const double p = (A - E) / 2; // width of an outer leg
    const double q = C;
    struct Part {
        double l, area;
    };
    const double A1 = 2 * q * p, A2 = 2 * q * h, A3 = 2 * s * q;
    const Part parts[] = {
        {2 * D, A1},                                     // outer legs, both halves
        {E - F, A2},                                     // yokes between the legs
        {2 * D, A3},                                     // centre leg, both halves
        {std::numbers::pi / 4 * (p + h), (A1 + A2) / 2}, // corners at the outer legs
        {std::numbers::pi / 4 * (s + h), (A2 + A3) / 2}, // corners at the centre leg
    };
    double C1 = 0, C2 = 0; // the core constants, sums of l/A and l/A^2
    for (const Part& part : parts) {
        C1 += part.l / part.area;
        C2 += part.l / (part.area * part.area);
    }
    EffectiveParameters effective;
    effective.le = C1 * C1 / C2;
    effective.Ae = C1 / C2;
    effective.Ve = effective.le * effective.Ae;
    return effective;
}

DrawingDimensions PageOneDimensions(const ECore& core) {
    // The drawing's F spans one winding window: half of what the inner faces of the outer legs
    // leave beside the centre leg. Exact: E and F have at most three decimals.
    return {core.A, core.B, core.C, core.D, Length{(core.E.units - core.F.units) / 2}};
}

std::vector<ECore> ReadECores(std::string_view table) {
    std::vector<ECore> cores;
    ForEachTableRow(table, kHeader, [&](const std::vector<std::string>& fields) {
        if (fields.size() != 8) throw std::invalid_argument("not eight fields");
        ECore core;
        core.name = fields[0];
        if (core.name.empty()) throw std::invalid_argument("no name");
        for (std::string_view rest = fields[1]; !rest.empty();) {
            const std::size_t semicolon = rest.find(';');
            if (semicolon != 0) core.aliases.emplace_back(rest.substr(0, semicolon));
            rest = semicolon == std::string_view::npos ? std::string_view()
                                                       : rest.substr(semicolon + 1);
        }
        Length* dimensions[] = {&core.A, &core.B, &core.C, &core.D, &core.E, &core.F};
        for (std::size_t i = 0; i < 6; ++i) *dimensions[i] = ReadLength(fields[2 + i]);
        cores.push_back(std::move(core));
    });
    return cores;
}

std::span<const ECore> ECoreCatalogue() {
    static const std::vector<ECore> catalogue = ReadECores(kTable);
    return catalogue;
}

const ECore* FindECore(std::string_view name) {
    for (const ECore& core : ECoreCatalogue())
        if (core.name == name) return &core;
    return nullptr;
}

bool Matches(const ECore& core, std::string_view typed) {
    const std::string text = Folded(typed);
    const auto size = [](std::string_view name) { // after the letters: "25/13/7" of "e25/13/7"
        return name.substr(
            std::min(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), name.size()));
    };
    const auto matches = [&](std::string_view name) {
        const std::string folded = Folded(name);
        return StartsWith(folded, text) || StartsWith(size(folded), text);
    };
    return matches(core.name) || std::any_of(core.aliases.begin(), core.aliases.end(), matches);
}

std::vector<const ECore*> ECoresMatching(std::string_view typed) {
    std::vector<const ECore*> found;
    for (const ECore& core : ECoreCatalogue())
        if (Matches(core, typed)) found.push_back(&core);
    return found;
}

const ECore* ECoreForEnter(std::string_view typed) {
    if (const ECore* core = FindECore(typed)) return core;
    const std::vector<const ECore*> found = ECoresMatching(typed);
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace uc3842
