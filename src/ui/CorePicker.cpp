#include "ui/CorePicker.h"

#include "cores/ECores.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStringListModel>

#include <algorithm>

namespace uc3842 {

namespace {

QString NameOf(const ECore& core) {
    return QString::fromStdString(core.name);
}

// Where a list of `size` that drops from `box` goes within `area`, all in screen coordinates:
// under the box where it fits, else above it where it fits there, else on the side with more
// room, cut to it (the list scrolls). Left where it was, as far as the area lets it.
QRect ListPlace(const QRect& box, const QRect& list, const QRect& area) {
    const int below = area.bottom() - box.bottom();
    const int above = box.top() - area.top();
    QSize size = list.size().boundedTo(area.size());
    const bool under = size.height() <= below || (size.height() > above && below >= above);
    size.setHeight(std::min(size.height(), under ? below : above));
    const int left = std::clamp(list.left(), area.left(), area.right() + 1 - size.width());
    return QRect(QPoint(left, under ? box.bottom() + 1 : box.top() - size.height()), size);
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
    for (QWidget* list : Lists()) {
        list->setFont(font());
        list->installEventFilter(this);
    }
}

std::array<QWidget*, 2> CorePicker::Lists() const {
    return {m_completer->popup(), view()->window()};
}

void CorePicker::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        for (QWidget* list : Lists()) list->setFont(font());
}

bool CorePicker::eventFilter(QObject* watched, QEvent* event) {
    // Qt places a list by the screen alone, each time it shows it or sizes it to the matches.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        for (QWidget* list : Lists())
            if (watched == list && list->isVisible()) Place(list);
        break;
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

void CorePicker::Place(QWidget* list) const {
    const QWidget* top = window();
    QRect area(top->mapToGlobal(QPoint(0, 0)), top->size());
    if (const QScreen* screen = top->screen()) area &= screen->availableGeometry();
    if (area.isEmpty()) return;
    const QRect place = ListPlace(QRect(mapToGlobal(QPoint(0, 0)), size()), list->geometry(), area);
    if (list->geometry() != place) list->setGeometry(place);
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
