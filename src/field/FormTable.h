#pragma once
// What the window adds to the pages' fields (calc/PageTables.h): where each field and its label
// stand, their captions and tab order, and the initial texts; and the note lines. TPagesDlg
// builds its pages from this table.

#include <span>
#include <string>
#include <string_view>

namespace uc3842 {

enum class ControlKind {
    Input,  // a TSpinEdit, with its label to the right
    Result, // a read-only grey edit box, with its label to the right
    Note,   // a label on its own
};

struct FormControl {
    std::string_view name;
    ControlKind kind;
    int page; // 0, 1 or 2
    int left;
    int top;
    int width;    // fields only
    int tabOrder; // within the page; fields only
    int initial;  // input fields: the value shown at start
    int increment;
    std::string_view label; // the label beside a field; for a note, unused
    int labelLeft;
    int labelTop;
    std::string_view caption; // UTF-8
};

inline constexpr int kInputWidth = 85;
inline constexpr int kInputHeight = 22;
inline constexpr int kResultHeight = 21;
inline constexpr int kLabelHeight = 13;

// The window's timings, which the browser edition's page takes over with the rest of the form.
inline constexpr int kRefreshInterval = 500;  // ms from one recalculation to the next
inline constexpr int kRefusalShowTime = 4000; // ms that a refusal's reason stays under its field

// Every field and note of the pages, page by page.
std::span<const FormControl> FormControls();

// The text a field shows at start: an input field's initial value, "0" in a result field.
std::string InitialText(const FormControl& field);

// Page captions, left to right.
std::span<const std::string_view> PageCaptions();

} // namespace uc3842
