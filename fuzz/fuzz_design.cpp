// A design's file and link on any bytes: no crash, no undefined behaviour, and what must hold:
// - read as a file and as a link, a reading names each input field at most once, gives text only
//   to input fields and no longer text than a field holds (which would be cut), and opening it
//   changes no field that it did not read (a field whose line
//   could not be read keeps the user's text; any other field not read gets its initial text),
//   but that an empty text opens as the "0" that the next tick would write into it;
// - a design whose fields hold any texts made from the bytes (UTF-16 code units, lone surrogates
//   included, up to the longest a field holds) goes round the file and the link unchanged, with
//   no notice (opened, an empty text is "0").
#include "Check.h"
#include "design/DesignText.h"
#include "field/FieldRules.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace uc3842;

namespace {

// A text as a design opened holds it: an empty one as the next tick's "0".
std::u16string OpenedText(const std::u16string& text) {
    return text.empty() ? u"0" : text;
}

void CheckReading(const DesignReading& reading, const Design& current) {
    const Design initial = InitialDesign();
    for (const DesignField& field : reading.read) {
        CHECK(std::count_if(reading.read.begin(), reading.read.end(),
                            [&](const DesignField& f) { return f.control == field.control; }) == 1);
        CHECK(field.text.size() <= FieldRules::kTextLimit);
    }
    (void)reading.Notice();
    const Design opened = reading.Opened(current);
    CHECK(opened.size() == initial.size());
    for (std::size_t i = 0; i < opened.size(); ++i) {
        CHECK(opened[i].control == initial[i].control);
        if (!reading.isDesign) {
            CHECK(opened[i].text == current[i].text);
            continue;
        }
        const auto read =
            std::find_if(reading.read.begin(), reading.read.end(),
                         [&](const DesignField& f) { return f.control == opened[i].control; });
        const bool unreadable = std::find(reading.unreadable.begin(), reading.unreadable.end(),
                                          opened[i].control) != reading.unreadable.end();
        const std::u16string& given = unreadable                   ? current[i].text
                                      : read != reading.read.end() ? read->text
                                                                   : initial[i].text;
        CHECK(opened[i].text == OpenedText(given));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Design current = InitialDesign();
    for (DesignField& field : current) field.text += u'x';
    CheckReading(ReadDesignFile(bytes), current);
    CheckReading(ReadDesignFragment(bytes), current);
    // The same bytes with the format line, so that the field lines are reached.
    CheckReading(ReadDesignFile("uc3842-design=1\n" + std::string(bytes)), current);
    CheckReading(ReadDesignFragment("uc3842-design=1&" + std::string(bytes)), current);

    // Pairs of bytes as UTF-16 code units, shared out among the fields at each byte 0xFF.
    Design design = InitialDesign();
    std::size_t field = 0;
    for (std::size_t i = 0; i + 1 < size && field < design.size(); i += 2) {
        if (data[i] == 0xFF) {
            design[field++].text.clear();
            continue;
        }
        if (field < design.size() && design[field].text.size() < FieldRules::kTextLimit)
            design[field].text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    for (const DesignReading& reading :
         {ReadDesignFile(DesignFile(design)), ReadDesignFragment(DesignFragment(design))}) {
        CHECK(reading.isDesign && reading.skipped.empty() && reading.unreadable.empty());
        const Design opened = reading.Opened(current);
        for (std::size_t i = 0; i < design.size(); ++i)
            CHECK(opened[i].text == OpenedText(design[i].text));
    }
    return 0;
}
