#include "report/ReportText.h"

#include "report/Graphemes.h"
#include "unicode/ShownText.h"
#include "unicode/Utf8.h"

#include <vector>

namespace uc3842 {

namespace {

// The code points as shown (ShownText.h): a control character as its mark, so that the report
// shows every character of a field's text on its line.
std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf8::CodePoint(text, i);
        decoded += ShownCharacter(c);
        i = next;
    }
    return decoded;
}

std::string Encode(std::u32string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char32_t c : text) utf8::Append(encoded, c);
    return encoded;
}

// "…" between the first and the last characters shown.
std::string Shown(std::u32string_view head, std::u32string_view tail) {
    return Encode(head) + "\u2026" + Encode(tail);
}

// Where to cut `text` at byte `i`: there, unless a code point (as a decoding from the start reads
// them) goes across it, then at its start, or its end when `after`. A code point is at most 4
// bytes, and only a byte that is no continuation byte starts one.
std::size_t CodePointCut(std::string_view text, std::size_t i, bool after) {
    const auto continuation = [&](std::size_t k) {
        return (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    };
    std::size_t start = i;
    while (start > 0 && i - start < 3 && continuation(start)) --start;
    if (start == i || continuation(start)) return i;
    const std::size_t end = utf8::CodePoint(text, start).second;
    return end <= i ? i : after ? end : start;
}

} // namespace

std::string ReportText(std::string_view message) {
    // Compared as an unsigned byte: any character beyond ASCII counts as greater than '.'.
    const bool fullStop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
    const std::u32string end = fullStop ? U"." : U"";
    if (message.size() <= 2 * kReportWindow) {
        const std::u32string whole = Decode(message) + end;
        const std::vector<std::size_t> ends = GraphemeEnds(whole);
        if (ends.size() <= kReportShownLimit) return Encode(whole);
        return Shown(std::u32string_view(whole).substr(0, ends[kReportShownEnd - 1]),
                     std::u32string_view(whole).substr(ends[ends.size() - kReportShownEnd - 1]));
    }
    // Cut between code points, within the windows; the shown characters lie well inside.
    const std::u32string head =
        Decode(message.substr(0, CodePointCut(message, kReportWindow, false)));
    const std::u32string tail =
        Decode(message.substr(CodePointCut(message, message.size() - kReportWindow, true))) + end;
    const std::vector<std::size_t> headEnds = GraphemeEnds(head, kReportShownEnd);
    const std::vector<std::size_t> tailEnds = GraphemeEnds(tail);
    const std::size_t tailStart =
        tailEnds.size() <= kReportShownEnd ? 0 : tailEnds[tailEnds.size() - kReportShownEnd - 1];
    return Shown(std::u32string_view(head).substr(0, headEnds.back()),
                 std::u32string_view(tail).substr(tailStart));
}

} // namespace uc3842
