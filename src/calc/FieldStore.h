#pragma once

#include <string>
#include <string_view>

namespace uc3842 {

// The fields of the window by control name: all the recalculation needs of it.
class FieldStore {
public:
    virtual ~FieldStore() = default;
    // The field's current text (UTF-8), read afresh each time.
    virtual std::string Text(std::string_view control) const = 0;
    // Setting the text a field already holds leaves it untouched.
    virtual void SetText(std::string_view control, std::string_view text) = 0;
};

} // namespace uc3842
