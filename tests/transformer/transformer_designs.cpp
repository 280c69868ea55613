// transformer_designs [count] [seed]: random designs of the transformer design window
// (TransformerDesigns.h) and what the desktop's form shows for them, one design a line, as JSON:
// {"decimal": separator, "grouping": separator, "in": {field: text}, "out": the window's text
// (TransformerViewText), "drawings": [the drawing at Umin, at Umax]}. The designs go one after
// another through one form, as a user types them: each sets page 3's input fields and the
// window's, then the form recalculates (FormModel::Recalculate) under the design's number
// settings, the Czech, the English or the German ones, the number texts written in its decimal
// separator. A text that is no number on page 3 leaves the window as the design before left it.
// The reference that the browser edition's differential (web/node/transformer-differential.js)
// holds the WebAssembly core's window to.
#include "TransformerDesigns.h"

#include "form/FormModel.h"
#include "transformer/TransformerDrawing.h"
#include "unicode/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

using namespace uc3842;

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

void PutSeparator(char32_t c) {
    PutString(c == U' ' ? " " : std::string(1, static_cast<char>(c)));
}

// The figures of a drawing exactly: 17 significant digits read back as the same double.
void PutDrawing(const PeriodDrawing& drawing) {
    static constexpr const char* kKinds[] = {"axis", "tick", "primary", "secondary", "flux"};
    static constexpr const char* kAnchors[] = {"start", "middle", "end"};
    std::printf("{\"drawn\":%s,\"description\":", drawing.drawn ? "true" : "false");
    PutString(drawing.description);
    std::fputs(",\"lines\":[", stdout);
    for (std::size_t i = 0; i < drawing.lines.size(); ++i) {
        const DrawingLine& line = drawing.lines[i];
        std::printf("%s{\"kind\":\"%s\",\"points\":[", i ? "," : "",
                    kKinds[static_cast<int>(line.kind)]);
        for (std::size_t j = 0; j < line.points.size(); ++j)
            std::printf("%s%.17g,%.17g", j ? "," : "", line.points[j].x, line.points[j].y);
        std::fputs("]}", stdout);
    }
    std::fputs("],\"labels\":[", stdout);
    for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
        const DrawingLabel& label = drawing.labels[i];
        std::printf("%s{\"x\":%.17g,\"y\":%.17g,\"text\":", i ? "," : "", label.at.x, label.at.y);
        PutString(label.text);
        std::printf(",\"anchor\":\"%s\",\"caption\":%s}", kAnchors[static_cast<int>(label.anchor)],
                    label.caption ? "true" : "false");
    }
    std::fputs("]}", stdout);
}

// A number's text in the settings' decimal separator (the designs write the decimal comma);
// the pickers' names stay as they are.
std::string InSettings(std::string text, const TNumberSettings& settings) {
    if (settings.DecimalSeparator == U'.')
        for (char& c : text) c = c == ',' ? '.' : c == '.' ? ',' : c;
    return text;
}

bool IsPicker(const std::string& control) {
    return control == TransformerTable::core.control ||
           control == TransformerTable::material.control;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const auto seed = static_cast<unsigned>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    static constexpr TNumberSettings kSettings[] = {{U',', U' '}, {U'.', U','}, {U',', U'.'}};
    uc3842::test::TransformerDesigns designs(seed);
    std::mt19937 pick(seed);
    FormModel form(kSettings[0]);
    for (long i = 0; i < count; ++i) {
        const TNumberSettings& settings = kSettings[pick() % std::size(kSettings)];
        std::map<std::string, std::string> texts = designs.Next();
        for (auto& [control, text] : texts) {
            if (!IsPicker(control)) text = InSettings(std::move(text), settings);
            form.Control(control)->SetText(utf8::ToUtf16(text));
        }
        form.Recalculate(settings);
        std::fputs("{\"decimal\":", stdout);
        PutSeparator(settings.DecimalSeparator);
        std::fputs(",\"grouping\":", stdout);
        PutSeparator(settings.ThousandsSeparator);
        std::fputs(",\"in\":{", stdout);
        const char* separator = "";
        for (const auto& [name, text] : texts) {
            std::fputs(separator, stdout);
            PutString(name);
            std::putchar(':');
            PutString(text);
            separator = ",";
        }
        std::fputs("},\"out\":", stdout);
        PutString(TransformerViewText(form.Transformer()));
        std::fputs(",\"drawings\":[", stdout);
        PutDrawing(DrawPeriod(form.Transformer(), TransformerVoltage::Lowest, settings));
        std::putchar(',');
        PutDrawing(DrawPeriod(form.Transformer(), TransformerVoltage::Highest, settings));
        std::puts("]}");
    }
    return std::ferror(stdout) ? 1 : 0;
}
