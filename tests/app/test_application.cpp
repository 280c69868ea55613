// The application object: start-up, Qt's own texts in Czech, and its safety net: an error that
// leaves any event handler is reported, never passed on into Qt's event loop.
#include "app/TApplication.h"
#include "numtext/numtext.h"
#include "ui/ErrorReport.h"

#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace uc3842 {
namespace {

// Throws from inside event(), so the error leaves by the same path as one from a widget's own
// handler. Events of other types go straight to QObject.
class Thrower : public QObject {
public:
    explicit Thrower(std::function<void()> action) : m_action(std::move(action)) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) m_action();
        return QObject::event(event);
    }

private:
    std::function<void()> m_action;
};

TEST(TApplication, ErrorsLeavingAnyHandlerGoToTheReport) {
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* shown;
    };
    // The report ends a message with a full stop unless it already has closing punctuation: "out
    // of memory!" stays as it is, the parse error gains a stop. bad_alloc gets a fixed text
    // instead of its what().
    const Case cases[] = {
        {"arithmetic fault", [] { throw EOverflow(); }, "Floating point overflow."},
        {"parse error", [] { throw EConvertError("'x' is not a valid floating point value"); },
         "'x' is not a valid floating point value."},
        {"other error", [] { throw std::runtime_error("out of memory!"); }, "out of memory!"},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Out of memory."},
    };
    QStringList shown;
    // The queued call runs once the box's own event loop is going. Without it the modal box would
    // wait for a user and the test would hang.
    SetErrorReportHook([&](QMessageBox& box) {
        shown << box.text();
        QMetaObject::invokeMethod(
            &box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        Thrower thrower(c.action);
        QEvent event(QEvent::User);
        EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
        // ASSERT, because shown[0] below must exist.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], QString::fromUtf8(c.shown));
        EXPECT_FALSE(ErrorReportOpen());
    }
    // The hook refers to the local list, so it is removed before that list goes out of scope.
    SetErrorReportHook({});
}

#if !defined(UC3842_ARITHMETIC_MPFR) // the MPFR backend has no settings but its flags
TEST(TApplication, ArithmeticSettingsRestoredAfterAFault) {
    SetErrorReportHook([](QMessageBox& box) {
        QMetaObject::invokeMethod(
            &box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    Thrower thrower([] {
        std::fesetround(FE_TOWARDZERO); // as a faulting computation might leave it
        throw EInvalidOp();
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    // Rounding towards zero would otherwise stay in force for all later arithmetic on this thread.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    SetErrorReportHook({});
}
#endif

// The cast is unchecked: it relies on main() having built a TApplication as the one application
// object.
TApplication& App() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

TEST(TApplication, AFailureWhileTheWindowIsCreatedIsReportedAndEndsWithExitCode1) {
    struct Shown {
        QString caption, text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<Shown> shown;
    SetErrorReportHook([&](QMessageBox& box) {
        shown.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
        QMetaObject::invokeMethod(
            &box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    const int code = App().Run([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("the window cannot be created");
    });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "UC3842");
    EXPECT_EQ(shown[0].text, "the window cannot be created.");
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].buttons, QMessageBox::Ok);

    // A window that is created runs until it is closed; the program then ends with exit code 0.
    QPointer<QWidget> created;
    const int closed = App().Run([&created] {
        auto window = std::make_unique<QWidget>();
        created = window.get();
        // A zero timer fires once Run's event loop is running; closing the last window then ends
        // that loop.
        QTimer::singleShot(0, window.get(), &QWidget::close);
        return window;
    });
    EXPECT_EQ(closed, 0);
    // QPointer turns null when its widget is destroyed, which shows that Run did not leak the
    // window it was given.
    EXPECT_TRUE(created.isNull()) << "the window is gone with the message loop";
    EXPECT_EQ(shown.size(), 1u);
    SetErrorReportHook({});
}

// The edit boxes' context menu, as a field shows it: the texts without accelerators and keys.
QStringList ContextMenuTexts() {
    QLineEdit edit(QStringLiteral("12"));
    // The caller owns the menu, whose parent is the edit box. Declared after the box, it is
    // destroyed first; the other order would delete it twice.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // "&Undo\tCtrl+Z" becomes "Undo": the part before the tab is kept and the ampersand removed.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0).remove(u'&');
    return texts;
}

TEST(TApplication, QtsOwnTextsAreCzechAndEnglishWhereTheTranslationsAreMissing) {
    const QStringList czech = {QString::fromUtf8("Zpět"),      QStringLiteral("Znovu"),
                               QStringLiteral("Vyjmout"),      QString::fromUtf8("Kopírovat"),
                               QString::fromUtf8("Vložit"),    QStringLiteral("Smazat"),
                               QString::fromUtf8("Vybrat vše")};
    const QStringList english = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    // Czech from the start, although the tests run in the C locale.
    EXPECT_EQ(ContextMenuTexts(), czech);

    QTemporaryDir none;
    ASSERT_TRUE(none.isValid());
    // An empty directory has no translation to load, and the Czech one loaded before must not stay
    // in force.
    EXPECT_FALSE(App().LoadQtTranslations(none.path()));
    EXPECT_EQ(ContextMenuTexts(), english);

    // Also puts the Czech texts back for later tests, which share this application object.
    EXPECT_TRUE(App().LoadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    EXPECT_EQ(ContextMenuTexts(), czech);
}

// main() passes -reverse and -stylesheet; had Qt taken them, the layout would run right to left
// and a style sheet would be set.
TEST(TApplication, TakesNoCommandLine) {
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(App().styleSheet().isEmpty());
}

} // namespace
} // namespace uc3842

int main(int argc, char** argv) {
    // The 0 keeps a platform already chosen in the environment, while LC_ALL below is overwritten.
    // Both must be set before the application is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's own options on the command line, which the application must not take.
    std::vector<char*> arguments(argv, argv + argc);
    // Writable arrays, since argv holds char*. They and the vector are declared before the
    // application, which needs them for its whole life.
    char reverse[] = "-reverse", stylesheet[] = "-stylesheet", file[] = "/nonexistent.qss";
    arguments.insert(arguments.end(), {reverse, stylesheet, file});
    arguments.push_back(nullptr);
    // The closing null is not counted: with the program name alone the vector holds 1 + 3 + 1 = 5
    // entries and the count passed is 4.
    uc3842::TApplication app(static_cast<int>(arguments.size() - 1), arguments.data());
    // Qt's constructor takes up the environment's locale on Unix, so the plain C locale is set
    // again after it.
    std::setlocale(LC_ALL, "C");
    return RUN_ALL_TESTS();
}
