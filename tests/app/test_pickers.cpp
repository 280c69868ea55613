// The core pickers on the window: typing narrows the list, the keyboard and the mouse pick, a
// pick fills the page's core fields as one undo step each, the next recalculation computes with
// the core, and a filled field edited by hand leaves the picker showing no core.
#include "WindowFixture.h"
#include "app/TPageControl.h"
#include "calc/cycle.h"
#include "cores/CorePick.h"
#include "support/MapFieldStore.h"
#include "ui/CorePicker.h"
#include "ui/TSpinEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace uc3842 {
namespace {

class PickersTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    TSpinEdit* Field(const char* name) const {
        return dlg->findChild<TSpinEdit*>(QString::fromLatin1(name));
    }
    QString Text(const char* name) const { return QString::fromStdString(dlg->Text(name)); }
    CorePicker* Picker(int page) {
        dlg->PageControl1->setCurrentIndex(page);
        CorePicker* picker = dlg->CorePickerOf(page);
        picker->setFocus(Qt::TabFocusReason);
        return picker;
    }
    // The results that a window with the same texts typed by hand shows.
    static std::string ResultOfTyped(const std::vector<CoreFill>& fills, const char* result) {
        MapFieldStore store;
        for (const CoreFill& fill : fills) store.SetText(fill.control, fill.text);
        RunCycle(store, NumberSettings);
        return store.Text(result);
    }
};

TEST_F(PickersTest, TypingNarrowsAndTheKeyboardPicks) {
    CorePicker* picker = Picker(0);
    QTest::keyClicks(picker, "25");
    QCompleter* completer = picker->completer();
    ASSERT_TRUE(completer->popup()->isVisible());
    const QAbstractItemModel* list = completer->popup()->model();
    ASSERT_EQ(list->rowCount(), 7);
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_TRUE(list->index(row, 0).data().toString().startsWith("E 25")) << row;
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    ASSERT_NE(picker->Core(), nullptr);
    EXPECT_EQ(picker->currentText(), "E 25/13/7");
    const char* filled[][2] = {{"Edit1", "25.05"}, {"Edit2", "12.55"}, {"Edit3", "7.2"},
                               {"Edit4", "8.95"},  {"Edit5", "5.325"}, {"Edit8", "0"}};
    for (const auto& [name, text] : filled) EXPECT_EQ(Text(name), text) << name;
    Tick();
    EXPECT_EQ(dlg->Text("Edit9"),
              ResultOfTyped(CoreFills(0, *picker->Core(), NumberSettings), "Edit9"));
    EXPECT_NE(dlg->Text("Edit9"), "59.6"); // the form's volume no longer decides
    EXPECT_TRUE(reports.empty());
}

TEST_F(PickersTest, EnterOnATextOfOneCorePicksIt) {
    CorePicker* picker = Picker(1);
    QTest::keyClicks(picker, "ef2");
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(picker, Qt::Key_Return); // EF20 and EF25: not one
    EXPECT_EQ(picker->Core(), nullptr);
    QTest::keyClick(picker, Qt::Key_5);
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_NE(picker->Core(), nullptr);
    EXPECT_EQ(picker->currentText(), "E 25/13/7");
    EXPECT_EQ(Text("Edit11"), "57.8");
    EXPECT_EQ(Text("SpinEdit12"), "51.8");
}

// With the list of matches open, the keys go to it first, as the window system delivers them.
TEST_F(PickersTest, EnterWithTheListOpenPicksTheOneCoreAndClosesTheList) {
    for (const char* typed : {"ef25", "E 25/13/7"}) {
        SCOPED_TRACE(typed);
        CorePicker* picker = Picker(1);
        picker->lineEdit()->clear();
        QTest::keyClicks(picker, typed);
        QWidget* list = picker->completer()->popup();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_NE(picker->Core(), nullptr);
        EXPECT_EQ(picker->currentText(), "E 25/13/7");
        EXPECT_EQ(Text("Edit11"), "57.8");
        EXPECT_FALSE(list->isVisible());
    }
}

TEST_F(PickersTest, TheMousePicksFromTheList) {
    NumberSettings = {U',', U' '};
    CorePicker* picker = Picker(1);
    picker->showPopup();
    QAbstractItemView* view = picker->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex index = view->model()->index(picker->findText("E 42/21/15"), 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(picker->Core(), nullptr);
    EXPECT_EQ(picker->currentText(), "E 42/21/15");
    // In the user's separator, with no grouping.
    EXPECT_EQ(Text("Edit11"), "97,4");
    EXPECT_EQ(Text("SpinEdit12"), "178,1");
    Tick();
    EXPECT_EQ(dlg->Text("Edit18"),
              ResultOfTyped(CoreFills(1, *picker->Core(), NumberSettings), "Edit18"));
}

TEST_F(PickersTest, EachFillIsOneUndoStepOfItsField) {
    Field("Edit1")->Assign("3");
    CorePicker* picker = Picker(0);
    QTest::keyClicks(picker, "E 20/10/6");
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_NE(picker->Core(), nullptr);
    ASSERT_EQ(Text("Edit1"), "20.1");
    Field("Edit1")->Undo();
    EXPECT_EQ(Text("Edit1"), "3");
    Field("Edit1")->Redo();
    EXPECT_EQ(Text("Edit1"), "20.1");
    Field("Edit8")->Undo();
    EXPECT_EQ(Text("Edit8"), "7640");
}

TEST_F(PickersTest, AFilledFieldEditedByHandLeavesNoCore) {
    for (const char* edited : {"Edit3", "Edit8"}) {
        SCOPED_TRACE(edited);
        CorePicker* picker = Picker(0);
        picker->lineEdit()->clear();
        QTest::keyClicks(picker, "E 16/8/5");
        QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
        QTest::keyClick(picker, Qt::Key_Return);
        ASSERT_NE(picker->Core(), nullptr);
        Tick();
        EXPECT_NE(picker->Core(), nullptr); // the recalculation changes no input
        TSpinEdit* field = Field(edited);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_1);
        EXPECT_EQ(picker->Core(), nullptr);
        EXPECT_EQ(picker->currentText(), "");
    }
    // A field that the pick does not fill leaves the core.
    CorePicker* picker = Picker(0);
    QTest::keyClicks(picker, "E 16/8/5");
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(picker, Qt::Key_Return);
    Field("Edit7")->Assign("50");
    EXPECT_NE(picker->Core(), nullptr);
}

TEST_F(PickersTest, LeavingWithATextOfNoCoreShowsTheCoreAgain) {
    CorePicker* picker = Picker(1);
    QTest::keyClicks(picker, "E 32/16/9");
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(picker, Qt::Key_Return);
    ASSERT_NE(picker->Core(), nullptr);
    picker->lineEdit()->selectAll();
    QTest::keyClicks(picker, "xyz");
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(picker->currentText(), "E 32/16/9");
    EXPECT_EQ(Text("Edit11"), "74.3");
    // A text of several cores, their list open and taking the keys.
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker, "E 2");
    ASSERT_TRUE(picker->completer()->popup()->isVisible());
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), picker);
    EXPECT_EQ(picker->currentText(), "E 32/16/9");
    // A name typed whole is no pick either: only Enter and a click pick.
    for (bool listOpen : {false, true}) {
        SCOPED_TRACE(listOpen);
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(picker, "E 42/21/15");
        QWidget* list = picker->completer()->popup();
        if (!listOpen) QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_EQ(list->isVisible(), listOpen);
        QTest::keyClick(listOpen ? list : static_cast<QWidget*>(picker), Qt::Key_Tab);
        EXPECT_EQ(picker->currentText(), "E 32/16/9");
        EXPECT_EQ(Text("Edit11"), "74.3");
    }
}

TEST_F(PickersTest, CtrlTabChangesThePageFromThePicker) {
    CorePicker* picker = Picker(1);
    QTest::keyClicks(picker, "E 2");
    QTest::keyClick(picker->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 1);
    EXPECT_EQ(picker->currentText(), ""); // the text that picked nothing gave way
}

// Both lists, the narrowed one and the box's own, in the window's font (a list is a window of its
// own, which Qt gives the application's font), and within the part of the screen that the window
// covers: under the picker where they fit, else above it, never over it.
TEST_F(PickersTest, TheListsAreInTheWindowsFontAndWithinItsScreenArea) {
    struct Case {
        const char* name;
        int page;
        const char* typed; // null: the box's own list, dropped down by the arrow key
        int windowTop;     // on the screen; -1: where it opened
        bool under;
    };
    const Case cases[] = {
        {"all cores narrowed, page 1", 0, "E", -1, false},
        {"all cores narrowed, page 2", 1, "E", -1, false},
        {"two cores narrowed: room under the picker", 1, "ef2", -1, true},
        {"the box's list, page 1", 0, nullptr, -1, false},
        {"the box's list, page 2", 1, nullptr, -1, false},
        // The window's top off the screen: the list within the screen, cut to the room it has.
        {"the window partly above the screen", 0, "E", -250, false},
        {"the window's bottom at the screen's", 1, "ef2", -2, true},
    };
    const QPoint opened = dlg->pos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect screen = dlg->screen()->availableGeometry();
        if (c.windowTop == -1)
            dlg->move(opened);
        else if (c.windowTop == -2)
            dlg->move(opened.x(), screen.bottom() + 1 - dlg->height());
        else
            dlg->move(opened.x(), c.windowTop);
        QCoreApplication::processEvents();
        CorePicker* picker = Picker(c.page);
        picker->lineEdit()->clear();
        QAbstractItemView* items;
        if (c.typed) {
            QTest::keyClicks(picker, c.typed);
            items = picker->completer()->popup();
        } else {
            QTest::keyClick(picker, Qt::Key_Down);
            items = picker->view();
        }
        QWidget* list = items->window();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(items->font(), dlg->font()) << items->font().toString().toStdString();

        const QRect window = QRect(dlg->mapToGlobal(QPoint()), dlg->size()) & screen;
        const QRect box(picker->mapToGlobal(QPoint()), picker->size());
        const QRect place = list->geometry();
        EXPECT_TRUE(window.contains(place)) << place.top() << "-" << place.bottom() << " in "
                                            << window.top() << "-" << window.bottom();
        EXPECT_GT(place.height(), items->sizeHintForRow(0)) << "a row at least";
        if (c.under)
            EXPECT_EQ(place.top(), box.bottom() + 1);
        else
            EXPECT_EQ(place.bottom(), box.top() - 1);
        if (c.typed)
            QTest::keyClick(items, Qt::Key_Escape);
        else
            picker->hidePopup();
        ASSERT_FALSE(list->isVisible());
    }
}

TEST_F(PickersTest, CtrlTabChangesThePageWhileTheListIsOpen) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    const Case cases[] = {{Qt::Key_Tab, Qt::ControlModifier, 2},
                          {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CorePicker* picker = Picker(1);
        picker->lineEdit()->clear();
        QTest::keyClicks(picker, "E 2");
        QWidget* list = picker->completer()->popup();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, c.key, c.modifiers); // the list has the keys while it shows
        EXPECT_EQ(dlg->PageControl1->currentIndex(), c.to);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg->PageControl1->tabBar());
        EXPECT_EQ(picker->currentText(), "");
    }
}

} // namespace
} // namespace uc3842
