// Replays a file of field events (web/tests/field-events.js writes them) on the desktop's input
// field through Qt's own key, clipboard and mouse events, and prints after each event the field's
// text and the refusals so far: one JSON array per line, as the browser's replay prints them, so
// that the two editions can be compared line by line.
//
//   field-replay <events file> <decimal separator> <thousands separator>
//
// Each line of the file is an event and its argument as a JSON string, separated by a tab: a field
// command by its name in the field's vocabulary, given as a user gives it: setText (a text set
// from outside), type (typed key by key), paste (Ctrl+V), step (a click on the up arrow for a
// positive count, the down arrow for a negative one); or key, a key and its modifiers
// ("Control+z") for the widget to take as it takes any key.
#include "field/FieldCommand.h"
#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/TSpinButton.h"
#include "ui/TSpinEdit.h"
#include "ui/TTimerSpeedButton.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

using namespace uc3842;

namespace {

QString FromJson(const QString& json) {
    return QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0).toString();
}

// A key as the browser's names give it: "Control+Shift+z", "ArrowUp", "NumpadDecimal".
void PressKey(TSpinEdit* field, const QString& name) {
    static const std::map<QString, Qt::Key> kKeys = {
        {"ArrowUp", Qt::Key_Up},           {"ArrowDown", Qt::Key_Down}, {"ArrowLeft", Qt::Key_Left},
        {"ArrowRight", Qt::Key_Right},     {"Home", Qt::Key_Home},      {"End", Qt::Key_End},
        {"Backspace", Qt::Key_Backspace},  {"Delete", Qt::Key_Delete},  {"Enter", Qt::Key_Return},
        {"NumpadDecimal", Qt::Key_Period},
    };
    QStringList parts = name.split(u'+');
    const QString key = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& m : parts)
        modifiers |= m == u"Control" ? Qt::ControlModifier : Qt::ShiftModifier;
    // The keypad's decimal key: with NumLock off (as the browser's driver presses it) it is
    // Delete; with Shift it types its mark.
    if (key == u"NumpadDecimal") {
        if (modifiers & Qt::ShiftModifier)
            QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(field, Qt::Key_Delete, Qt::KeypadModifier);
        return;
    }
    const auto found = kKeys.find(key);
    if (found != kKeys.end()) {
        QTest::keyClick(field, found->second, modifiers);
        return;
    }
    // A letter with Control: its key, and the text a keyboard gives with it.
    const QChar c = key.front().toUpper();
    QTest::keyClick(field, static_cast<Qt::Key>(c.unicode()), modifiers);
}

// A field command as a user gives it; false for one that is not a replay's.
bool Give(TSpinEdit* field, const QString& name, const QString& argument) {
    const std::optional<FieldCommand> command =
        ParseFieldCommand(name.toStdString(), {reinterpret_cast<const char16_t*>(argument.utf16()),
                                               static_cast<std::size_t>(argument.size())});
    if (!command) return false;
    const QString text = QString::fromStdU16String(command->text);
    switch (command->kind) {
    case FieldCommand::Kind::SetText:
        field->setText(text);
        field->setFocus(Qt::OtherFocusReason);
        field->end(false);
        return true;
    case FieldCommand::Kind::Type:
        QTest::keyClicks(field, text);
        return true;
    case FieldCommand::Kind::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return true;
    case FieldCommand::Kind::Step: {
        QWidget* arrow = command->steps > 0 ? static_cast<QWidget*>(field->Button()->UpButton())
                                            : field->Button()->DownButton();
        for (int i = 0; i < std::abs(command->steps); ++i)
            QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        return true;
    }
    default:
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: field-replay <events file> <decimal> <thousands>\n");
        return 2;
    }
    const QString decimal = FromJson(QString::fromUtf8(argv[2]));
    const QString thousands = FromJson(QString::fromUtf8(argv[3]));
    NumberSettings = {decimal.isEmpty() ? U'\0' : decimal.toUcs4().front(),
                      thousands.isEmpty() ? U'\0' : thousands.toUcs4().front()};
    int refusals = 0;
    SetBeepSound([&refusals] { ++refusals; });

    QWidget window;
    auto* field = new TSpinEdit(&window);
    field->setGeometry(10, 10, 85, 22);
    window.resize(200, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::OtherFocusReason);

    QFile file(QString::fromUtf8(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "field-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    QTextStream in(&file);
    QTextStream out(stdout);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(u'\t');
        const QString event = line.left(tab);
        const QString argument = FromJson(line.mid(tab + 1));
        if (event == u"key") {
            PressKey(field, argument);
        } else if (!Give(field, event, argument)) {
            std::fprintf(stderr, "field-replay: no event %s\n", qPrintable(event));
            return 2;
        }
        const QJsonArray shown{field->text(), refusals};
        out << QJsonDocument(shown).toJson(QJsonDocument::Compact) << '\n';
    }
    return 0;
}
