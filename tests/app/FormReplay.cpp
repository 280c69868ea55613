// Replays a file of whole-form operations (web/tests/form-differential.js writes them) on the
// desktop window, as the window system delivers a user's keys and clicks (Qt's window-level test
// events: the focus, the popups and the shortcuts take part as they would), and prints after each
// operation the form's state: one JSON object per line, as the browser's replay gathers it, so
// that the two editions can be compared line by line.
//
//   form-replay <operations file> <decimal separator> <thousands separator>
//
// Each line of the file is one operation, a JSON array:
//   ["click", field]           a click at the right end of a field's text (its page's tab first,
//                              if another page shows); a text too long to end there, then End
//   ["page", index]            a click on a page's tab
//   ["type", text] ["paste", text] ["key", name]   to the focus ("Control+z", "Shift+Tab")
//   ["arrow", field, "up"|"dn"]                    a click on a field's arrow
//   ["pick", page, typed]      the page's core picker clicked, its text selected, `typed` typed
//                              and Enter pressed
//   ["choose", page, name]     the picker's list opened by its button, the core's entry clicked
//   ["file", hex bytes]        a design file opened (DesignDocument::OpenFile); unsaved changes
//                              are discarded
//   ["link", fragment]         a link's design opened, as the browser edition opens one
//   ["tick"]                   one recalculation (Timer1Timer); an error report is closed
//   ["skip", ...]              nothing: an operation left out
//
// A click while a picker's list is open first closes it with Escape: Qt's popups take the click
// that closes them, the page's list lets it through.
//
// The state: the page shown, the focus and its selection, every field's and picker's text,
// whether a picker's list is open, the refusals so far, the warnings shown, the design's
// fragment, the error report of the operation (or null); and the window's title and changed
// state, which only the desktop has.
#include "app/DesignDocument.h"
#include "app/TApplication.h"
#include "app/TPageControl.h"
#include "app/Unit1.h"
#include "checks/DesignChecks.h"
#include "design/DesignText.h"
#include "field/FormTable.h"
#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/CorePicker.h"
#include "ui/DesignSign.h"
#include "ui/ErrorReport.h"
#include "ui/TSpinButton.h"
#include "ui/TSpinEdit.h"
#include "ui/TTimerSpeedButton.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

using namespace uc3842;

namespace {

// A field's text longer than this may not end where a click at the field's right end lands.
constexpr qsizetype kClickEndsText = 8;

// A JSON string with every code unit outside printable ASCII escaped, so that any text, a lone
// surrogate included, reads back as it is.
std::string Json(const QString& text) {
    std::string out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7f) {
            out += static_cast<char>(u);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(u));
            out += escaped;
        }
    }
    return out + '"';
}

std::string Json(std::string_view utf8) {
    return Json(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

class Replay {
public:
    Replay() {
        m_window.Timer1->stop(); // the ticks are the replay's
        m_window.Document->SetAsker([](const QString&) { return DesignDocument::Answer::Discard; });
        m_window.Document->SetTeller([](const QString&, bool) {});
        m_window.show();
        Activate();
        SetBeepSound([this] { ++m_refusals; });
        SetErrorReportHook([this](QMessageBox& box) {
            // The report's text less the breaks that the box adds to long runs.
            m_report = box.text().remove(QChar(0x200b));
            QMetaObject::invokeMethod(
                &box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
        });
    }

    // Runs one operation; false for one it does not know.
    bool Run(const QJsonArray& op) {
        m_report.reset();
        const QString kind = op.at(0).toString();
        // A click closes an open list of cores and does nothing else here, as Qt's popups take
        // it, while the page's list lets it through: the user closes the list first.
        static const QStringList kClicks = {"click", "page", "arrow", "pick", "choose"};
        if (kClicks.contains(kind) && QApplication::activePopupWidget())
            PressKey(QStringLiteral("Escape"));
        if (kind == u"click") {
            Click(op.at(1).toString());
        } else if (kind == u"page") {
            ShowPage(op.at(1).toInt());
        } else if (kind == u"type") {
            Type(op.at(1).toString());
        } else if (kind == u"paste") {
            QGuiApplication::clipboard()->setText(op.at(1).toString());
            PressKey(QStringLiteral("Control+v"));
        } else if (kind == u"key") {
            PressKey(op.at(1).toString());
        } else if (kind == u"arrow") {
            auto* field = Widget<TSpinEdit>(op.at(1).toString());
            ShowPageOf(field);
            TSpinButton* arrows = field->Button();
            QWidget* arrow = op.at(2).toString() == u"up"
                                 ? static_cast<QWidget*>(arrows->UpButton())
                                 : static_cast<QWidget*>(arrows->DownButton());
            ClickAt(arrow, arrow->rect().center());
        } else if (kind == u"pick") {
            CorePicker* picker = Picker(op.at(1).toInt());
            ClickAt(picker, {ArrowLeft(picker) - 3, picker->height() / 2});
            PressKey(QStringLiteral("Control+a"));
            Type(op.at(2).toString());
            PressKey(QStringLiteral("Enter"));
        } else if (kind == u"choose") {
            Choose(Picker(op.at(1).toInt()), op.at(2).toString());
        } else if (kind == u"file") {
            OpenFile(QByteArray::fromHex(op.at(1).toString().toLatin1()));
        } else if (kind == u"link") {
            const DesignReading reading = ReadDesignFragment(op.at(1).toString().toStdString());
            m_window.ShowFields(m_window.Model().Open(reading, {}, true).changed);
        } else if (kind == u"skip") {
            // left out (a picker's own editing that the toolkits do each their own way)
        } else if (kind == u"tick") {
            RunReportingErrors([this] { m_window.Timer1Timer(m_window.Timer1); });
        } else {
            return false;
        }
        // The event loop's turn before the user's next action: among what it delivers, the
        // window's activation once a report over it has closed.
        QCoreApplication::processEvents();
        if (!m_window.isActiveWindow()) Activate();
        return true;
    }

    std::string State() const {
        std::string out = "{\"page\":" + std::to_string(m_window.PageControl1->currentIndex());
        out += ",\"focus\":" + Json(FocusName());
        out += ",\"texts\":{";
        bool first = true;
        const auto add = [&out, &first](const QString& name, const QString& text) {
            out += (first ? "" : ",") + Json(name) + ":" + Json(text);
            first = false;
        };
        for (const FormControl& control : FormControls())
            if (control.kind != ControlKind::Note)
                add(Name(control.name), Widget<QLineEdit>(Name(control.name))->text());
        for (int page = 0; page < 3; ++page)
            if (CorePicker* picker = m_window.CorePickerOf(page))
                add(picker->objectName(), picker->lineEdit()->text());
        out += "},\"refusals\":" + std::to_string(m_refusals);
        out += ",\"warnings\":{";
        first = true;
        for (std::string_view field : CheckedFields()) {
            const auto* sign = Widget<DesignSign>(Name(field) + QStringLiteral("Sign"));
            if (!sign->isHidden()) add(Name(field), sign->toolTip());
        }
        out += "},\"fragment\":" + Json(DesignFragment(m_window.Model().CurrentDesign()));
        out += ",\"report\":" + (m_report ? Json(*m_report) : std::string("null"));
        out += ",\"selection\":" + Selection();
        out += ",\"list\":" + std::string(QApplication::activePopupWidget() ? "true" : "false");
        out += ",\"title\":" + Json(m_window.windowTitle());
        out += ",\"modified\":" + std::string(m_window.Model().IsModified() ? "true" : "false");
        return out + "}";
    }

private:
    template <class W> W* Widget(const QString& name) const {
        auto* widget = m_window.findChild<W*>(name);
        if (!widget) throw std::invalid_argument("no control " + name.toStdString());
        return widget;
    }

    // The focus as the browser's replay names it: a field or picker by name, "tabs" for the tab
    // buttons.
    QString FocusName() const {
        QWidget* focus = m_window.focusWidget();
        if (!focus) return QStringLiteral("none");
        if (qobject_cast<QTabBar*>(focus)) return QStringLiteral("tabs");
        if (auto* picker = qobject_cast<CorePicker*>(focus->parentWidget()))
            return picker->objectName();
        return focus->objectName();
    }

    void Activate() {
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window))
            throw std::runtime_error("the window did not become active");
    }

    // The focused field's selection, from its start to its end; null for no field.
    std::string Selection() const {
        QWidget* focus = m_window.focusWidget();
        if (auto* picker = qobject_cast<CorePicker*>(focus)) focus = picker->lineEdit();
        auto* field = qobject_cast<QLineEdit*>(focus);
        if (!field) return "null";
        const int start =
            field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int end = field->hasSelectedText() ? field->selectionEnd() : start;
        return "[" + std::to_string(start) + "," + std::to_string(end) + "]";
    }

    // A click as the window system delivers it: to the window of `widget` (a popup's own).
    static void ClickAt(QWidget* widget, QPoint at) {
        QWidget* window = widget->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
    }

    // A key as the window system delivers it, by the browser's name for it: to an open popup,
    // else to the focus.
    void PressKey(const QString& name) {
        static const std::map<QString, Qt::Key> kKeys = {
            {"ArrowUp", Qt::Key_Up},
            {"ArrowDown", Qt::Key_Down},
            {"ArrowLeft", Qt::Key_Left},
            {"ArrowRight", Qt::Key_Right},
            {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},
            {"Backspace", Qt::Key_Backspace},
            {"Delete", Qt::Key_Delete},
            {"Enter", Qt::Key_Return},
            {"Escape", Qt::Key_Escape},
            {"Tab", Qt::Key_Tab},
        };
        QStringList parts = name.split(u'+');
        const QString key = parts.takeLast();
        Qt::KeyboardModifiers modifiers;
        for (const QString& m : parts)
            modifiers |= m == u"Control" ? Qt::ControlModifier : Qt::ShiftModifier;
        QWindow* window = m_window.windowHandle();
        // The keypad's decimal key: with NumLock off (as the browser's driver presses it) it is
        // Delete; with Shift it types its mark.
        if (key == u"NumpadDecimal") {
            if (modifiers & Qt::ShiftModifier)
                QTest::keyClick(window, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClick(window, Qt::Key_Delete, Qt::KeypadModifier);
            return;
        }
        // Shift+Tab comes as Backtab.
        if (key == u"Tab" && (modifiers & Qt::ShiftModifier)) {
            QTest::keyClick(window, Qt::Key_Backtab, modifiers);
            return;
        }
        const auto found = kKeys.find(key);
        if (found != kKeys.end()) {
            QTest::keyClick(window, found->second, modifiers);
            return;
        }
        // A letter with Control: its key, and the text a keyboard gives with it.
        QTest::keyClick(window, static_cast<Qt::Key>(key.front().toUpper().unicode()), modifiers);
    }

    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(m_window.windowHandle(), c.toLatin1());
    }

    int PageOf(const QWidget* widget) const {
        for (int i = 0; i < m_window.PageControl1->count(); ++i)
            if (m_window.PageControl1->widget(i)->isAncestorOf(widget)) return i;
        throw std::invalid_argument("no page holds " + widget->objectName().toStdString());
    }

    void ShowPage(int page) {
        QTabBar* tabs = m_window.PageControl1->tabBar();
        ClickAt(tabs, tabs->tabRect(page).center());
    }

    void ShowPageOf(const QWidget* widget) {
        const int page = PageOf(widget);
        if (m_window.PageControl1->currentIndex() != page) ShowPage(page);
    }

    CorePicker* Picker(int page) {
        CorePicker* picker = m_window.CorePickerOf(page);
        if (!picker) throw std::invalid_argument("no picker on page " + std::to_string(page));
        ShowPageOf(picker);
        return picker;
    }

    static int ArrowLeft(CorePicker* picker) {
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.editable = true;
        return picker->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker)
            .left();
    }

    void Click(const QString& name) {
        QWidget* target = Widget<QWidget>(name);
        ShowPageOf(target); // a page shown the first time lays its fields out
        QLineEdit* field = nullptr;
        int x = 0;
        if (auto* picker = qobject_cast<CorePicker*>(target)) {
            field = picker->lineEdit();
            x = ArrowLeft(picker) - 3;
        } else if (auto* input = qobject_cast<TSpinEdit*>(target)) {
            field = input;
            x = input->Button()->x() - 3;
        } else {
            field = Widget<QLineEdit>(name);
            x = field->width() - 4;
        }
        ClickAt(target, {x, target->height() / 2});
        if (field->text().size() > kClickEndsText) PressKey(QStringLiteral("End"));
    }

    // The list opened by the picker's button (a second click where the first closed a list of
    // matches instead), and the core's entry clicked.
    void Choose(CorePicker* picker, const QString& name) {
        const QPoint button(ArrowLeft(picker) + 4, picker->height() / 2);
        ClickAt(picker, button);
        if (!picker->view()->isVisible()) ClickAt(picker, button);
        QAbstractItemView* view = picker->view();
        const QModelIndex index = view->model()->index(picker->findText(name), 0);
        view->scrollTo(index);
        ClickAt(view->viewport(), view->visualRect(index).center());
    }

    void OpenFile(const QByteArray& bytes) {
        const QString path = m_files.filePath(QStringLiteral("design%1.uc3842").arg(++m_opened));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + path.toStdString());
        file.close();
        m_window.Document->OpenFile(path);
    }

    TPagesDlg m_window;
    QTemporaryDir m_files;
    int m_opened = 0;
    int m_refusals = 0;
    std::optional<QString> m_report;
};

QString FromJson(const QString& json) {
    return QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0).toString();
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen, unless another platform is asked for (xcb under Xvfb, to compare with a window
    // manager's X server).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    SetArithmeticSettings();
    TApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: form-replay <operations file> <decimal> <thousands>\n");
        return 2;
    }
    const QString decimal = FromJson(QString::fromUtf8(argv[2]));
    const QString thousands = FromJson(QString::fromUtf8(argv[3]));
    NumberSettings = {decimal.isEmpty() ? U'\0' : decimal.toUcs4().front(),
                      thousands.isEmpty() ? U'\0' : thousands.toUcs4().front()};

    QFile file(QString::fromUtf8(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "form-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    Replay replay;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QJsonArray op = QJsonDocument::fromJson(line.toUtf8()).array();
        if (!replay.Run(op)) {
            std::fprintf(stderr, "form-replay: no operation %s\n", qPrintable(line));
            return 2;
        }
        std::printf("%s\n", replay.State().c_str());
        std::fflush(stdout);
    }
    return 0;
}
