// recalculation_designs [count] [seed]: random designs (Designs.h) and what the MPFR backend's
// cycle makes of them, one design a line, as JSON: {"in": {field: text}, "out": {field: text},
// "error": message or ""}; every input and result field, under the decimal comma and blank
// grouping. The reference that the browser edition's differential (web/node/differential.js)
// holds the WebAssembly module to.
#include "Designs.h"
#include "Recalculation.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace uc3842_mpfr::test {
void Recalculate(const std::map<std::string, std::string>& texts,
                 std::map<std::string, std::string>& after, std::string& error);
} // namespace uc3842_mpfr::test

namespace {

void PutString(const std::string& text) {
    std::putchar('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (byte < 0x20)
            std::printf("\\u%04x", byte);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

void PutTexts(const std::map<std::string, std::string>& texts) {
    std::putchar('{');
    const char* separator = "";
    for (const auto& [name, text] : texts) {
        std::fputs(separator, stdout);
        PutString(name);
        std::putchar(':');
        PutString(text);
        separator = ",";
    }
    std::putchar('}');
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    uc3842::test::Designs designs(seed);
    std::map<std::string, std::string> after;
    std::string error;
    for (long i = 0; i < count; ++i) {
        const std::map<std::string, std::string> texts = designs.Next();
        uc3842_mpfr::test::Recalculate(texts, after, error);
        std::fputs("{\"in\":", stdout);
        PutTexts(texts);
        std::fputs(",\"out\":", stdout);
        PutTexts(after);
        std::fputs(",\"error\":", stdout);
        PutString(error);
        std::fputs("}\n", stdout);
    }
    return std::ferror(stdout) ? 1 : 0;
}
