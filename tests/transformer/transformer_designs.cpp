// transformer_designs [count] [seed]: random designs of the transformer design window
// (TransformerDesigns.h) and what the MPFR backend's window shows for them, one design a line, as
// JSON: {"in": {field: text}, "out": the window's text (TransformerRunText)}, under the decimal
// comma and blank grouping. The reference for a differential of the browser edition's window.
#include "TransformerDesigns.h"
#include "TransformerRun.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace uc3842_mpfr::test {
std::string TransformerRunText(const std::map<std::string, std::string>& texts);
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

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    uc3842::test::TransformerDesigns designs(seed);
    for (long i = 0; i < count; ++i) {
        const std::map<std::string, std::string> texts = designs.Next();
        std::fputs("{\"in\":{", stdout);
        const char* separator = "";
        for (const auto& [name, text] : texts) {
            std::fputs(separator, stdout);
            PutString(name);
            std::putchar(':');
            PutString(text);
            separator = ",";
        }
        std::fputs("},\"out\":", stdout);
        PutString(uc3842_mpfr::test::TransformerRunText(texts));
        std::puts("}");
    }
    return std::ferror(stdout) ? 1 : 0;
}
