#pragma once
// How a text is shown wherever the user reads it (an input field, the error report, the printed
// sheet) in both editions: every character as itself, but for those that a toolkit would drop,
// break the line at, blank out or draw as nothing. Each of those shows as a visible mark:
//   - a C0 control character as its control picture (U+0000 ␀ … U+001F ␟: U+2400 + its code),
//     so a line break shows as ␊, a carriage return as ␍, a tab as ␉;
//   - DEL as ␡ (U+2421); a C1 control character (U+0080 … U+009F) as U+FFFD;
//   - the line and paragraph separators (U+2028, U+2029) as ␤ (U+2424);
//   - the object replacement character (U+FFFC), which stands for an embedded object, as U+FFFD;
//   - a lone surrogate, which is no character, as U+FFFD.
// A mark is one UTF-16 code unit for one code unit of the text, and a surrogate pair shows as
// itself: the shown text is as long as the text, and a position (a caret, a selection's ends) in
// one is the same position in the other.

#include <string>
#include <string_view>

namespace uc3842 {

// The mark that shows the code point `c`, or `c` itself. A surrogate code point is a lone
// surrogate.
constexpr char32_t ShownCharacter(char32_t c) {
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFC) return 0xFFFD;
    if (c == 0x2028 || c == 0x2029) return 0x2424;
    return c;
}

// The text as shown, code unit for code unit.
std::u16string ShownText(std::u16string_view text);

} // namespace uc3842
