// FormatFieldNumber on arbitrary 80-bit patterns: a text of the number or scientific form (or a
// special text) that reads back, grouping removed, to a number showing the same text.
#include "FuzzSettings.h"
#include "unicode/Utf8.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace uc3842;

namespace {

// The UTF-8 bytes of a separator; none for U'\0'.
std::string Utf8(char32_t c) {
    const utf8::EncodedChar e = utf8::Encode(c);
    return std::string(e.bytes, e.size);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the form of `text` and returns it without thousands separators.
std::string CheckForm(const std::string& text, int decimals, const TNumberSettings& settings) {
    const std::string dec = Utf8(settings.DecimalSeparator);
    const std::string sep = Utf8(settings.ThousandsSeparator);
    size_t i = text[0] == '-' ? 1 : 0;
    std::string plain = text.substr(0, i);
    const size_t e = text.find('E');
    if (e != std::string::npos) { // d[.ddd]E<n>: at most 16 digits, no grouping
        if (!IsDigit(text[i])) abort();
        plain += text.substr(i);
        if (text.size() - e < 3 || text[e + 1] == '0') abort();
        for (size_t j = e + 1; j < text.size(); ++j)
            if (!IsDigit(text[j])) abort();
        return plain;
    }
    // Integer part: at most 16 digits, grouped by threes from the right unless grouping is off.
    std::string run;
    std::vector<size_t> runs;
    for (;;) {
        while (i < text.size() && IsDigit(text[i])) run += text[i++];
        runs.push_back(run.size());
        plain += run;
        run.clear();
        if (sep.empty() || text.compare(i, sep.size(), sep) != 0) break;
        i += sep.size();
    }
    size_t digits = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        digits += runs[r];
        const bool ok =
            sep.empty() ? runs[r] >= 1 : (r == 0 ? runs[r] >= 1 && runs[r] <= 3 : runs[r] == 3);
        if (!ok) abort();
    }
    if (digits > 16) abort();
    if (decimals == 0) {
        if (i != text.size()) abort();
        return plain;
    }
    if (text.compare(i, dec.size(), dec) != 0) abort();
    plain += text.substr(i, dec.size());
    i += dec.size();
    if (text.size() - i != static_cast<size_t>(decimals)) abort();
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) abort();
        plain += text[i];
    }
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    SetArithmeticSettings();
    TNumberSettings settings = PickFuzzSettings(data[0]);
    if (settings.DecimalSeparator == U'\0') settings.DecimalSeparator = U'.';
    const int decimals = data[1] % 3;
    Float80 x;
    std::memcpy(&x.significand, data + 2, 8);
    std::memcpy(&x.signExponent, data + 10, 2);

    const std::string text = FormatFieldNumber(x, decimals, settings);
    if (text.empty()) abort();
    if (text == "INF" || text == "-INF" || text == "NAN") return 0;
    const std::string plain = CheckForm(text, decimals, settings);
    if (text.size() <= 15 && text.capacity() > 15) abort(); // stays in the small buffer

    Float80 back;
    try {
        back = ParseFieldNumber(plain, settings);
    } catch (const EConvertError&) {
        return 0; // rounded up past the largest extended value
    }
    if (FormatFieldNumber(back, decimals, settings) != text) abort();
    return 0;
}
