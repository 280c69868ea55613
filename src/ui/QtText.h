#pragma once
// The program's texts (texts/Texts.h) as Qt's strings.

#include "texts/Texts.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

inline QString QtText(TextId id) {
    const std::string_view text = UiText(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text with "%1", "%2"… replaced by the arguments in turn.
inline QString QtText(TextId id, std::initializer_list<QString> arguments) {
    std::vector<std::string> held;
    for (const QString& argument : arguments) held.push_back(argument.toStdString());
    const std::vector<std::string_view> views(held.begin(), held.end());
    return QString::fromStdString(FormatText(id, views));
}

} // namespace uc3842
