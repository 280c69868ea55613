#include "unicode/ShownText.h"

#include "unicode/Utf16.h"

namespace uc3842 {

std::u16string ShownText(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf16::CodePoint(text, i);
        if (next - i == 2)
            shown.append(text.substr(i, 2)); // a pair: a character beyond the BMP, as it is
        else
            shown += static_cast<char16_t>(ShownCharacter(c)); // every mark lies in the BMP
        i = next;
    }
    return shown;
}

} // namespace uc3842
