#include "cores/ECores.h"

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
    std::int64_t units = 0;
    int decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals == 4 || units > 1'000'000'000)
            throw std::invalid_argument("not a length: " + std::string(text));
        units = units * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    if (text.empty() || text == ".")
        throw std::invalid_argument("not a length: " + std::string(text));
    for (int i = std::max(decimals, 0); i < 4; ++i) units *= 10;
    return {units};
}

// One line's fields; a field in double quotes may hold commas.
std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (quoted) throw std::invalid_argument("an unclosed quote");
    return fields;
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
    std::string text = std::to_string(units / kPerMillimetre);
    std::int64_t fraction = units % kPerMillimetre;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction + kPerMillimetre).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + std::string(decimal) + digits;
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
    std::size_t number = 0;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (number == 1) {
            if (line != kHeader) throw std::invalid_argument("line 1: not the catalogue's header");
            continue;
        }
        if (line.empty()) continue;
        try {
            const std::vector<std::string> fields = SplitLine(line);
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
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("line " + std::to_string(number) + ": " + e.what());
        }
    }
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
