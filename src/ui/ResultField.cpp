#include "ui/ResultField.h"

#include "ui/TSpinEdit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace uc3842 {

namespace {

const QColor kScrollBarGrey(200, 200, 200);

// Whether the whole text of `field` fits between its margins.
bool TextFits(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    constexpr int kLineEditMargin = 2; // QLineEdit's own, on either side of the text
    return field->fontMetrics().horizontalAdvance(field->text()) <=
           contents.width() - 2 * kLineEditMargin;
}

// A result reads from its first character, as a number must: an edit box scrolls to the end of a
// text set into it, and would cut off the leading digits of a long number. One that does not fit
// gives its whole text as a tooltip and to screen readers.
void ShowFromStart(QLineEdit* field) {
    field->setCursorPosition(0);
    const QString whole = TextFits(field) ? QString() : field->text();
    field->setToolTip(whole);
    field->setAccessibleDescription(whole);
}

} // namespace

QLineEdit* NewResultField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    // Read-only, yet an edit box whose text can be selected: the I-beam stays.
    field->setCursor(Qt::IBeamCursor);
    QPalette grey = field->palette();
    grey.setColor(QPalette::Base, kScrollBarGrey);
    grey.setColor(QPalette::Text, Qt::black);
    field->setPalette(grey);
    field->setText(QStringLiteral("0"));
    return field;
}

void ShowResultText(QLineEdit* field, const QString& text) {
    if (field->text() == text) return;
    field->setText(text);
    ShowFromStart(field);
}

void DescribeWarning(QLineEdit* field, const QString& warning) {
    if (auto* input = qobject_cast<TSpinEdit*>(field)) {
        input->SetWarning(warning);
        return;
    }
    QString description = field->toolTip();
    if (!warning.isEmpty()) description += (description.isEmpty() ? "" : "\n") + warning;
    if (field->accessibleDescription() == description) return;
    field->setAccessibleDescription(description);
    QAccessibleEvent event(field, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace uc3842
