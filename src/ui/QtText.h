#pragma once
// Texts of the Qt-free parts (UTF-8) as Qt's strings, and the program's texts (texts/Texts.h).

#include "texts/Texts.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString QtText(TextId id) {
    return FromUtf8(UiText(id));
}

// The text with "%1", "%2"… replaced by the arguments in turn.
inline QString QtText(TextId id, std::initializer_list<QString> arguments) {
    std::vector<std::string> held;
    for (const QString& argument : arguments) held.push_back(argument.toStdString());
    const std::vector<std::string_view> views(held.begin(), held.end());
    return QString::fromStdString(FormatText(id, views));
}

} // namespace uc3842
