// The error report's text on any bytes: no crash, no undefined behaviour, and a text that a reader
// can trust. A first byte of 1 modulo 8 repeats the rest past the windows decoded at each end, so
// that both ways of shortening are reached (the long way, costlier, for fewer inputs). What must
// hold:
// - the text is well-formed UTF-8 (checked here by Unicode's table of well-formed sequences), no
//   longer than the windows allow;
// - it ends in "." after a message whose last byte sorts after ".";
// - it is the message whole (each byte that is no UTF-8 as U+FFFD, the full stop after it) when
//   that has at most 300 characters; else a start of 1 to 150 characters of it, "…", and an end
//   of 1 to 150 characters of it; each character shown as a field shows it, so that no control
//   character, line separator or lone surrogate reaches the message box.
#include "Check.h"
#include "report/Graphemes.h"
#include "report/ReportText.h"
#include "unicode/ShownText.h"
#include "unicode/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace uc3842;

namespace {

// Unicode's well-formed byte sequences: each lead byte with the range of its second byte.
bool WellFormed(const std::string& text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned lead = byte(i);
        std::size_t length = 1;
        unsigned low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
        i += length;
    }
    return true;
}

std::u32string Decoded(const std::string& text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf8::CodePoint(text, i);
        decoded += c;
        i = next;
    }
    return decoded;
}

std::size_t Characters(const std::string& text) {
    return GraphemeEnds(Decoded(text)).size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 8 == 1) {
        const std::string unit = message;
        while (message.size() <= 2 * kReportWindow + data[0]) message += unit;
    }
    const std::string shown = ReportText(message);
    CHECK(WellFormed(shown));
    CHECK(shown.size() <= 2 * 3 * kReportWindow + 4); // each byte at most a U+FFFD, "…" and "."
    const bool fullStop = static_cast<unsigned char>(message.back()) > '.';
    CHECK(!fullStop || shown.back() == '.');

    for (const char32_t c : Decoded(shown)) CHECK(ShownCharacter(c) == c);

    std::string whole;
    for (const char32_t c : Decoded(message)) utf8::Append(whole, ShownCharacter(c));
    if (fullStop) whole += '.';
    CHECK(WellFormed(whole));
    if (message.size() <= 2 * kReportWindow && Characters(whole) <= kReportShownLimit) {
        CHECK(shown == whole);
        return 0;
    }
    // Some "…" of the text parts a start of the whole from an end of it.
    const std::string ellipsis = "\u2026";
    for (std::size_t at = shown.find(ellipsis); at != std::string::npos;
         at = shown.find(ellipsis, at + 1)) {
        const std::string head = shown.substr(0, at), tail = shown.substr(at + ellipsis.size());
        if (!head.empty() && !tail.empty() && whole.starts_with(head) && whole.ends_with(tail) &&
            Characters(head) <= kReportShownEnd && Characters(tail) <= kReportShownEnd)
            return 0;
    }
    CHECK(false);
    return 0;
}
