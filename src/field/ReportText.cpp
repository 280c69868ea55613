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

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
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
        // Cut at the start of a UTF-8 sequence (at most 3 bytes away); the shown characters lie
        // well inside each window.
        std::size_t headEnd = kReportWindow;
        for (int k = 0; k < 3 && IsContinuation(message[headEnd]); ++k) --headEnd;
        std::size_t tailStart = message.size() - kReportWindow;
        for (int k = 0; k < 3 && IsContinuation(message[tailStart]); ++k) ++tailStart;
        head = Head(Decode(message.substr(0, headEnd)), kReportShownEnd);
        tail = Tail(Decode(message.substr(tailStart)) + std::u32string(end), kReportShownEnd);
    }
    return Encode(head) + "\u2026" + Encode(tail);
}

} // namespace uc3842
