#pragma once
// A design as a document: the texts of the input fields that differ from their initial texts,
// each exactly as typed, in two forms that carry the same data: a file of UTF-8 lines, and the
// fragment of the browser edition's link.
//
//   file      uc3842-design=1                 the format and its version, then one line a field
//             SpinEdit11=1\u000A000           control=text
//   fragment  uc3842-design=1&SpinEdit11=1%5Cu000A000
//
// A text is escaped so that any UTF-16 text goes round, a line break, NUL or a lone surrogate
// included, and a line holds only printable characters: "\\" stands for a backslash, "\uXXXX"
// (four hexadecimal digits) for one UTF-16 code unit: a control character, U+2028, U+2029 or a
// lone surrogate. The fragment percent-encodes each line's UTF-8 bytes but letters, digits,
// "-._~" and the decimal comma, and joins the lines with "&".
//
// Reading takes what it can: a line it cannot read (broken escapes or UTF-8, an unknown
// control, a result field, a second line of one control, a text longer than a field holds) is
// skipped and named in one notice; a newer version's lines are read as far as they are this
// version's. Nothing here throws.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

inline constexpr int kDesignVersion = 1;
inline constexpr std::string_view kDesignMark = "uc3842-design";
// The largest file taken as a design; a larger one is refused before it is read (a design of
// numbers is a few hundred bytes).
inline constexpr std::size_t kDesignFileLimit = 1024 * 1024;

struct DesignField {
    std::string_view control; // an input field's name (FormControls())
    std::u16string text;
};

// Every input field's text, in the form's order.
using Design = std::vector<DesignField>;

// The pages' initial design: every input field of the three pages with its initial text. The
// functions below take the design's fields as a design of their initial texts (`initial`,
// `fields`): the pages' by default; a form with more inputs than the pages' passes its own.
Design InitialDesign();

// The file (UTF-8, lines ending in "\n") and the fragment (without "#") of a design: its format
// line and the fields whose texts differ from their initial ones. Fields the design lacks and
// names that are no input field are left out.
std::string DesignFile(const Design& design, const Design& initial = InitialDesign());
std::string DesignFragment(const Design& design, const Design& initial = InitialDesign());

struct DesignReading {
    bool fromLink = false; // read from a link's fragment, not from a file
    bool isDesign = false; // the first line or part names the format
    int version = 0;       // the format's version, as the first line gives it
    // The fields that could be read, in the order read, one each.
    std::vector<DesignField> read;
    // Input fields whose line was there but could not be read: opening leaves them as they are.
    std::vector<std::string_view> unreadable;
    // What was skipped, each as "řádek 3 (neznámé pole)" or "část 3 (...)", in order.
    std::vector<std::string> skipped;

    // The one message to give about this reading (Czech, UTF-8); empty when all was read.
    std::string Notice() const;
    // What each input field holds once the design is opened over `current`: its text read, the
    // field's own text where its line could not be read, its initial text elsewhere; each as the
    // next recalculation leaves it (an empty text as "0"), so that a design just opened is as
    // the recalculation finds it. Not a design: `current` unchanged.
    Design Opened(const Design& current, const Design& initial = InitialDesign()) const;
};

DesignReading ReadDesignFile(std::string_view bytes, const Design& fields = InitialDesign());
// The fragment with or without its "#"; an empty one is the initial design, read in full.
DesignReading ReadDesignFragment(std::string_view fragment, const Design& fields = InitialDesign());

} // namespace uc3842
