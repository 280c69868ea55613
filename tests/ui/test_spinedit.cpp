// The numeric entry field: reading and stepping its value, the key filter, paste, entry and
// leaving, the arrow pair's layout, pictures and auto-repeat.
#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/TSpinButton.h"
#include "ui/TSpinEdit.h"
#include "ui/TTimerSpeedButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace uc3842 {
namespace {

using TArrow = TTimerSpeedButton::TArrow;

// A window with the field (85 by 22, as on the form) and a plain edit box to take the focus away.
class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedSettings = NumberSettings;
        NumberSettings.DecimalSeparator = U',';
        NumberSettings.ThousandsSeparator = U'\u00A0';
        m_savedSound = SetBeepSound([this] { ++m_beeps; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(200, 100);
        QFont font = m_window->font(); // the form's font, 11 pixels high
        font.setPixelSize(11);
        m_window->setFont(font);
        m_other = new QLineEdit(m_window.get());
        m_other->setGeometry(4, 60, 85, 22);
        m_field = new TSpinEdit(m_window.get());
        m_field->setGeometry(4, 4, 85, 22);
        setTabOrder(m_other, m_field);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_other->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override {
        m_window.reset();
        SetBeepSound(m_savedSound);
        NumberSettings = m_savedSettings;
    }
    static void setTabOrder(QWidget* first, QWidget* second) {
        QWidget::setTabOrder(first, second);
    }

    TTimerSpeedButton* Arrow(TArrow arrow) const {
        return arrow == TArrow::Up ? m_field->Button()->UpButton()
                                   : m_field->Button()->DownButton();
    }
    static QPoint Centre(QWidget* w) { return w->rect().center(); }
    static QRect CursorRect(TSpinEdit* field) {
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
    static void FireRepeatTimer(TTimerSpeedButton* arrow) {
        ASSERT_TRUE(arrow->IsRepeatActive());
        QTimerEvent tick(arrow->RepeatTimerId());
        QCoreApplication::sendEvent(arrow, &tick);
    }
    // A key that types `text` (any character, also one no key of the test keyboard has).
    static void Type(QWidget* w, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &release);
    }

    TNumberSettings m_savedSettings;
    std::function<void()> m_savedSound;
    int m_beeps = 0;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_other = nullptr;
    TSpinEdit* m_field = nullptr;
};

TEST(SpinEditValue, ReadsThePlatformIntegerSyntaxAndAnythingElseAsMinValue) {
    struct Case {
        const char16_t* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {u"41", 41},
        {u"007", 7},
        {u"   7", 7},
        {u"+7", 7},
        {u"-0", 0},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"0000000000002147483647", INT_MAX},
        {u"$FF", 255},
        {u"$ff", 255},
        {u"x1f", 31},
        {u"X1F", 31},
        {u"0x10", 16},
        {u"0X10", 16},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"$7FFFFFFF", INT_MAX},
        {u"$80000000", INT_MIN},
        {u"$FFFFFFFF", -1},
        {u"-$FFFFFFFF", 1},
        {u"-$80000000", INT_MIN},
        {u"$000000001", 1},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"7 ", std::nullopt},
        {u"\t7", std::nullopt},
        {u"\u00A07", std::nullopt},
        {u"2,5", std::nullopt},
        {u"2.5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"+-5", std::nullopt},
        {u"- 5", std::nullopt},
        {u"12345678901", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"$100000000", std::nullopt},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"$G", std::nullopt},
        {u"00x5", std::nullopt},
        {u"\u0661", std::nullopt}, // an Arabic-Indic digit is no digit here
        {u"abc", std::nullopt},
    };
    TSpinEdit field;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TSpinEdit::ReadInteger(text), c.value);
        field.setText(text);
        EXPECT_EQ(field.Value(), c.value.value_or(0));
        field.SetMinValue(-5);
        field.SetMaxValue(5);
        EXPECT_EQ(field.Value(), c.value.value_or(-5)) << "read without limits, else MinValue";
        field.SetMinValue(0);
        field.SetMaxValue(0);
    }
}

TEST(SpinEditValue, WritingAppliesTheLimitsAndReplacesTheWholeText) {
    TSpinEdit field;
    EXPECT_EQ(field.text(), "0");
    field.SetValue(-123);
    EXPECT_EQ(field.text(), "-123");
    field.SetValue(INT_MIN);
    EXPECT_EQ(field.text(), "-2147483648");
    field.SetMinValue(1);
    field.SetMaxValue(10);
    field.SetValue(-3);
    EXPECT_EQ(field.text(), "1");
    field.SetValue(11);
    EXPECT_EQ(field.text(), "10");
}

TEST_F(SpinEditTest, UpAndDownKeysStepTheTextsValue) {
    struct Case {
        const char16_t* text;
        int increment;
        const char16_t* up;
        const char16_t* down;
    };
    const Case cases[] = {
        {u"41", 1, u"42", u"40"},
        {u"0", 1, u"1", u"-1"},
        {u"007", 1, u"8", u"6"},
        {u" 7", 1, u"8", u"6"},
        {u"7 ", 1, u"1", u"-1"},
        {u"2,5", 1, u"1", u"-1"},
        {u"-", 1, u"1", u"-1"},
        {u"", 1, u"1", u"-1"},
        {u"12345678901", 1, u"1", u"-1"},
        {u"$FF", 1, u"256", u"254"},
        {u"0x10", 1, u"17", u"15"},
        {u"-$10", 1, u"-15", u"-17"},
        {u"$80000000", 1, u"-2147483647", u"-2147483648"},
        {u"$FFFFFFFF", 1, u"0", u"-2"},
        {u"2147483647", 1, u"2147483647", u"2147483646"},
        {u"-2147483648", 1, u"-2147483647", u"-2147483648"},
        {u"2147483648", 1, u"1", u"-1"},
        {u"800", 100, u"900", u"700"},
        {u"50", 100, u"150", u"-50"},
        {u"2,5", 100, u"100", u"-100"},
        {u"-", 100, u"100", u"-100"},
        {u"", 100, u"100", u"-100"},
        {u"12345678901", 100, u"100", u"-100"},
        {u"$FF", 100, u"355", u"155"},
        {u"2147483600", 100, u"2147483647", u"2147483500"},
        {u"-2147483600", 100, u"-2147483500", u"-2147483648"},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " by " + std::to_string(c.increment));
        m_field->SetIncrement(c.increment);
        m_field->setText(text);
        QTest::keyClick(m_field, Qt::Key_Up);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.up));
        m_field->setText(text);
        QTest::keyClick(m_field, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.down));
    }
    EXPECT_EQ(m_beeps, 0);
}

TEST_F(SpinEditTest, AReadOnlyFieldBeepsInsteadOfStepping) {
    m_field->SetReadOnly(true);
    m_field->setText("41");
    m_field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_field, Qt::Key_Up);
    QTest::mouseClick(Arrow(TArrow::Down), Qt::LeftButton, {}, Centre(Arrow(TArrow::Down)));
    EXPECT_EQ(m_field->text(), "41");
    EXPECT_EQ(m_beeps, 2);
}

TEST_F(SpinEditTest, KeyFilterTakesDigitsSignsAndTheDecimalSeparatorInForce) {
    struct Case {
        char32_t separator;
        const char16_t* typed;
        bool taken;
    };
    const Case cases[] = {
        {U',', u"0", true},
        {U',', u"9", true},
        {U',', u"+", true},
        {U',', u"-", true},
        {U',', u",", true},
        {U',', u".", false},
        {U',', u"a", false},
        {U',', u" ", false},
        {U',', u"e", false},
        {U',', u"E", false},
        {U',', u"$", false},
        {U',', u"x", false},
        {U',', u"\u066B", false},
        {U'.', u".", true},
        {U'.', u",", false},
        {U'.', u"5", true},
        {U'.', u"e", false},
        {U'\u066B', u"\u066B", true}, // a non-ASCII separator, the Arabic decimal separator
        {U'\u066B', u",", false},
        {U'\u066B', u".", false},
        {U'\U0001D7D9', u"\U0001D7D9", true}, // one outside the 16-bit range
        {U',', u"\U0001D7D9", false},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        NumberSettings.DecimalSeparator = c.separator; // read at each keystroke
        m_field->setText("");
        m_beeps = 0;
        Type(m_field, typed);
        EXPECT_EQ(m_field->text(), c.taken ? typed : QString());
        EXPECT_EQ(m_beeps, c.taken ? 0 : 1);
    }
}

TEST_F(SpinEditTest, KeyFilterKeepsTheTakenCharactersOfAMixedText) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("");
    Type(m_field, "1a,");
    EXPECT_EQ(m_field->text(), "1,");
    EXPECT_EQ(m_beeps, 1);

    QInputMethodEvent commit;
    commit.setCommitString("2.x\n3");
    QCoreApplication::sendEvent(m_field, &commit);
    EXPECT_EQ(m_field->text(), "1,23");
    EXPECT_EQ(m_beeps, 4) << "\".\", \"x\" and the line break refused";
}

TEST_F(SpinEditTest, EnterAndCtrlEnterDoNothingButBeep) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("12");
    m_field->setCursorPosition(1);
    QTest::keyClick(m_field, Qt::Key_Return);
    QTest::keyClick(m_field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(m_field, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent ctrlM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(m_field, &ctrlM); // a carriage return typed as Ctrl+M
    EXPECT_EQ(m_field->text(), "12");
    EXPECT_EQ(m_beeps, 4);
}

TEST_F(SpinEditTest, EditingKeysAreNotFiltered) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("1234");
    QTest::keyClick(m_field, Qt::Key_End);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keyClick(m_field, Qt::Key_Home);
    QTest::keyClick(m_field, Qt::Key_Delete);
    QTest::keyClick(m_field, Qt::Key_Right);
    QTest::keyClick(m_field, Qt::Key_Left);
    QTest::keyClick(m_field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "23");
    EXPECT_EQ(m_field->selectedText(), "23");
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "123");
    EXPECT_EQ(m_beeps, 0);
}

TEST_F(SpinEditTest, PasteAndCutActUnfilteredOnTheFirstLine) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_field->setFocus(Qt::OtherFocusReason);
    struct Case {
        const char16_t* clip;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"abc", u"abc"},
        {u" 2.5e3 ", u" 2.5e3 "},
        {u"12\n34", u"12"},
        {u"12\r\n", u"12"},
        {u"7\u2028"
         u"8",
         u"7"},
        {u"\nabc", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clip).toStdString());
        m_field->setText("0");
        m_field->selectAll();
        clipboard->setText(QString::fromUtf16(c.clip));
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.text));
    }

    // From the context menu too.
    m_field->setText("1");
    m_field->end(false);
    clipboard->setText("2\n3");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_field, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text().contains("Paste")) action->trigger();
    menu->close();
    EXPECT_EQ(m_field->text(), "12");

    m_field->setText("987");
    m_field->setSelection(1, 2);
    QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "9");
    EXPECT_EQ(clipboard->text(), "87");
    EXPECT_EQ(m_beeps, 0);
}

// The text takes up to kTextLimit characters, however they come; a paste that would make it
// longer is refused whole, with a beep.
TEST_F(SpinEditTest, TheTextTakesUpToItsLimitAndALongerPasteIsRefused) {
    const QString half(TSpinEdit::kTextLimit / 2, u'7');
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText(half);
    m_field->end(false);
    clipboard->setText(half);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), half + half);
    EXPECT_EQ(m_beeps, 0);

    for (const QString& clip : {QStringLiteral("8"), QString(1'000'000, u'8') + "\n9"}) {
        clipboard->setText(clip);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field->text(), half + half);
    }
    EXPECT_EQ(m_beeps, 2);
    // Over a selection, the selected text makes room.
    clipboard->setText("8");
    m_field->setSelection(0, 1);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "8" + half.mid(1) + half);

    EXPECT_EQ(m_field->MaxLength(), 0);
    m_field->SetMaxLength(3);
    EXPECT_EQ(m_field->text(), "877");
}

TEST_F(SpinEditTest, WithTheEditorDisabledOnlyTheArrowsAndKeysStep) {
    m_field->SetEditorEnabled(false);
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("41");
    m_field->end(false);
    Type(m_field, "5");
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("9");
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    m_field->selectAll();
    QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "41");
    EXPECT_EQ(m_beeps, 2);
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->text(), "42");
}

TEST_F(SpinEditTest, EntryByKeyboardSelectsTheWholeText) {
    m_field->setText("2,5");
    QTest::keyClick(m_other, Qt::Key_Tab);
    ASSERT_TRUE(m_field->hasFocus());
    EXPECT_EQ(m_field->selectedText(), "2,5");

    QTest::keyClick(m_field, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(m_other->hasFocus());
    m_field->SetAutoSelect(false);
    QTest::keyClick(m_other, Qt::Key_Tab);
    ASSERT_TRUE(m_field->hasFocus());
    EXPECT_FALSE(m_field->hasSelectedText());
}

TEST_F(SpinEditTest, AClickIntoTheTextPlacesTheCaret) {
    m_field->setText("123456");
    QTest::mouseClick(m_field, Qt::LeftButton, {}, QPoint(6, 11));
    ASSERT_TRUE(m_field->hasFocus());
    EXPECT_FALSE(m_field->hasSelectedText());
    EXPECT_LT(m_field->cursorPosition(), 6);
}

TEST_F(SpinEditTest, LeavingRewritesTheTextOnlyWhenTheLimitsChangeItsValue) {
    struct Case {
        int minValue, maxValue;
        const char16_t* text;
        const char16_t* left;
    };
    const Case cases[] = {
        {0, 0, u"2,5", u"2,5"},  {0, 0, u"-", u"-"},      {0, 0, u"abc", u"abc"},
        {0, 0, u"-99", u"-99"},  {0, 10, u"20", u"10"},   {0, 10, u"-3", u"0"},
        {5, 10, u"abc", u"abc"}, {5, 10, u"007", u"007"}, {5, 10, u"$FF", u"10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        m_field->SetMinValue(c.minValue);
        m_field->SetMaxValue(c.maxValue);
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->setText(QString::fromUtf16(c.text));
        QTest::keyClick(m_field, Qt::Key_Tab);
        ASSERT_TRUE(m_other->hasFocus());
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.left));
    }
}

TEST_F(SpinEditTest, ArrowPairLayoutInsideTheField) {
    TSpinButton* pair = m_field->Button();
    EXPECT_EQ(pair->geometry(), QRect(2 + 65, 2 + 0, 15, 17)) << "at 65, 0 of the client area";
    EXPECT_EQ(Arrow(TArrow::Up)->geometry(), QRect(0, 0, 15, 8));
    EXPECT_EQ(Arrow(TArrow::Down)->geometry(), QRect(0, 7, 15, 10));
    EXPECT_EQ(pair->childAt(7, 7), Arrow(TArrow::Down)) << "the down arrow lies over the up one";

    // The end of a long text stays in view, left of the arrows: with the arrows hidden, no
    // text shows where they stand.
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText(QString(40, u'8'));
    m_field->end(false);
    pair->hide();
    const QImage image = m_field->grab().toImage();
    pair->show();
    const auto darkColumns = [&image](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 3; y < 19; ++y) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkColumns(56, 66), 0) << "the text reaches the arrows";
    EXPECT_EQ(darkColumns(66, 82), 0) << "and never runs under them";

    // A smaller height is raised to the minimum, which the form's font makes 22.
    const int own = m_field->fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    EXPECT_EQ(m_field->MinHeight(), own + std::min(own, system) / 4 + 4 + 2);
    m_field->resize(85, 10);
    EXPECT_EQ(m_field->height(), m_field->MinHeight());
    EXPECT_EQ(pair->geometry(), QRect(67, 2, 15, m_field->height() - 5));
    QFont formFont(QStringLiteral("DejaVu Sans"));
    formFont.setPixelSize(11);
    m_field->setFont(formFont);
    if (QFontMetrics(formFont).height() == 13) {
        EXPECT_EQ(m_field->MinHeight(), 22);
    }
}

// The arrow pictures: a black triangle 7 wide and 4 high, centred, sharp at ratios 1 and 2.
TEST_F(SpinEditTest, ArrowPicturesAreSharpTrianglesMovedByAPixelWhenPressed) {
    struct Case {
        TArrow arrow;
        bool pressed;
        int ratio;
        QPoint topLeft; // of the triangle in the arrow, in pixels of the field
    };
    const Case cases[] = {
        {TArrow::Up, false, 1, {4, 2}},   {TArrow::Up, true, 1, {5, 3}},
        {TArrow::Down, false, 1, {4, 3}}, {TArrow::Down, true, 1, {5, 4}},
        {TArrow::Up, false, 2, {4, 2}},   {TArrow::Down, true, 2, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.arrow)) + " pressed " +
                     std::to_string(c.pressed) + " ratio " + std::to_string(c.ratio));
        TTimerSpeedButton* arrow = Arrow(c.arrow);
        QPalette palette = arrow->palette();
        palette.setColor(QPalette::Shadow, QColor(64, 64, 64)); // only the triangle is black
        arrow->setPalette(palette);
        arrow->setDown(c.pressed);
        QImage image(arrow->size() * c.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::white);
        arrow->render(&image);
        arrow->setDown(false);

        // Row j of the triangle (from its apex) spans this many device pixels.
        const int rows = 4 * c.ratio;
        const int apexInset = 3 * c.ratio;
        for (int y = 0; y < image.height(); ++y) {
            int expectedFrom = -1, expectedTo = -1;
            const int j = c.arrow == TArrow::Up ? y - c.topLeft.y() * c.ratio
                                                : c.topLeft.y() * c.ratio + rows - 1 - y;
            if (j >= 0 && j < rows) {
                const int inset = std::max(0, apexInset - j);
                expectedFrom = c.topLeft.x() * c.ratio + inset;
                expectedTo = c.topLeft.x() * c.ratio + 7 * c.ratio - inset - 1;
            }
            for (int x = 0; x < image.width(); ++x) {
                const bool black = image.pixel(x, y) == qRgb(0, 0, 0);
                const bool inTriangle = x >= expectedFrom && x <= expectedTo;
                ASSERT_EQ(black, inTriangle) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpinEditTest, AShortClickOnAnArrowStepsOnceAtTheRelease) {
    m_field->setText("41");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_TRUE(up->isDown());
    EXPECT_EQ(m_field->text(), "41");
    QTest::mouseRelease(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_EQ(m_field->text(), "42");
    EXPECT_FALSE(up->isDown());
    EXPECT_FALSE(up->IsRepeatActive());

    TTimerSpeedButton* down = Arrow(TArrow::Down);
    m_field->SetIncrement(100);
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(7, 0)); // the row shared with the up arrow
    EXPECT_EQ(m_field->text(), "-58");
}

TEST_F(SpinEditTest, HoldingAnArrowRepeatsAfter400MsThenEvery100MsAndOnceMoreAtTheRelease) {
    m_field->setText("0");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, Centre(up));
    ASSERT_TRUE(up->IsRepeatActive());
    EXPECT_EQ(up->RepeatInterval(), 400);
    const char* const expected[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (const char* text : expected) { // at 400 ms, then every 100 ms: 1 s in all
        FireRepeatTimer(up);
        EXPECT_EQ(m_field->text(), text);
        EXPECT_EQ(up->RepeatInterval(), 100);
    }
    QTest::mouseRelease(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_EQ(m_field->text(), "8");
    EXPECT_FALSE(up->IsRepeatActive());
}

TEST_F(SpinEditTest, PointerOffTheArrowPausesTheRepeatAndAReleaseThereGivesNoStep) {
    m_field->setText("10");
    TTimerSpeedButton* down = Arrow(TArrow::Down);
    const QPoint off(-30, 40);
    QTest::mousePress(down, Qt::LeftButton, {}, Centre(down));
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "9");

    QTest::mouseMove(down, off);
    EXPECT_FALSE(down->isDown()) << "drawn up while the pointer is elsewhere";
    FireRepeatTimer(down);
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "9");
    EXPECT_TRUE(down->IsRepeatActive()) << "the timer runs on";

    QTest::mouseMove(down, Centre(down));
    EXPECT_TRUE(down->isDown());
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "8");

    QTest::mouseMove(down, off);
    QTest::mouseRelease(down, Qt::LeftButton, {}, off);
    EXPECT_EQ(m_field->text(), "8");
    EXPECT_FALSE(down->IsRepeatActive());
    EXPECT_FALSE(down->isDown());
}

TEST_F(SpinEditTest, RightAndMiddleButtonsDoNothingOnAnArrow) {
    m_field->setText("5");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(up, button, {}, Centre(up));
        EXPECT_FALSE(up->IsRepeatActive());
        EXPECT_FALSE(up->isDown());
        QTest::mouseRelease(up, button, {}, Centre(up));
    }
    EXPECT_EQ(m_field->text(), "5");
}

TEST_F(SpinEditTest, PressingAnArrowMovesTheFocusIntoTheField) {
    m_field->setText("2,5");
    ASSERT_TRUE(m_other->hasFocus());
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_TRUE(m_field->hasFocus());
    EXPECT_EQ(m_field->selectedText(), "2,5") << "entered other than by a click into the text";
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-30, 40));
    EXPECT_EQ(m_field->text(), "2,5");

    // Also when the focus cannot come by the mouse.
    m_other->setFocus(Qt::OtherFocusReason);
    m_field->setFocusPolicy(Qt::TabFocus);
    QTest::mousePress(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_TRUE(m_field->hasFocus());
    QTest::mouseRelease(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_EQ(m_field->text(), "1");
}

TEST_F(SpinEditTest, AModalWindowEndsThePress) {
    m_field->setText("0");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, Centre(up));
    QDialog dialog(m_window.get());
    dialog.setModal(true);
    dialog.show();
    EXPECT_FALSE(up->IsRepeatActive());
    EXPECT_FALSE(up->isDown());
    dialog.close();
    QTest::mouseRelease(up, Qt::LeftButton, {}, Centre(up));
    EXPECT_EQ(m_field->text(), "0");
}

TEST(SpinArrowRepeat, AnErrorFromARepeatStopsItAndPassesOn) {
    TTimerSpeedButton arrow(TArrow::Up);
    arrow.resize(15, 8);
    int clicks = 0;
    arrow.SetOnClick([&clicks] {
        if (++clicks == 2) throw std::runtime_error("step failed");
    });
    QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(7, 4));
    const auto tick = [&arrow] {
        QTimerEvent event(arrow.RepeatTimerId());
        QCoreApplication::sendEvent(&arrow, &event);
    };
    tick();
    // Out of the event handler, where the application's error report takes it.
    EXPECT_THROW(tick(), std::runtime_error);
    EXPECT_FALSE(arrow.IsRepeatActive());
    EXPECT_FALSE(arrow.IsHeld());
    QTest::mouseRelease(&arrow, Qt::LeftButton, {}, QPoint(7, 4));
    EXPECT_EQ(clicks, 2) << "no click at the release of an ended press";
}

TEST(SpinEditBeep, TheSystemBeepIsBackWhenTheReplacementGoes) {
    int beeps = 0;
    const auto previous = SetBeepSound([&beeps] { ++beeps; });
    Beep();
    EXPECT_EQ(beeps, 1);
    SetBeepSound(previous);
    Beep(); // the system beep again, not the counter
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace uc3842
