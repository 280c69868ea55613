// The window's controls: names, places, texts, tab order, page changes and layout.
#include "WindowFixture.h"
#include "app/TPageControl.h"
#include "calc/PageTables.h"
#include "field/FormTable.h"
#include "ui/CoreDrawing.h"
#include "ui/CorePicker.h"
#include "ui/MarksFont.h"
#include "ui/TSpinEdit.h"
#include "unicode/ShownText.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <map>
#include <set>
#include <string_view>

namespace uc3842 {
namespace {

// The kind decides the expected class and height of a field: In rows must be a TSpinEdit 22 high,
// Out rows a read-only line edit 21 high.
enum Kind { In, Out };

// One edit box together with the label beside it. All coordinates are relative to the page that
// holds both widgets, not to the window.
struct FieldRow {
    const char* name;
    Kind kind;
    // Zero-based, as Page() and PageControl1 count; the object names count from 1, so page 0 is
    // TabSheet1.
    int page;
    // The height is left out because it follows from the kind.
    int left, top, width;
    // Place in the tab order of its own page, starting again from 0 on each page. It must be
    // unique within the page: the tab order test uses it as a map key, so a second row with the
    // same number would replace the first.
    int tab;
    const char* initial;
    const char* label;
    int labelLeft, labelTop;
    // UTF-8 text, expected twice: as the text of the label and as the accessible name of the
    // field.
    const char* caption;
};

// Expected values written out by hand, not taken from the form's own table, so moving or renaming
// a control means changing both. A label starts 4 below its field's top, and 7 to the right of a
// field 85 wide or 5 to the right of one 75 wide: Edit1 gives 4 + 85 + 7 = 96 and 32 + 4 = 36,
// Edit10 gives 380 + 75 + 5 = 460.
const FieldRow kFields[] = {
    {"Edit1", In, 0, 4, 32, 85, 0, "0", "Label1", 96, 36, "A [mm]"},
    {"Edit2", In, 0, 4, 64, 85, 1, "0", "Label2", 96, 68, "B [mm]"},
    {"Edit3", In, 0, 4, 96, 85, 2, "0", "Label6", 96, 100, "C [mm]"},
    {"Edit4", In, 0, 4, 128, 85, 3, "0", "Label7", 96, 132, "D [mm]"},
    {"Edit5", In, 0, 4, 160, 85, 4, "0", "Label8", 96, 164, "F [mm]"},
    {"Edit7", In, 0, 4, 224, 85, 5, "25", "Label3", 96, 228, "Frekvence [KHz]"},
    {"Edit8", In, 0, 4, 256, 85, 6, "7640", "Label4", 96, 260,
     "Objem feritu namísto rozměrů [mm^3]"},
    {"Edit9", Out, 0, 4, 316, 85, 7, "0", "Label5", 96, 320, "Přibližný max. výkon při 0.2T [W]"},
    {"Edit6", In, 1, 92, 88, 85, 0, "260", "Label11", 184, 92, "Sycení [mT]"},
    {"Edit11", In, 1, 92, 124, 85, 1, "82", "Label14", 184, 128, "Střední délka závitu [mm]"},
    {"Edit12", In, 1, 92, 160, 85, 2, "60", "Label15", 184, 164, "Počet závitů"},
    {"Edit13", In, 1, 92, 196, 85, 3, "150", "Label16", 184, 200, "Efektivní permeabilita"},
    {"SpinEdit12", In, 1, 92, 232, 85, 4, "92", "Label48", 184, 236,
     "Efektivní plocha jádra [mm^2)"},
    {"SpinEdit7", In, 1, 92, 268, 85, 5, "25", "Label33", 184, 272, "Pracovní frekvence [KHz]"},
    {"Edit10", Out, 1, 380, 88, 75, 6, "0", "Label17", 460, 92, "Max.sycení [T]"},
    {"Edit14", Out, 1, 380, 196, 75, 7, "0", "Label18", 460, 200, "Maximální proud primárem [A]"},
    {"Edit18", Out, 1, 380, 232, 75, 8, "0", "Label20", 460, 236, "Indukčnost [uH]"},
    {"Edit24", Out, 1, 380, 268, 75, 9, "0", "Label51", 460, 272, "Max. přenesený výkon [W]"},
    {"SpinEdit1", In, 2, 32, 32, 85, 0, "300", "Label23", 124, 36, "Vstupní napětí minimální [V]"},
    {"SpinEdit2", In, 2, 32, 64, 85, 1, "350", "Label24", 124, 68, "Vstupní napětí maximální [V]"},
    {"SpinEdit3", In, 2, 32, 96, 85, 2, "320", "Label25", 124, 100,
     "Vstupní napětí U1 pro výpočet [V]"},
    {"SpinEdit4", In, 2, 32, 128, 85, 3, "24", "Label26", 124, 132, "Výstupní napětí U3 [V]"},
    {"SpinEdit5", In, 2, 32, 160, 85, 4, "2", "Label27", 124, 164, "Výstupní proud [A]"},
    {"SpinEdit6", In, 2, 32, 192, 85, 5, "24", "Label28", 124, 196, "Pomocné napětí [V]"},
    {"SpinEdit11", In, 2, 32, 224, 85, 6, "761", "Label37", 124, 228, "Indukčnost primáru [uH]"},
    {"SpinEdit10", In, 2, 32, 256, 85, 7, "5", "Label36", 124, 260, "N1/N3"},
    {"SpinEdit9", In, 2, 32, 288, 85, 8, "25", "Label35", 124, 292, "Pracovní frekvence [KHz]"},
    {"SpinEdit8", In, 2, 32, 320, 85, 9, "800", "Label34", 124, 324, "Úbytek na diodě [mV]"},
    {"Edit15", Out, 2, 304, 32, 75, 10, "0", "Label29", 384, 36,
     "Maximální indukčnost primáru [uH]"},
    {"Edit16", Out, 2, 304, 64, 75, 11, "0", "Label30", 384, 68, "N1/N3 maximálně"},
    {"Edit17", Out, 2, 304, 96, 75, 12, "0", "Label31", 384, 100, "N2/N3"},
    {"Edit21", Out, 2, 304, 128, 75, 13, "0", "Label40", 384, 132, "Max.proud primárem [A]"},
    {"Edit20", Out, 2, 304, 160, 75, 14, "0", "Label39", 384, 164, "Max.proud sekundárem [A]"},
    {"Edit19", Out, 2, 304, 192, 75, 15, "0", "Label38", 384, 196,
     "Maximální napětí na diodě na sekundáru [V]"},
    {"Edit23", Out, 2, 304, 224, 75, 16, "0", "Label42", 384, 228,
     "Maximální teoretické napětí na tranzistoru [V]"},
    {"Edit22", Out, 2, 304, 256, 75, 17, "0", "Label19", 384, 260, "R2 maximálně [Ohm]"},
};

// A label that belongs to no field. It has no partner whose accessible name must match, so only
// its page, position, text and text format are checked.
struct NoteRow {
    const char* name;
    int page;
    int left, top;
    const char* caption;
};

const NoteRow kNotes[] = {
    {"Label49", 1, 380, 116, "Hodnota maximálního sycení je orientační"},
    {"Label50", 1, 380, 132, "hodnota maximálního sycení pro běžné ferity."},
    {"Label32", 2, 304, 288, "N1 = primár, N2 = pomocné vinutí pro napájení UC3842, N3 = sekundár"},
    {"Label41", 2, 304, 304,
     "Případné další sekundáry mají poměr závitů k N3 stejný jako poměr napětí k N3"},
    {"Label45", 2, 304, 320, "tzn. U3/U4 = N3/N4"},
    {"Label46", 2, 304, 348,
     "\"N1/N3\" a \"indukčnost primáru\" odhadneme a po provedení výpočtu je"},
    {"Label47", 2, 304, 364, "upravíme tak aby byly menší než ty vypočítané a znovu přepočítáme."},
    {"Label9", 0, 8, 8, "Vytvořil Zorven \"Quellbit\" Mordavec"},
    {"Label12", 1, 8, 8, "Vytvořil Zorven \"Quellbit\" Mordavec"},
    {"Label21", 2, 8, 8, "Vytvořil Zorven \"Quellbit\" Mordavec"},
};

// The window places each page's inputs and results, and no other field: the form's table adds
// place, caption and initial text to the pages' own tables, and must not drift from them.
TEST(FormTableTest, PlacesExactlyEachPagesFields) {
    using Names = std::set<std::string_view>;
    // The index into PageTables() is also the page number that the form's controls carry, so both
    // tables must number the pages alike.
    for (size_t page = 0; page < PageTables().size(); ++page) {
        SCOPED_TRACE(page);
        const PageTable& table = PageTables()[page];
        // Sets make the comparison one of membership alone; the order of the fields in either
        // table plays no part. They hold views, not copies, so the names in the tables must
        // outlive them.
        Names inputs(table.inputs.begin(), table.inputs.end());
        Names results;
        for (const ResultField& field : table.results) results.insert(field.control);
        Names placedInputs, placedResults;
        for (const FormControl& control : FormControls()) {
            if (control.page != static_cast<int>(page)) continue;
            // A control that is neither input nor result passes both tests and is left out of the
            // comparison.
            if (control.kind == ControlKind::Input) placedInputs.insert(control.name);
            if (control.kind == ControlKind::Result) placedResults.insert(control.name);
        }
        // Equality works in both directions: a field the page lists but the form does not place
        // fails, and so does a placed field the page does not list.
        EXPECT_EQ(placedInputs, inputs);
        EXPECT_EQ(placedResults, results);
    }
}

// Helpers shared by the tests below, which work on the window dlg from WindowFixture. Tests that
// depend on keyboard focus call ShowActive() first.
class FormTest : public WindowFixture {
protected:
    // The index must be 0, 1 or 2; it is not checked against the size of the array.
    QWidget* Page(int index) const {
        QWidget* pages[] = {dlg->TabSheet1, dlg->TabSheet2, dlg->TabSheet3};
        return pages[index];
    }
    // Searches the whole window by object name and type, so a widget of the right name but another
    // class also gives null. A miss is recorded without ending the test, because a fatal assertion
    // cannot be used in a function that returns a value; callers that go on to use the pointer
    // must test it themselves.
    template <class T> T* Find(const char* name) const {
        T* widget = dlg->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Qt reports a focus widget only while one of the program's windows is active, so this waits
    // for the activation instead of assuming that show() has brought it about. It returns void
    // because ASSERT_TRUE needs that.
    void ShowActive() {
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
};

TEST_F(FormTest, WindowAndPageControl) {
    EXPECT_EQ(dlg->windowTitle(), "UC3842...");
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // coordinates in the tables rely on.
    EXPECT_EQ(dlg->minimumSize(), QSize(710, 420));
    EXPECT_EQ(dlg->maximumSize(), QSize(710, 420));
    const Qt::WindowFlags flags = dlg->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dlg->palette().color(QPalette::Window), QColor(128, 128, 0));

    EXPECT_EQ(dlg->Panel1->geometry(), QRect(0, 0, 710, 420));
    // A margin of 5 on each side of the panel: 5 + 700 + 5 = 710 and 5 + 410 + 5 = 420.
    EXPECT_EQ(dlg->PageControl1->geometry(), QRect(5, 5, 700, 410));
    ASSERT_EQ(dlg->PageControl1->count(), 3);
    const char* captions[] = {"Výkon trafa", "Sycení jádra", "Flyback s UC3842"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dlg->PageControl1->tabText(i), QString::fromUtf8(captions[i]));
        // The other tests use one number both for setCurrentIndex() and for Page(), which holds
        // only while the tabs stand in this order.
        EXPECT_EQ(dlg->PageControl1->widget(i), Page(i));
        EXPECT_EQ(Page(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        EXPECT_EQ(Page(i)->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 0);
    EXPECT_EQ(dlg->PageControl1->tabBar()->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(dlg->Image1->parentWidget(), dlg->TabSheet1);
    EXPECT_EQ(dlg->Image1->geometry(), QRect(272, 32, 423, 309));

    EXPECT_EQ(dlg->Timer1->interval(), 500);
    EXPECT_TRUE(dlg->Timer1->isActive());
    // The timer as the event loop runs it: precise, never a coarse one that may fire early.
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(dlg->Timer1);
    // Fatal, because the lines below read the first entry. It also shows that the timer object has
    // no second timer registered.
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers[0].timerId, dlg->Timer1->timerId());
    EXPECT_EQ(timers[0].interval, 500);
    // QTimer is coarse unless told otherwise, and Qt lets a coarse timer deviate by about 5
    // percent, which would be 25 ms of these 500.
    EXPECT_EQ(timers[0].timerType, Qt::PreciseTimer);
}

TEST_F(FormTest, FieldsAndLabelsAsGiven) {
    for (const FieldRow& row : kFields) {
        SCOPED_TRACE(row.name);
        auto* field = Find<QLineEdit>(row.name);
        auto* label = Find<QLabel>(row.label);
        // Find() only records a miss, so the test has to stop here before a null pointer is used.
        ASSERT_TRUE(field && label);
        const QString caption = QString::fromUtf8(row.caption);
        EXPECT_EQ(field->parentWidget(), Page(row.page));
        EXPECT_EQ(field->geometry(), QRect(row.left, row.top, row.width, row.kind == In ? 22 : 21));
        EXPECT_EQ(field->text(), row.initial);
        EXPECT_EQ(field->accessibleName(), caption);
        EXPECT_EQ(field->cursor().shape(), Qt::IBeamCursor) << "read-only or not, an edit box";
        EXPECT_EQ(label->parentWidget(), Page(row.page));
        // Only position and height are compared; the width of a label depends on its caption, and
        // the overlap test below covers it.
        EXPECT_EQ(label->pos(), QPoint(row.labelLeft, row.labelTop));
        EXPECT_EQ(label->height(), 13);
        EXPECT_EQ(label->text(), caption);
        if (row.kind == In) {
            // The lookup above asked for any QLineEdit; the cast gives null if the field is not a
            // TSpinEdit, the class that has the increment and minimum height checked next.
            auto* input = qobject_cast<TSpinEdit*>(field);
            ASSERT_NE(input, nullptr);
            EXPECT_FALSE(input->isReadOnly());
            // SpinEdit8 holds millivolts, 800 at the start, and steps by 100; the other inputs
            // step by 1. The name is wrapped in a string_view so that characters are compared, not
            // pointers.
            EXPECT_EQ(input->Increment(), std::string_view(row.name) == "SpinEdit8" ? 100 : 1);
            // The form's font (text height 13) makes the smallest height of a field the 22 that
            // the form gives it.
            EXPECT_EQ(input->fontMetrics().height(), 13);
            EXPECT_EQ(input->MinHeight(), 22);
            EXPECT_EQ(input->minimumHeight(), 22);
        } else {
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->palette().color(QPalette::Base), QColor(200, 200, 200));
        }
    }
    for (const NoteRow& row : kNotes) {
        SCOPED_TRACE(row.name);
        auto* label = Find<QLabel>(row.name);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->parentWidget(), Page(row.page));
        EXPECT_EQ(label->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        // Plain text keeps QLabel from examining the caption for markup and showing it as rich
        // text.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

// Every label and field lies within its page and clear of every other control, whichever
// caption the link labels show.
TEST_F(FormTest, NothingCrossesThePageOrOverlaps) {
    ShowActive();
    for (bool hover : {false, true}) {
        for (QLabel* link : {dlg->Label10, dlg->Label13, dlg->Label22}) {
            QEvent event(hover ? QEvent::Enter : QEvent::Leave);
            // sendEvent() delivers before it returns, so the captions have already changed when
            // the geometry is read. It does not take ownership either, which allows the event to
            // live on the stack.
            QCoreApplication::sendEvent(link, &event);
        }
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(::testing::Message() << "page " << page << (hover ? " hover" : ""));
            // The page is made current first, so that it is measured as it is when shown.
            dlg->PageControl1->setCurrentIndex(page);
            const QRect area = Page(page)->rect();
            EXPECT_GE(area.width(), 690);
            // Direct children only: a widget nested deeper has its geometry relative to its own
            // parent, which cannot be compared with the coordinates of the page. Hidden children
            // are included.
            const QList<QWidget*> controls =
                Page(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const QRect r = controls[i]->geometry();
                EXPECT_TRUE(area.contains(r)) << controls[i]->objectName().toStdString();
                // Starting at i + 1 takes each pair once and never compares a control with itself.
                // Rectangles that merely touch do not intersect: a field at 32 with height 22 ends
                // at row 53, so a neighbour could start at 54.
                for (qsizetype j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(r.intersects(controls[j]->geometry()))
                        << controls[i]->objectName().toStdString() << " overlaps "
                        << controls[j]->objectName().toStdString();
            }
        }
    }
}

TEST_F(FormTest, PageChangesKeepEveryField) {
    std::map<QString, QString> before;
    int n = 0;
    for (const FieldRow& row : kFields) {
        // A different text for each field, so that two fields swapped or sharing a value would
        // show: Edit1 gets "1,5", and Edit6, the ninth row, gets "9,5".
        const QString text = QStringLiteral("%1,5").arg(++n);
        Find<QLineEdit>(row.name)->setText(text);
        before[row.name] = text;
    }
    // Starting on page 0, this goes 0 to 1, 1 to 2, 2 to 0, 0 to 2 and 2 to 1. After each step the
    // fields of the hidden pages are compared too, since findChild() does not depend on
    // visibility.
    for (int page : {1, 2, 0, 2, 1}) {
        dlg->PageControl1->setCurrentIndex(page);
        for (const auto& [name, text] : before)
            EXPECT_EQ(dlg->findChild<QLineEdit*>(name)->text(), text) << name.toStdString();
    }
}

TEST_F(FormTest, TheWheelOverTheTabsLeavesThePage) {
    ShowActive();
    QTabBar* tabs = dlg->PageControl1->tabBar();
    for (int page : {0, 1, 2}) {
        dlg->PageControl1->setCurrentIndex(page);
        // One notch of an ordinary wheel is 120, up when positive. Both directions are tried on
        // each page, so the middle page has a neighbour to slip to either way.
        for (int delta : {120, -120}) {
            // The event needs the position in the tab bar's coordinates and again in screen
            // coordinates, hence mapToGlobal() below.
            const QPointF at = tabs->tabRect(page).center();
            QWheelEvent wheel(at, tabs->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(tabs, &wheel);
            EXPECT_EQ(dlg->PageControl1->currentIndex(), page) << delta;
        }
    }
}

TEST_F(FormTest, CtrlTabWrapsAroundThePages) {
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so the backward
    // cases name both. Going from 2 to 0 and from 0 to 2 are the wraps.
    const Case cases[] = {
        {0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {1, Qt::Key_Tab, Qt::ControlModifier, 2},
        {2, Qt::Key_Tab, Qt::ControlModifier, 0},
        {0, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
    };
    ShowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        dlg->PageControl1->setCurrentIndex(c.from);
        // From a field on the page as well as from the tab buttons.
        QLineEdit* field = Page(c.from)->findChild<QLineEdit*>();
        field->setFocus();
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(dlg->PageControl1->currentIndex(), c.to);
        // The first key press has moved the page on, so the start is restored before the same key
        // is tried on the tab buttons.
        dlg->PageControl1->setCurrentIndex(c.from);
        QTest::keyClick(dlg->PageControl1->tabBar(), c.key, c.modifiers);
        EXPECT_EQ(dlg->PageControl1->currentIndex(), c.to);
    }
}

// Left and Right on the tab buttons go to the next page, none past either end (only Ctrl+Tab
// wraps); the browser edition's tab buttons hold to the same table.
TEST_F(FormTest, ArrowKeysOnTheTabButtonsStopAtEitherEnd) {
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // The rows with equal from and to are the ends, where the key must do nothing; the others show
    // that the same keys do work elsewhere.
    const Case cases[] = {{0, Qt::Key_Right, 1},
                          {1, Qt::Key_Right, 2},
                          {2, Qt::Key_Right, 2},
                          {2, Qt::Key_Left, 1},
                          {0, Qt::Key_Left, 0}};
    ShowActive();
    QTabBar* tabs = dlg->PageControl1->tabBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        dlg->PageControl1->setCurrentIndex(c.from);
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, c.key);
        EXPECT_EQ(dlg->PageControl1->currentIndex(), c.to);
        // The focus must stay on the buttons, or a second arrow press would go to a field instead
        // of changing the page.
        EXPECT_EQ(QApplication::focusWidget(), tabs);
    }
}

// After a page change the focus is on the tab buttons, not in a field of the new page whose text
// the next digit typed would replace; Tab then enters the page's first field.
TEST_F(FormTest, APageChangeLeavesTheFocusOnTheTabButtons) {
    enum How { Click, CtrlTab, CtrlShiftTab };
    struct Case {
        How how;
        int from;
        int to;
        // This has to be the field with tab number 0 on page "to" in kFields.
        const char* firstField; // of the new page
    };
    // The row from 1 to 1 clicks the tab that is already current: no page changes, yet the focus
    // must still leave the field.
    const Case cases[] = {
        {Click, 0, 1, "Edit6"},
        {Click, 1, 2, "SpinEdit1"},
        {Click, 2, 0, "Edit1"},
        {Click, 1, 1, "Edit6"},
        {CtrlTab, 0, 1, "Edit6"},
        {CtrlTab, 2, 0, "Edit1"},
        {CtrlShiftTab, 0, 2, "SpinEdit1"},
    };
    ShowActive();
    QTabBar* tabs = dlg->PageControl1->tabBar();
    // Takes the texts of the inputs on all pages, keyed by object name, so that a digit landing in
    // a field of a hidden page would be noticed as well.
    const auto inputTexts = [this] {
        std::map<QString, QString> texts;
        for (const TSpinEdit* field : dlg->findChildren<TSpinEdit*>())
            texts[field->objectName()] = field->text();
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "how " << c.how << ", " << c.from << " -> " << c.to);
        dlg->PageControl1->setCurrentIndex(c.from);
        auto* field = Page(c.from)->findChild<TSpinEdit*>();
        // A click inside the field near its left edge, at half its height of 22, gives it the
        // focus as a user would.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, 11));
        // If the focus did not start in a field, finding it on the tab buttons later would prove
        // nothing about the page change.
        ASSERT_TRUE(field->hasFocus());
        switch (c.how) {
        case Click:
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.to).center());
            break;
        case CtrlTab:
            QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
            break;
        case CtrlShiftTab:
            QTest::keyClick(field, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        EXPECT_EQ(dlg->PageControl1->currentIndex(), c.to);
        EXPECT_EQ(QApplication::focusWidget(), tabs);

        const auto before = inputTexts();
        // The key goes to whichever widget has the focus, so a field that had wrongly received it
        // would take the 7 and differ from the snapshot.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        EXPECT_EQ(inputTexts(), before) << "a digit typed after the change goes into no field";

        auto* first = Find<QLineEdit>(c.firstField);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), first);
        // Entering by Tab selects the whole text, which is why the next digit typed would replace
        // it.
        EXPECT_EQ(first->selectedText(), first->text());
    }
}

TEST_F(FormTest, TabGoesFromThePageControlThroughTheShownPageAndBack) {
    ShowActive();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page);
        // The map sorts by tab number, so the walk follows the tab order whatever the order of the
        // rows. Result fields are part of it: on page 0 it runs from Edit1 at 0 to Edit9 at 7.
        std::map<int, QString> order;
        for (const FieldRow& row : kFields)
            if (row.page == page) order[row.tab] = row.name;
        dlg->PageControl1->setCurrentIndex(page);
        dlg->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        // Each step starts from the widget that the last one reached, so a wrong start or a wrong
        // stop is fatal here and in the walk; otherwise one slip would be reported again for each
        // later field.
        ASSERT_EQ(QApplication::focusWidget(), dlg->PageControl1->tabBar());
        for (const auto& [tab, name] : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget()->objectName(), name) << "tab " << tab;
        }
        // The core picker, after the fields of its page.
        if (QWidget* picker = dlg->CorePickerOf(page)) {
            // A page without a picker gives null and skips this step, so the next Tab leaves from
            // the last field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), picker);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dlg->PageControl1->tabBar());
    }
}

TEST_F(FormTest, ResultFieldsCanBeCopiedButNotChanged) {
    ShowActive();
    // Edit18 is on page 1, and a widget on a hidden page cannot take the keyboard focus.
    dlg->PageControl1->setCurrentIndex(1);
    auto* result = Find<QLineEdit>("Edit18");
    // Read-only blocks only the user's editing; the program can still set the text, which is how a
    // result gets into the field.
    result->setText(QStringLiteral("761.0"));
    result->setFocus();
    QTest::keyClicks(result, "12");
    QTest::keyClick(result, Qt::Key_Backspace);
    QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(result->text(), "761.0");
    // Copying takes the selected text, so without a selection Ctrl+C would leave the clipboard as
    // it was.
    result->selectAll();
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "761.0");
}

// Each mark that a field can show for a character that cannot show as it is (ShownText.h) has its
// glyph in the marks font built into the program, which the fields, the error report and the
// printed sheet fall back on; the window's own text and measures stay Carlito's.
TEST_F(FormTest, EveryMarkIsDrawnByTheBuiltInMarksFont) {
    std::set<char32_t> marks;
    // Tries each code below U+10000 and keeps the replacement wherever it differs from the
    // character itself. Many characters may share one mark, which the set then holds once.
    for (char32_t c = 0; c < 0x10000; ++c)
        if (ShownCharacter(c) != c) marks.insert(ShownCharacter(c));
    // 32 pictures for C0, one for DEL and the two others add up to 35. A newly introduced mark
    // changes this count and needs a glyph in the marks font.
    EXPECT_EQ(marks.size(), 35u); // the control pictures of C0 and DEL, ␤, U+FFFD
    const QRawFont font = QRawFont::fromFont(QFont(MarksFamily()));
    // Qt quietly substitutes another family when the one asked for is absent, so the name is
    // checked before the glyph tests can say anything about the marks font.
    ASSERT_EQ(font.familyName(), MarksFamily());
    for (const char32_t mark : marks)
        EXPECT_TRUE(font.supportsCharacter(mark)) << static_cast<unsigned>(mark);
    // Without digits of its own, the marks font cannot take over the drawing of ordinary numbers.
    EXPECT_FALSE(font.supportsCharacter(U'0'));

    auto* field = dlg->findChild<TSpinEdit*>(QStringLiteral("Edit1"));
    // The order matters: Qt looks in Carlito first and turns to the marks font only for characters
    // that Carlito lacks.
    EXPECT_EQ(field->font().families(), QStringList({QStringLiteral("Carlito"), MarksFamily()}));
    EXPECT_EQ(field->fontMetrics().height(), 13);
    for (const char32_t mark : marks)
        EXPECT_TRUE(field->fontMetrics().inFontUcs4(mark)) << static_cast<unsigned>(mark);
    // Drawn, the mark puts ink where a blank would not.
    const auto ink = [field](const QString& text) {
        field->setText(text);
        const QImage image = field->grab().toImage();
        // Counts the pixels darker than the middle of the 0 to 255 grey scale, in the left half of
        // the field only.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    // Both texts have a 1, one character and a 0, so the difference comes from the middle
    // character; the margin of 5 pixels keeps small differences in drawing from passing as a mark.
    EXPECT_GT(ink(QStringLiteral("1\n0")), ink(QStringLiteral("1 0")) + 5);
}

TEST_F(FormTest, SettingAnUnchangedTextLeavesTheFieldAlone) {
    auto* field = Find<QLineEdit>("Edit9");
    int changes = 0;
    QObject::connect(field, &QLineEdit::textChanged, field, [&] { ++changes; });
    // QLineEdit::setText() clears the selection, so a selection that survives shows that the field
    // was not written to at all, which a count of textChanged alone would not show as directly.
    field->setSelection(0, 1);
    dlg->SetText("Edit9", "0");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(field->hasSelectedText());
    // A result field may also hold a message instead of a number. This one differs from "0", so
    // exactly one change must be signalled, and its accented letters must come back intact through
    // Text().
    dlg->SetText("Edit9", "Špatné rozměry");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dlg->Text("Edit9"), "Špatné rozměry");
}

} // namespace
} // namespace uc3842
