/*
 * Puts a core picker on two of the window's three pages and keeps picker, fields and model in
 * step. A pick goes from the widget to the model, which returns the fields to show, and the picker
 * then shows the core that the model reports. A change in one of those fields comes back through
 * textChanged, and the picker is emptied once the model reports no picked core. Each page's
 * filling flag keeps the two paths apart.
 */
#include "app/CorePickers.h"

#include "app/Unit1.h"
#include "field/FormTable.h"
#include "texts/Texts.h"
#include "ui/CorePicker.h"
#include "ui/QtText.h"
#include "ui/TSpinEdit.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace uc3842 {

namespace {

// Where a page's picker stands: one row below its last field, in the fields' column.
struct Place {
    int page;
    int left;
    int top;
};
// Pages count from 0 here while object names count from 1: page 1 is TabSheet2 and gets
// CorePicker2.
constexpr Place kPlaces[] = {{0, 4, 348}, {1, 92, 304}};

const QString kCaption = FromUtf8(UiText(TextId::CorePickerCaption));

} // namespace

struct CorePickers::Picker {
    explicit Picker(int onPage) : page(onPage) {}
    int page;
    CorePicker* widget = nullptr;
    bool filling = false;
};

CorePickers::CorePickers(TPagesDlg& window) : m_window(window) {
    QWidget* pages[] = {window.TabSheet1, window.TabSheet2, window.TabSheet3};
    for (const Place& place : kPlaces) {
        QWidget* page = pages[place.page];
        // Each Picker has its own heap allocation, so the reference that the lambdas below capture
        // stays valid when the vector grows.
        auto& picker = *m_pickers.emplace_back(std::make_unique<Picker>(place.page));
        picker.widget = new CorePicker(page);
        picker.widget->setObjectName(QStringLiteral("CorePicker%1").arg(place.page + 1));
        picker.widget->setGeometry(place.left, place.top, kWidth, kInputHeight);
        picker.widget->setAccessibleName(kCaption);
        auto* label = new QLabel(kCaption, page);
        label->setObjectName(picker.widget->objectName() + QStringLiteral("Label"));
        label->setTextFormat(Qt::PlainText);
        label->move(place.left + kWidth + 8, place.top + 4);
        label->resize(label->fontMetrics().horizontalAdvance(kCaption), kLabelHeight);
        label->setBuddy(picker.widget);

        // After the page's last field in the tab order.
        QWidget* last = nullptr;
        int lastOrder = -1;
        for (const FormControl& control : FormControls()) {
            if (control.page != place.page || control.kind == ControlKind::Note ||
                control.tabOrder < lastOrder)
                continue;
            lastOrder = control.tabOrder;
            last = page->findChild<QLineEdit*>(FromUtf8(control.name));
        }
        QWidget::setTabOrder(last, picker.widget);

        QObject::connect(picker.widget, &CorePicker::Picked, picker.widget,
                         [this, &picker](const ECore& core) { Picked(picker, core); });
        // Only the control names matter here, so the first core of the catalogue, which must not
        // be empty, serves to list them.
        for (const CoreFill& fill : CoreFills(place.page, ECoreCatalogue().front(), {}))
            QObject::connect(page->findChild<QLineEdit*>(FromUtf8(fill.control)),
                             &QLineEdit::textChanged, picker.widget,
                             [this, &picker] { Edited(picker); });
    }
}

CorePickers::~CorePickers() = default;

CorePicker* CorePickers::PickerOf(int page) const {
    for (const auto& picker : m_pickers)
        if (picker->page == page) return picker->widget;
    return nullptr;
}

void CorePickers::Picked(Picker& picker, const ECore& core) {
    // Filling the fields raises textChanged, and without the flag Edited could clear the picker
    // with only some fields filled. The earlier value is put back, not false, so a nested pick
    // leaves the outer one's flag set.
    const bool filling = std::exchange(picker.filling, true);
    m_window.ShowFields(m_window.Model().PickCore(picker.page, core, NumberSettings));
    picker.filling = filling;
    picker.widget->ShowCore(m_window.Model().PickedCore(picker.page));
}

void CorePickers::Edited(Picker& picker) {
    if (picker.filling) return;
    if (!m_window.Model().PickedCore(picker.page) && picker.widget->Core())
        picker.widget->ShowCore(nullptr);
}

} // namespace uc3842
