#include "field/ReportText.h"

#include "field/Graphemes.h"
#include "numtext/Utf8.h"

#include <vector>

namespace uc3842 {

namespace {

std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf8::CodePoint(text, i);
        decoded += c;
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

// The first `count` characters of `text`, or all of it.
std::u32string_view Head(std::u32string_view text, std::size_t count) {
    const std::vector<std::size_t> ends = GraphemeEnds(text);
    return ends.size() <= count ? text : text.substr(0, ends[count - 1]);
}

// The last `count` characters of `text`, or all of it.
std::u32string_view Tail(std::u32string_view text, std::size_t count) {
    const std::vector<std::size_t> ends = GraphemeEnds(text);
    return ends.size() <= count ? text : text.substr(ends[ends.size() - count - 1]);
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
    const std::u32string_view end = fullStop ? U"." : U"";
    std::u32string head, tail;
    if (message.size() <= 2 * kReportWindow) {
        const std::u32string whole = Decode(message) + std::u32string(end);
        if (GraphemeEnds(whole).size() <= kReportShownLimit) return Encode(whole);
        head = Head(whole, kReportShownEnd);
        tail = Tail(whole, kReportShownEnd);
    } else {
        // Cut between code points, within the windows; the shown characters lie well inside.
        const std::size_t headEnd = CodePointCut(message, kReportWindow, false);
        const std::size_t tailStart = CodePointCut(message, message.size() - kReportWindow, true);
        head = Head(Decode(message.substr(0, headEnd)), kReportShownEnd);
        tail = Tail(Decode(message.substr(tailStart)) + std::u32string(end), kReportShownEnd);
    }
    return Encode(head) + "\u2026" + Encode(tail);
}

} // namespace uc3842
