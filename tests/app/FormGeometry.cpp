// form-geometry: prints where the window's tab buttons and fields stand, as bash assignments for
// scripts/soak, which so finds every field through the page tables and the window's own layout
// instead of coordinates of its own. Positions are in pixels from the top left of the window's
// client area; the window is laid out as on screen (its font is built in).
#include "app/TPageControl.h"
#include "app/Unit1.h"
#include "calc/PageTables.h"
#include "ui/CorePicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace uc3842;

// "<left> <top> <width> <height>" of a field, found by its control name.
std::string Place(const TPagesDlg& window, std::string_view control) {
    const auto* field =
        window.findChild<QLineEdit*>(QString::fromUtf8(control.data(), std::ssize(control)));
    if (field == nullptr) return "0 0 0 0";
    const QPoint at = field->mapTo(&window, QPoint(0, 0));
    return std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
           std::to_string(field->width()) + " " + std::to_string(field->height());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TPagesDlg window;
    window.Timer1->stop();
    window.show();

    // The centres of the tab buttons.
    std::printf("tabs=(");
    const QTabBar* tabs = window.PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const QPoint centre = tabs->mapTo(&window, tabs->tabRect(i).center());
        std::printf("%s\"%d %d\"", i ? " " : "", centre.x(), centre.y());
    }
    std::printf(")\n");

    // Each page's input fields, "|" between them.
    std::printf("page_fields=(");
    int page = 0;
    for (const PageTable& table : PageTables()) {
        std::string fields;
        for (std::string_view input : table.inputs)
            fields += (fields.empty() ? "" : "|") + Place(window, input);
        std::printf("%s\"%s\"", page++ ? " " : "", fields.c_str());
    }
    std::printf(")\n");

    // What the result check of the soak uses: page 1's frequency, volume and power.
    using T = TransformerPowerTable;
    std::printf("frequency=\"%s\"\n", Place(window, ControlOf<T>(&T::Inputs::f)).c_str());
    std::printf("volume=\"%s\"\n", Place(window, ControlOf<T>(&T::Inputs::V)).c_str());
    std::printf("power=\"%s\"\n", Place(window, T::P.control).c_str());
    // The core pickers of pages 1 and 2, for scripts/check-core-picker.
    std::printf("pickers=(");
    for (int i = 0; i < 2; ++i) {
        const QWidget* picker = window.CorePickerOf(i);
        const QPoint at = picker->mapTo(&window, QPoint(0, 0));
        std::printf("%s\"%d %d %d %d\"", i ? " " : "", at.x(), at.y(), picker->width(),
                    picker->height());
    }
    std::printf(")\n");
    return 0;
}
