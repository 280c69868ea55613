#pragma once
// The error report's text, the same on the desktop and in the browser.

#include <cstddef>
#include <string>
#include <string_view>

namespace uc3842 {

// The message as shown: a full stop is appended when the last character of the whole message
// sorts after "." (compared as an unsigned UTF-8 byte). A message longer than kReportShownLimit
// characters (extended grapheme clusters) is shown by its first and last kReportShownEnd
// characters with "…" between them. Only kReportWindow bytes at each end are ever decoded, so a
// report costs the same for a pasted megabyte as for a typed word; the error keeps it whole.
// UTF-8 in and out: each byte that is no UTF-8 shows as U+FFFD, and each character as a field
// shows it (ShownText.h: a control character as its mark), counted as shown.
inline constexpr std::size_t kReportShownLimit = 300;
inline constexpr std::size_t kReportShownEnd = kReportShownLimit / 2;
// Room for the characters shown even when every one is a cluster of several long code points.
inline constexpr std::size_t kReportWindow = 32 * kReportShownEnd;
std::string ReportText(std::string_view message);

} // namespace uc3842
