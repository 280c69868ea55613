#pragma once
// How one separator of the user's locale becomes a single character.

#include <string_view>

namespace uc3842 {

// The separator that a locale item stands for: its one character; U'\0' for an empty item; the
// default for an item of more than one character or one that cannot be decoded. `codeset` is the
// locale's character set (as nl_langinfo gives it); UTF-8 is decoded here, others through iconv.
char32_t SeparatorFromLocaleItem(std::string_view item, std::string_view codeset,
                                 char32_t defaultSeparator);

} // namespace uc3842
