#include "numtext/LocaleSeparator.h"
#include "numtext/numtext.h"
#include "unicode/Utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace uc3842 {

TNumberSettings NumberSettings;

namespace {

// One character decoded from UTF-8 that must make up the whole text; U'\0' when it does not (no
// character, several characters, or invalid UTF-8: overlong forms, surrogates, beyond U+10FFFF).
char32_t DecodeSingleUtf8(std::string_view text) {
    if (text.empty()) return U'\0';
    const utf8::DecodedChar d = utf8::Decode(text, 0);
    return d.size == text.size() ? d.c : U'\0';
}

bool IsUtf8(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

// The item converted from `codeset` to UTF-32 through iconv; U'\0' unless it is one character.
char32_t DecodeThroughIconv(std::string_view item, std::string_view codeset) {
    const std::string from(codeset);
    iconv_t cd = iconv_open("UTF-32LE", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return U'\0';
    std::string in(item);
    unsigned char out[8];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Anything left over, an invalid sequence or other than exactly one character: no single one.
    if (done == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4)
        return U'\0';
    const std::uint32_t c = out[0] | (std::uint32_t{out[1]} << 8) | (std::uint32_t{out[2]} << 16) |
                            (std::uint32_t{out[3]} << 24);
    return static_cast<char32_t>(c);
}

// Whether the environment variable `name` is set to a text that is not empty.
bool HasValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

char32_t SeparatorFromLocaleItem(std::string_view item, std::string_view codeset,
                                 char32_t defaultSeparator) {
    if (item.empty()) return U'\0';
    char32_t c;
    if (item.size() == 1 && static_cast<unsigned char>(item[0]) < 0x80)
        c = static_cast<char32_t>(item[0]); // ASCII reads the same in every locale character set
    else if (IsUtf8(codeset))
        c = DecodeSingleUtf8(item);
    else
        c = DecodeThroughIconv(item, codeset);
    return c != U'\0' ? c : defaultSeparator;
}

void ReadNumberSettings() {
    TNumberSettings settings;
    // With no locale chosen for numbers at all the defaults stand (not the C locale's).
    if (HasValue("LC_ALL") || HasValue("LC_NUMERIC") || HasValue("LANG")) {
        if (locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
#ifdef __GLIBC__
            const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
#else
            const char* codeset = "";
#endif
            const std::string_view set = codeset != nullptr ? codeset : "";
            settings.DecimalSeparator =
                SeparatorFromLocaleItem(nl_langinfo_l(RADIXCHAR, locale), set, U'.');
            settings.ThousandsSeparator =
                SeparatorFromLocaleItem(nl_langinfo_l(THOUSEP, locale), set, U',');
            freelocale(locale);
        }
    }
    NumberSettings = settings;
}

} // namespace uc3842
