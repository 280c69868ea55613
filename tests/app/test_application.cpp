// The application object's safety net: an error that leaves any event handler is reported,
// never passed on into Qt's event loop.
#include "app/TApplication.h"
#include "numtext/numtext.h"
#include "ui/ErrorReport.h"

#include <QMessageBox>
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace uc3842 {
namespace {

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
    const Case cases[] = {
        {"arithmetic fault", [] { throw EOverflow(); }, "Floating point overflow."},
        {"parse error", [] { throw EConvertError("'x' is not a valid floating point value"); },
         "'x' is not a valid floating point value."},
        {"other error", [] { throw std::runtime_error("out of memory!"); }, "out of memory!"},
    };
    QStringList shown;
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
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], QString::fromUtf8(c.shown));
        EXPECT_FALSE(ErrorReportOpen());
    }
    SetErrorReportHook({});
}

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
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    SetErrorReportHook({});
}

} // namespace
} // namespace uc3842

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C", 1);
    ::testing::InitGoogleTest(&argc, argv);
    uc3842::TApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    return RUN_ALL_TESTS();
}
