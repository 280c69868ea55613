#pragma once
// The core pickers of the window: on the pages "Výkon trafa" and "Sycení jádra", below the page's
// fields and after them in the tab order, each with its label. A pick fills the page's core
// fields (cores/CorePick.h), each as one undo step of its field; an edit of a filled field by
// hand leaves the picker showing no core.

#include "cores/CorePick.h"

#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace uc3842 {

class CorePicker;
class TPagesDlg;

class CorePickers {
public:
    static constexpr int kWidth = 100;

    explicit CorePickers(TPagesDlg& window);
    ~CorePickers();

    // The picker of a page, null for a page without one.
    CorePicker* PickerOf(int page) const;

private:
    struct Picker;
    void Picked(Picker& picker, const ECore& core);
    void Edited(Picker& picker);

    TPagesDlg& m_window;
    std::vector<std::unique_ptr<Picker>> m_pickers;
};

} // namespace uc3842
