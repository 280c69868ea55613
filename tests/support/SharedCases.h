#pragma once
// The cases that the desktop's and the browser edition's tests share (tests/data/shared-cases.tsv,
// whose first lines say how a field is written), read for the C++ tests.

#include "unicode/Utf16.h"
#include "unicode/Utf8.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace uc3842::test {

namespace shared {

// The field's text from `i` to its end, or up to the "*" of a repetition when `inRepeat`.
inline std::u32string Decode(std::string_view field, std::size_t& i, bool inRepeat) {
    std::u32string text;
    while (i < field.size() && !(inRepeat && field[i] == '*')) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char escaped = field[i + 1];
            if (escaped == 'u') {
                const std::size_t close = field.find('}', i);
                text += static_cast<char32_t>(
                    std::stoul(std::string(field.substr(i + 3, close - i - 3)), nullptr, 16));
                i = close + 1;
            } else {
                text += escaped == 't'   ? U'\t'
                        : escaped == 'n' ? U'\n'
                        : escaped == 'r' ? U'\r'
                                         : char32_t(escaped);
                i += 2;
            }
        } else if (field[i] == '{') {
            const std::u32string unit = Decode(field, ++i, true);
            const std::size_t close = field.find('}', i);
            for (auto count = std::stoul(std::string(field.substr(i + 1, close - i - 1)));
                 count > 0; --count)
                text += unit;
            i = close + 1;
        } else {
            const auto [c, next] = utf8::CodePoint(field, i);
            text += c;
            i = next;
        }
    }
    return text;
}

} // namespace shared

// The fields after the kind of every row of `kind`, in the file's order.
inline std::vector<std::vector<std::u32string>> SharedCases(std::string_view kind) {
    std::ifstream file(UC3842_SHARED_CASES);
    if (!file) throw std::runtime_error("cannot read " UC3842_SHARED_CASES);
    std::vector<std::vector<std::u32string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(std::string(kind) + '\t')) continue;
        std::vector<std::u32string> fields;
        for (std::size_t start = kind.size() + 1, end; start <= line.size(); start = end + 1) {
            end = std::min(line.find('\t', start), line.size());
            std::size_t i = 0;
            fields.push_back(
                shared::Decode(std::string_view(line).substr(start, end - start), i, false));
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

inline std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) utf8::Append(out, c);
    return out;
}

inline std::u16string Utf16(std::u32string_view text) {
    std::u16string out;
    for (const char32_t c : text) utf16::Append(out, c);
    return out;
}

// The refusal tooltip of the shared cases for `kind` and `character` under `decimal`.
inline std::u16string SharedRefusalText(std::u32string_view kind,
                                        std::u32string_view character = U"",
                                        std::u32string_view decimal = U".") {
    for (const auto& row : SharedCases("refusal"))
        if (row.at(0) == kind && row.at(1) == character && row.at(2) == decimal)
            return Utf16(row.at(4));
    throw std::runtime_error("no shared refusal case " + Utf8(kind) + " " + Utf8(character));
}

// The results of the form's initial values (control, text), with "." as the decimal separator
// and no grouping.
inline std::vector<std::pair<std::string, std::string>> DefaultResults() {
    std::vector<std::pair<std::string, std::string>> results;
    for (const auto& row : SharedCases("result")) {
        std::string text = Utf8(row.at(1));
        std::erase(text, '_');
        results.emplace_back(Utf8(row.at(0)), text);
    }
    return results;
}

} // namespace uc3842::test
