// The refresh timer, the error report and the home-page links.
#include "WindowFixture.h"
#include "app/TPageControl.h"
#include "calc/PageTables.h"
#include "support/SharedCases.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <malloc.h>

namespace uc3842 {
namespace {

const QString kLinkCaption = QStringLiteral("  " HOME_PAGE_ADDRESS "      ");
const QString kHover = QStringLiteral("Klikněte pro otevření stránek");
const QString kNotANumber = QStringLiteral("'abc' is not a valid floating point value.");

using ShellTest = WindowFixture;

TEST_F(ShellTest, FirstTickFillsEveryResultFromTheDefaults) {
    const auto results = test::DefaultResults();
    for (const auto& [control, text] : results) EXPECT_EQ(dlg->Text(control), "0") << control;
    Tick();
    for (const auto& [control, text] : results) EXPECT_EQ(dlg->Text(control), text) << control;
    EXPECT_TRUE(reports.empty());
}

// A result wider than its field reads from its first digit, and gives its whole text as a tooltip
// and to screen readers; one that fits needs neither.
TEST_F(ShellTest, ResultWiderThanItsFieldShowsFromItsStart) {
    using T = FlybackTable;
    Use(U',', U' ');
    dlg->show();
    dlg->SetText(ControlOf<T>(&T::Inputs::f), "0");
    Tick();
    struct Case {
        ResultField result;
        const char* text;
        bool fits;
    };
    const Case wide[] = {{T::Lmax, "620 000 000 000", false},
                         {T::Ip, "1 141 729 499,60", false},
                         {T::nmax, "12,10", true}};
    for (const Case& c : wide) {
        SCOPED_TRACE(c.text);
        auto* field = dlg->findChild<QLineEdit*>(QString::fromUtf8(c.result.control));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(field->cursorPosition(), 0);
        const QString whole = c.fits ? QString() : field->text();
        EXPECT_EQ(field->toolTip(), whole);
        EXPECT_EQ(field->accessibleDescription(), whole);
    }
    // Once it fits again, the tooltip goes.
    dlg->SetText(ControlOf<T>(&T::Inputs::f), "25");
    Tick();
    auto* lmax = dlg->findChild<QLineEdit*>(QString::fromUtf8(T::Lmax.control));
    EXPECT_EQ(lmax->text(), QStringLiteral("3 380"));
    EXPECT_EQ(lmax->toolTip(), QString());
}

TEST_F(ShellTest, TextThatIsNoNumberIsReportedOnceWhileOpenAndAgainAfterClosing) {
    dlg->SetText("Edit1", "abc");
    int ticksWhileOpen = 0;
    whileOpen = [&] {
        // The box's own event loop keeps delivering ticks; none may open a second report.
        Tick();
        Tick();
        ticksWhileOpen += 2;
        EXPECT_TRUE(ErrorReportOpen());
    };
    Tick();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ticksWhileOpen, 2);
    const ReportSeen& report = reports[0];
    EXPECT_EQ(report.caption, "UC3842");
    EXPECT_EQ(report.text, kNotANumber);
    EXPECT_EQ(report.icon, QMessageBox::Critical);
    EXPECT_EQ(report.buttons, QMessageBox::Ok);
    EXPECT_EQ(report.format, Qt::PlainText);
    EXPECT_EQ(report.modality, Qt::ApplicationModal);
    EXPECT_FALSE(ErrorReportOpen());

    whileOpen = nullptr;
    Tick();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].text, kNotANumber);

    dlg->SetText("Edit1", "12");
    Tick();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(dlg->Text("Edit9"), "59.6");
}

TEST_F(ShellTest, MarkupInAFieldIsShownAsPlainText) {
    for (const char* text : {"<b>x</b>", "<img src=\"file:///etc/hostname\">"}) {
        SCOPED_TRACE(text);
        reports.clear();
        dlg->SetText("SpinEdit4", text);
        Tick();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].text.contains(QString::fromUtf8(text)));
        EXPECT_EQ(reports[0].format, Qt::PlainText);
    }
}

// A NUL, a line break and the other characters that would not show as they are show as their
// marks, each in its place.
TEST_F(ShellTest, ReportHoldsTheWholeTextEvenPastANulCharacter) {
    dlg->SetText("Edit3", std::string_view("1\0x\n\r\t2", 7));
    Tick();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text,
              u"'1\u2400x\u240A\u240D\u24092' is not a valid floating point value.");
}

// An unbroken run of a megabyte of digits wraps inside the box, which stays within the screen.
TEST_F(ShellTest, UnbrokenMegabyteGivesABoxNoWiderThanTheScreen) {
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    int boxWidth = 0, screenWidth = 0, labelWidth = 0, neededWidth = 0;
    SetErrorReportHook([&](QMessageBox& box) {
        QMetaObject::invokeMethod(
            &box,
            [&] {
                boxWidth = box.frameGeometry().width();
                screenWidth = box.screen()->availableGeometry().width();
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                labelWidth = label->width();
                neededWidth = label->minimumSizeHint().width();
                box.done(QMessageBox::Ok);
            },
            Qt::QueuedConnection);
    });
    ShowErrorReport("'" + std::string(1'000'000, '1') + "' is not a valid floating point value");
    EXPECT_GT(boxWidth, 0);
    EXPECT_LE(boxWidth, screenWidth);
    EXPECT_LE(neededWidth, labelWidth) << "the text is cut at the box's edge";
}

// A field text that begins with a right-to-left letter or mark is shown inside a message that
// still reads left to right.
TEST_F(ShellTest, ReportReadsLeftToRightWhateverTheFieldText) {
    const std::pair<const char*, const char16_t*> cases[] = {
        {"\xd7\xa9", u"\u200e'\u05e9' is not a valid floating point value."},
        {"\xe2\x80\x8f"
         "12",
         u"\u200e'\u200f12' is not a valid floating point value."},
        {"\xc5\xbe", u"'\u017e' is not a valid floating point value."},
    };
    for (const auto& [text, shown] : cases) {
        reports.clear();
        dlg->SetText("Edit1", text);
        Tick();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].text, QString::fromUtf16(shown)) << text;
    }
}

TEST_F(ShellTest, FocusReturnsWhereItWasAfterTheReport) {
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    auto* field = dlg->findChild<QLineEdit*>("Edit4");
    field->setFocus();
    field->setText("-");
    Tick();
    ASSERT_EQ(reports.size(), 1u);
    QCoreApplication::processEvents(); // the window system's news that the report has closed
    EXPECT_EQ(QApplication::activeWindow(), dlg.get());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// Desktop themes put icons on dialog buttons; the offscreen platform's theme does not.
class ButtonIconsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Qt keeps every icon it draws in its pixmap cache. A new box for every report loaded the stop icon
// and the OK button's icon anew and drew them, about 2 kB more for every report of a long session.
TEST_F(ShellTest, ManyReportsDoNotGrowTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own accounts";
#else
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconsStyle);
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->SetText("Edit1", "abc");
    whileOpen = [] { QApplication::activeModalWidget()->grab(); }; // paints it, as on screen
    std::size_t shown = 0;
    const auto report = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Tick();
            shown += reports.size();
            reports.clear(); // the fixture's record of reports is not the program's memory
        }
    };
    report(20);
    const std::size_t before = mallinfo2().uordblks;
    report(1000);
    const std::size_t after = mallinfo2().uordblks;
    QApplication::setStyle(style);
    EXPECT_EQ(shown, 1020u);
    // The bound leaves room for what Qt's offscreen platform itself keeps for each activation.
    EXPECT_LT(after, before + 256 * 1024) << "heap in use grew from " << before << " to " << after;
#endif
}

class LinkTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        dlg->SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return false; // as if no browser could be started
        });
        dlg->show();
    }
    static void Send(QLabel* label, QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(label, &event);
    }
    std::vector<QUrl> opened;
};

TEST_F(LinkTest, HoverChangesOnlyItsOwnLabelAndLeaveRestoresTheCaptionExactly) {
    QLabel* links[] = {dlg->Label10, dlg->Label13, dlg->Label22};
    for (QLabel* link : links) {
        EXPECT_EQ(link->text(), kLinkCaption);
        EXPECT_EQ(link->pos(), QPoint(228, 8));
        EXPECT_TRUE(link->font().bold());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    }
    for (QLabel* pointed : links) {
        SCOPED_TRACE(pointed->objectName().toStdString());
        dlg->PageControl1->setCurrentWidget(pointed->parentWidget());
        const int width = pointed->width();
        Send(pointed, QEvent::Enter);
        for (QLabel* link : links) EXPECT_EQ(link->text(), link == pointed ? kHover : kLinkCaption);
        // Grown to a wider text; never shrunk from under the pointer that entered it.
        EXPECT_EQ(pointed->width(),
                  std::max(width, pointed->fontMetrics().horizontalAdvance(kHover)));
        Send(pointed, QEvent::Leave);
        EXPECT_EQ(pointed->text(), kLinkCaption);
        EXPECT_EQ(pointed->width(), width);
        EXPECT_EQ(pointed->pos(), QPoint(228, 8));
    }
}

// The pointer resting on the last pixels of the caption, moved a pixel at a time as a hand does:
// the label keeps the hover text until the pointer leaves the area that it entered.
TEST_F(LinkTest, ALabelHoldsStillUnderARestingPointer) {
    QWindow* window = dlg->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (QLabel* link : {dlg->Label10, dlg->Label13, dlg->Label22}) {
        SCOPED_TRACE(link->objectName().toStdString());
        dlg->PageControl1->setCurrentWidget(link->parentWidget());
        const QPoint origin = link->mapTo(dlg.get(), QPoint(0, 0));
        const int width = link->width();
        QTest::mouseMove(window, origin + QPoint(width + 10, 30)); // well away
        ASSERT_EQ(link->text(), kLinkCaption);
        int flips = 0;
        for (int x : {width - 1, width - 2, width - 1, width - 3, width - 1, width - 2}) {
            QTest::mouseMove(window, origin + QPoint(x, 6));
            flips += link->text() == kHover ? 0 : 1;
            EXPECT_TRUE(link->geometry().contains(
                link->parentWidget()->mapFrom(dlg.get(), origin + QPoint(x, 6))))
                << "the pointer at " << x << " is still over the label";
        }
        EXPECT_EQ(flips, 0);
        QTest::mouseMove(window, origin + QPoint(width + 1, 6));
        EXPECT_EQ(link->text(), kLinkCaption);
        EXPECT_EQ(link->width(), width);
    }
}

TEST_F(LinkTest, ClickOpensTheHomePageAndAFailedLaunchShowsNothing) {
    const QUrl page(QStringLiteral(HOME_PAGE_ADDRESS "/SMPS.htm"));
    for (QLabel* link : {dlg->Label10, dlg->Label13, dlg->Label22}) {
        dlg->PageControl1->setCurrentWidget(link->parentWidget());
        // The spaces around the address are part of the label: a click on them counts.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 6));
        QTest::mouseClick(link, Qt::RightButton, {}, QPoint(20, 6));
    }
    ASSERT_EQ(opened.size(), 3u);
    for (const QUrl& url : opened) EXPECT_EQ(url, page);
    EXPECT_EQ(page.scheme(), "https");
    EXPECT_TRUE(reports.empty());

    QTest::mouseClick(dlg->Label9, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(dlg->Label9->text(), QStringLiteral("Vytvořil Zorven \"Quellbit\" Mordavec"));
    EXPECT_TRUE(dlg->Label9->font().bold());
}

} // namespace
} // namespace uc3842
