/*
 * Writes a design as a text file or a link fragment and reads both back. Writing keeps just the
 * fields that differ from the initial design, after a line that names the format and its version.
 * Reading collects the fields it understood, the controls whose text was damaged and a note on
 * each skipped part in a DesignReading; nothing is applied yet. Notice then words the outcome for
 * the user, and Opened builds the full design from the reading, the current design and the initial
 * one. File and link share the backslash escapes; a link adds percent-encoding around them.
 */
#include "design/DesignText.h"

#include "calc/FieldStore.h"
#include "calc/PageTables.h"
#include "calc/cycle.h"
#include "field/FieldRules.h"
#include "field/FormTable.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace uc3842 {

namespace {

constexpr std::size_t kNamedSkips = 5; // skipped lines named in a notice; the rest are counted

// The input field of that name among a design's fields.
const DesignField* InputNamed(const Design& fields, std::string_view name) {
    for (const DesignField& field : fields)
        if (field.control == name) return &field;
    return nullptr;
}

// Covers controls of each kind, not just inputs, so that ReadField can tell a known field that
// takes no input from an unknown name.
bool IsControlName(std::string_view name) {
    return std::any_of(FormControls().begin(), FormControls().end(),
                       [name](const FormControl& c) { return c.name == name; });
}

// Code units that can't stand raw in a line: a line break would end the value early, and a
// surrogate without its partner has no UTF-8 form. A proper pair arrives in EscapedText as one
// code point above 0xFFFF and is not tested here.
bool Escaped(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           utf16::IsSurrogate(c);
}

constexpr char kHex[] = "0123456789ABCDEF";

void AppendCodeUnitEscape(std::string& out, char16_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// A text as a line's value: UTF-8 with the escapes.
std::string EscapedText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf16::CodePoint(text, i);
        if (c == u'\\') {
            out += "\\\\";
        } else if (c < 0x10000 && Escaped(static_cast<char16_t>(c))) {
            AppendCodeUnitEscape(out, static_cast<char16_t>(c));
        } else {
            utf8::Append(out, c);
        }
        i = next;
    }
    return out;
}

// The value of a hex digit in either case, or -1 for another character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A line's value back as the text: none for a broken escape or UTF-8.
std::optional<std::u16string> UnescapedText(std::string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        if (value[i] == '\\') {
            if (i + 1 < value.size() && value[i + 1] == '\\') {
                out += u'\\';
                i += 2;
                continue;
            }
            // The length is tested first, so a backslash at the very end is refused before the
            // character after it is read.
            if (i + 6 > value.size() || value[i + 1] != 'u') return std::nullopt;
            int unit = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const int digit = HexDigit(value[k]);
                if (digit < 0) return std::nullopt;
                unit = unit * 16 + digit;
            }
            // One code unit goes in as it is, lone surrogates included, which is what lets
            // EscapedText's output round-trip. Two escapes that form a pair join up in the text.
            out += static_cast<char16_t>(unit);
            i += 6;
            continue;
        }
        const utf8::DecodedChar d = utf8::Decode(value, i);
        if (d.size == 0) {
            if (value[i] != '\0') return std::nullopt;
            out += u'\0'; // a NUL byte written by hand stands for itself
            ++i;
            continue;
        }
        utf16::Append(out, d.c);
        i += d.size;
    }
    return out;
}

// The comma stays readable in a link, so "3,3" is not turned into "3%2C3". "&", "=", "%" and the
// backslash are not in the set and get encoded, which keeps a value from being split as parts.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == ',';
}

std::string PercentEncoded(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // Unsigned before the shift: a byte above 0x7F could be negative as a char and would index
        // outside kHex. 0xC5 gives "%C5".
        const auto c = static_cast<unsigned char>(b);
        if (Unreserved(c)) {
            out += b;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" at the end is refused, as is "%G1". A "+" is
        // no space here and stays a plus.
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The lines of a design, each as control and escaped value: the fields of `initial`, in its
// order, whose texts differ from its.
std::vector<std::pair<std::string_view, std::string>> Lines(const Design& design,
                                                            const Design& initial) {
    std::vector<std::pair<std::string_view, std::string>> lines;
    for (const DesignField& start : initial) {
        const auto field =
            std::find_if(design.begin(), design.end(),
                         [&start](const DesignField& f) { return f.control == start.control; });
        // A field that the design lacks counts as unchanged. Leaving out equal texts is sound
        // because Opened starts from the initial design, so both sides need the same initial
        // texts.
        if (field == design.end() || field->text == start.text) continue;
        lines.emplace_back(start.control, EscapedText(field->text));
    }
    return lines;
}

std::string FormatLine() {
    return std::string(kDesignMark) + "=" + std::to_string(kDesignVersion);
}

// A short name for a notice: a control's name as written, if it looks like one.
std::string Shown(std::string_view name) {
    // The name comes from the document and may be anything, so a long or odd one is dropped and
    // the notice speaks of the field without it. The leading space is part of the result, so the
    // caller adds none.
    const bool plain =
        !name.empty() && name.size() <= 24 && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_';
        });
    return plain ? " " + std::string(name) : std::string();
}

// Takes one field's line or part into `reading`: its control's name and its value, none where
// the value could not be decoded; `where` names the line ("řádek 3").
void ReadField(DesignReading& reading, const Design& fields, std::string_view name,
               std::optional<std::u16string> text, const std::string& where) {
    const auto skip = [&](const std::string& why) {
        reading.skipped.push_back(where + " (" + why + ")");
    };
    const DesignField* input = InputNamed(fields, name);
    if (input == nullptr)
        return skip(IsControlName(name) ? "pole" + Shown(name) + " není vstupní"
                                        : "neznámé pole" + Shown(name));
    // The first mention of a control wins, even when its text was unreadable: a later line can't
    // replace it. Skipped names that match no input are not remembered, so they are reported each
    // time.
    const bool again = std::any_of(reading.read.begin(), reading.read.end(),
                                   [name](const DesignField& f) { return f.control == name; }) ||
                       std::find(reading.unreadable.begin(), reading.unreadable.end(), name) !=
                           reading.unreadable.end();
    if (again) return skip("pole" + Shown(name) + " podruhé");
    if (!text) {
        // Remembered apart from the skipped notes, because Opened gives such a field its current
        // text rather than the initial one.
        reading.unreadable.push_back(input->control);
        return skip("poškozený text pole" + Shown(name));
    }
    // A text the field could never hold: cut, it would be another value.
    if (text->size() > FieldRules::kTextLimit) {
        reading.unreadable.push_back(input->control);
        return skip("text pole" + Shown(name) + " je delší než " +
                    std::to_string(FieldRules::kTextLimit) + " znaků");
    }
    // Takes the control from the field found, not from `name`, which for a link views a decoded
    // string that lives just as long as the handling of that part.
    reading.read.push_back({input->control, std::move(*text)});
}

// The format line's version; none if the line does not name the format.
std::optional<int> Version(std::string_view line) {
    const std::string prefix = std::string(kDesignMark) + "=";
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = line.substr(prefix.size());
    int version = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), version);
    // The number must fill the rest of the line: "1x", an empty text, an overflowing number and 0
    // are all refused. A version above kDesignVersion passes, and Notice tells the user of it.
    if (error != std::errc() || end != digits.data() + digits.size() || version < 1)
        return std::nullopt;
    return version;
}

} // namespace

// One entry for each input control, in the form's order; file and link lines follow that order
// through Lines.
Design InitialDesign() {
    Design design;
    for (const FormControl& c : FormControls())
        if (c.kind == ControlKind::Input) design.push_back({c.name, utf8::ToUtf16(InitialText(c))});
    return design;
}

std::string DesignFile(const Design& design, const Design& initial) {
    std::string file = FormatLine() + "\n";
    for (const auto& [control, value] : Lines(design, initial)) {
        file += control;
        file += '=';
        file += value;
        file += '\n';
    }
    return file;
}

std::string DesignFragment(const Design& design, const Design& initial) {
    std::string fragment = FormatLine();
    for (const auto& [control, value] : Lines(design, initial)) {
        fragment += '&';
        fragment += control;
        fragment += '=';
        // Encoded after the escaping, so a reader must undo the percent signs first and the
        // backslashes second.
        fragment += PercentEncoded(value);
    }
    return fragment;
}

namespace {

// Walks a document's lines (a file's, or a link's parts): the first must name the format, and
// each other one that is not empty goes to `field` with its name for a notice ("řádek 3").
template <class Field>
void ReadLines(DesignReading& reading, std::string_view text, char separator, std::string_view kind,
               Field field) {
    // Empty lines are counted though they are skipped, so the number in a notice matches the line
    // as an editor shows it. Empty text never enters the loop and leaves isDesign unset.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        std::string_view line = text.substr(0, end);
        // At the last line there is no separator to drop, so the rest is removed whole; adding 1
        // to npos would wrap to 0 and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A file written elsewhere may end its lines in CR LF; a real CR in a text is escaped.
        if (separator == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (number == 1) {
            const std::optional<int> version = Version(line);
            // Stops at once when the format is not named: nothing of a foreign document is read or
            // noted as skipped.
            if (!version) return;
            reading.isDesign = true;
            reading.version = *version;
            continue;
        }
        if (!line.empty()) field(line, std::string(kind) + " " + std::to_string(number));
    }
}

} // namespace

DesignReading ReadDesignFile(std::string_view bytes, const Design& fields) {
    DesignReading reading;
    // Left in place, the mark would hide the format name at the start of the first line and the
    // file would be taken for a foreign one.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3); // a byte order mark
    ReadLines(reading, bytes, '\n', "řádek",
              [&reading, &fields](std::string_view line, const std::string& where) {
                  // Splits at the first "=", so further ones belong to the value: "X=a=b" gives
                  // "a=b".
                  const std::size_t equals = line.find('=');
                  if (equals == std::string_view::npos)
                      return reading.skipped.push_back(where + " (chybí „=“)");
                  ReadField(reading, fields, line.substr(0, equals),
                            UnescapedText(line.substr(equals + 1)), where);
              });
    return reading;
}

DesignReading ReadDesignFragment(std::string_view fragment, const Design& fields) {
    DesignReading reading;
    reading.fromLink = true;
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    // A link with no fragment is a valid design with no changes, so Opened gives the initial
    // design and Notice stays empty.
    if (fragment.empty()) {
        reading.isDesign = true;
        reading.version = kDesignVersion;
        return reading;
    }
    ReadLines(reading, fragment, '&', "část",
              [&reading, &fields](std::string_view part, const std::string& where) {
                  // The control's name and the value are decoded apart, so that an encoded "="
                  // stays text.
                  const std::size_t equals = part.find('=');
                  // With no "=" the whole part is decoded as a name, which serves just to choose
                  // between the two messages below.
                  const std::optional<std::string> name = PercentDecoded(part.substr(0, equals));
                  if (!name || equals == std::string_view::npos)
                      return reading.skipped.push_back(
                          where + (name ? " (chybí „=“)" : " (poškozený zápis)"));
                  const std::optional<std::string> value = PercentDecoded(part.substr(equals + 1));
                  // A value with broken percent-encoding is still passed on, as none, so that its
                  // control is noted as unreadable and not merely skipped.
                  ReadField(reading, fields, *name, value ? UnescapedText(*value) : std::nullopt,
                            where);
              });
    return reading;
}

// Empty when the design was read in full and its version is not newer than kDesignVersion.
std::string DesignReading::Notice() const {
    if (!isDesign)
        return fromLink ? "Odkaz nenese návrh UC3842: otevřen je výchozí návrh."
                        : "Soubor není návrh UC3842: jeho první řádek není „" + FormatLine() + "“.";
    std::string notice;
    if (version > kDesignVersion)
        notice = "Návrh je ve formátu verze " + std::to_string(version) +
                 ", tento program zná verzi " + std::to_string(kDesignVersion) +
                 ": přečteno je jen to, čemu rozumí.";
    if (!skipped.empty()) {
        if (!notice.empty()) notice += ' ';
        notice += "Vynecháno, co nešlo přečíst: ";
        // With seven skipped lines the first five are named and the text ends in " a 2 další.".
        for (std::size_t i = 0; i < skipped.size() && i < kNamedSkips; ++i) {
            if (i > 0) notice += ", ";
            notice += skipped[i];
        }
        if (skipped.size() > kNamedSkips)
            notice += " a " + std::to_string(skipped.size() - kNamedSkips) + " další";
        notice += '.';
    }
    return notice;
}

namespace {

// A design's texts as the cycle sees the fields.
class DesignStore : public FieldStore {
public:
    // Holds a reference, so changes go straight into the design, which must outlive the store.
    explicit DesignStore(Design& design) : m_design(design) {}
    std::string Text(std::string_view control) const override {
        const DesignField* field = Find(control);
        // An unknown control reads as empty; SetText ignores one.
        return field ? *utf8::FromUtf16(field->text, '?') : std::string();
    }
    void SetText(std::string_view control, std::string_view text) override {
        DesignField* field = Find(control);
        std::u16string value = utf8::ToUtf16(text);
        if (field != nullptr && field->text != value) field->text = std::move(value);
    }

private:
    // Const and yet gives a writable field: the constness covers the reference, not the design it
    // refers to. That lets Text and SetText share the search.
    DesignField* Find(std::string_view control) const {
        const auto found =
            std::find_if(m_design.begin(), m_design.end(),
                         [control](const DesignField& f) { return f.control == control; });
        return found == m_design.end() ? nullptr : &*found;
    }
    Design& m_design;
};

} // namespace

// Goes through the initial design's fields, so the result has its set and order whatever was read.
// A document that is no design leaves the current one as it is, without the defaulting below.
Design DesignReading::Opened(const Design& current, const Design& initial) const {
    if (!isDesign) return current;
    Design opened = initial;
    for (DesignField& field : opened) {
        const auto found = std::find_if(read.begin(), read.end(), [&field](const DesignField& f) {
            return f.control == field.control;
        });
        if (found != read.end()) {
            field.text = found->text;
            continue;
        }
        // A control that the document doesn't mention keeps the initial text, since the writer
        // leaves out unchanged fields. One that was damaged takes the current design's text
        // instead, if that design has the field.
        if (std::find(unreadable.begin(), unreadable.end(), field.control) == unreadable.end())
            continue;
        const auto own =
            std::find_if(current.begin(), current.end(),
                         [&field](const DesignField& f) { return f.control == field.control; });
        if (own != current.end()) field.text = own->text;
    }
    // What the next tick leaves in each field, so that it changes none of what was opened: an
    // empty text opens as the "0" that the cycle's defaulting writes into it.
    DesignStore store(opened);
    // Runs for each page's table, after all texts are in place, so that fields kept from the
    // current or initial design are defaulted too.
    for (const PageTable& page : PageTables()) DefaultEmptyFields(store, page.defaulting);
    return opened;
}

} // namespace uc3842
