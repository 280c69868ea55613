#include "ui/CorePicker.h"

#include "cores/ECores.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace uc3842 {

namespace {

QString NameOf(const ECore& core) {
    return QString::fromStdString(core.name);
}

} // namespace

CorePicker::CorePicker(QWidget* parent)
    : QComboBox(parent), m_completer(new QCompleter(this)), m_matches(new QStringListModel(this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    for (const ECore& core : ECoreCatalogue()) addItem(NameOf(core));
    setCurrentIndex(-1);
    lineEdit()->clear();
    // Narrowed by the catalogue's own matching, not by Qt's prefix on the name.
    m_completer->setModel(m_matches);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    setCompleter(m_completer);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CorePicker::Narrow);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) { Pick(name); });
    connect(this, &QComboBox::activated, this, [this](int index) { Pick(itemText(index)); });
}

void CorePicker::ShowCore(const ECore* core) {
    m_core = core;
    const QString name = core ? NameOf(*core) : QString();
    setCurrentIndex(core ? findText(name) : -1);
    if (lineEdit()->text() != name) lineEdit()->setText(name);
}

void CorePicker::Narrow(const QString& typed) {
    QStringList names;
    for (const ECore* core : ECoresMatching(typed.toStdString())) names << NameOf(*core);
    m_matches->setStringList(names);
    if (names.isEmpty() || typed.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete();
}

void CorePicker::Pick(const QString& name) {
    const ECore* core = FindECore(name.toStdString());
    if (!core) return;
    ShowCore(core);
    emit Picked(*core);
}

void CorePicker::keyPressEvent(QKeyEvent* event) {
    const std::string typed = currentText().toStdString();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A name picks its core (the box does that itself); a text that matches one core alone
        // picks that core.
        if (!FindECore(typed)) {
            if (const ECore* core = ECoreForEnter(typed)) {
                // The list of matches closes, as it does after a pick of a name.
                m_completer->popup()->hide();
                Pick(NameOf(*core));
            }
            event->accept();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab and Ctrl+Shift+Tab change the page while the list of matches shows too: the
        // list, which takes the keys while it shows, closes and the key goes on to the page.
        if ((event->modifiers() & Qt::ControlModifier) && m_completer->popup()->isVisible()) {
            m_completer->popup()->hide();
            QCoreApplication::sendEvent(parentWidget(), event);
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list to choose from, rather than a core picked at each step.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (typed.empty() || FindECore(typed)) {
                showPopup();
            } else {
                Narrow(currentText());
            }
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void CorePicker::focusOutEvent(QFocusEvent* event) {
    // Leaving the box (by Tab also while the list of matches shows) brings back the core shown,
    // before the box itself would pick a name typed whole: only Enter and a click pick. A popup
    // of the box's own takes the focus only for a while.
    if (event->reason() != Qt::PopupFocusReason) ShowCore(m_core);
    QComboBox::focusOutEvent(event);
}

} // namespace uc3842
