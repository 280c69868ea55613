// The form as both editions hold it: the recalculation's answer, the document's state and its
// title, opening a design as undoable edits, the core pickers, the texts table.
#include "form/FormModel.h"
#include "texts/Texts.h"

#include "field/FormTable.h"
#include "numtext/errors.h"
#include "support/NumberSettingsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace uc3842 {
namespace {

// GoogleTest builds a new fixture object for each test, so typing, saves and undo steps in one
// test never reach another.
class FormModelTest : public test::NumberSettingsTest {
protected:
    const TNumberSettings settings{U',', U' '};
    // Members are initialised in the order they are declared, so settings must stay above the
    // model that is constructed from it.
    FormModel model{settings};

    FieldControl& Control(std::string_view name) {
        FieldControl* control = model.Control(name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    static bool Has(const std::vector<std::string_view>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(FormModelTest, ARecalculationAnswersWhatItWroteOnceAndKeepsTheErrorForTheReport) {
    Recalculation first = model.Recalculate(settings);
    EXPECT_FALSE(first.error);
    EXPECT_TRUE(Has(first.changed, "Edit9")) << "page 1's power is written";
    // The fields already hold the results of the first run, so a second run with no edit between
    // them has nothing to list.
    EXPECT_EQ(model.Recalculate(settings).changed.size(), 0u) << "nothing new to show";

    // An emptied field is given "0", set from outside the user's edits.
    Control("Edit7").SelectAll();
    // With the whole text selected, a backward delete removes the selection and not one character,
    // which leaves the field empty.
    Control("Edit7").Delete(FieldControl::Extent::CharBackward);
    const Recalculation emptied = model.Recalculate(settings);
    EXPECT_TRUE(Has(emptied.changed, "Edit7"));
    EXPECT_EQ(Control("Edit7").Text(), u"0");
    // The deletion was an edit of the user's, yet after the recalculation fills in "0" there is
    // nothing left to undo: a text set from outside drops the field's undo history.
    EXPECT_FALSE(Control("Edit7").CanUndo());

    // A text that is no number: the cycle's error, as the report will show it.
    model.SetText("Edit6", "x");
    const Recalculation failed = model.Recalculate(settings);
    // This has to stop the test on failure, because rethrowing an empty exception pointer is
    // undefined behaviour.
    ASSERT_TRUE(failed.error);
    try {
        std::rethrow_exception(failed.error);
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("x"), std::string::npos) << e.what();
    }
}

TEST_F(FormModelTest, TheTitleMarksEveryChangeSinceTheDesignWasSavedOrOpened) {
    EXPECT_EQ(model.Title(), "UC3842...");
    // The field starts as "25" and the typed digit goes to its end, giving "255".
    Control("Edit7").Type(u"5", settings);
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.Title(), "UC3842... *");
    Control("Edit7").Undo();
    EXPECT_FALSE(model.IsModified()) << "undone back to the design is no change";

    // An unmodified design still asks here, because it has not been saved or opened under a file
    // name yet.
    EXPECT_TRUE(model.SaveAsks());
    Control("Edit7").Type(u"5", settings);
    model.Saved(u"zdroj.uc3842");
    EXPECT_EQ(model.Title(), "UC3842... — zdroj.uc3842");
    EXPECT_FALSE(model.SaveAsks());
    // Saving made "255" the text to compare with and kept the undo history, so undoing to "25" is
    // now a change, where before the save the same step cleared the mark.
    Control("Edit7").Undo();
    EXPECT_EQ(model.Title(), "UC3842... — zdroj.uc3842 *");
}

TEST_F(FormModelTest, OpeningADesignIsOneUndoStepInEachFieldItChanges) {
    const DesignOpening opening =
        model.Open(ReadDesignFile("uc3842-design=1\nEdit7=65\nEdit6=200\n"), u"a.uc3842");
    ASSERT_TRUE(opening.opened);
    // The comparison is of whole vectors, so it fixes the order of the names as well as which
    // fields changed.
    EXPECT_EQ(opening.changed, (std::vector<std::string_view>{"Edit7", "Edit6"}));
    EXPECT_EQ(opening.message, "");
    EXPECT_EQ(model.Title(), "UC3842... — a.uc3842");
    EXPECT_FALSE(model.SaveAsks());
    // Each field has its own history: one undo takes Edit7 from "65" straight back to "25", while
    // Edit6 keeps the opened "200".
    Control("Edit7").Undo();
    EXPECT_EQ(Control("Edit7").Text(), u"25");
    EXPECT_EQ(Control("Edit6").Text(), u"200");
}

TEST_F(FormModelTest, AFileReadInPartIsNotSavedOverUnasked) {
    const DesignOpening opening =
        model.Open(ReadDesignFile("uc3842-design=1\nEdit7=65\nNoSuchField=1\n"), u"b.uc3842");
    ASSERT_TRUE(opening.opened);
    EXPECT_FALSE(opening.notice.empty());
    // A result of 0 from rfind with start position 0 means that the message begins with this
    // sentence; what follows it is left open.
    EXPECT_EQ(opening.message.rfind("Návrh „b.uc3842“ je otevřen jen zčásti. ", 0), 0u)
        << opening.message;
    // The unknown field did not stop the opening, but the model now holds less than the file does,
    // so a save must ask until the design has been saved once.
    EXPECT_TRUE(model.SaveAsks());
    model.Saved(u"c.uc3842");
    EXPECT_FALSE(model.SaveAsks());
}

TEST_F(FormModelTest, AFileThatIsNoDesignChangesNothingAndALinkThatIsNoneOpensTheInitialDesign) {
    // The edit gives the refused file something to destroy: both the text "255" and the modified
    // mark must survive the refusal below.
    Control("Edit7").Type(u"5", settings);
    const DesignOpening refused = model.Open(ReadDesignFile("hello\n"), u"x.txt");
    EXPECT_FALSE(refused.opened);
    EXPECT_EQ(refused.message.rfind("Soubor „x.txt“ nelze otevřít. ", 0), 0u) << refused.message;
    EXPECT_EQ(Control("Edit7").Text(), u"255");
    EXPECT_EQ(model.Title(), "UC3842... *");

    // Unlike the refused file, a fragment without a design counts as opened and resets the field
    // from "255" to "25". The last argument is false here, and this opening leaves no undo step.
    const DesignOpening initial = model.Open(ReadDesignFragment("#nothing"), {}, false);
    EXPECT_TRUE(initial.opened);
    EXPECT_EQ(Control("Edit7").Text(), u"25");
    EXPECT_FALSE(Control("Edit7").CanUndo()) << "a page opening at a link starts with the texts";
}

TEST_F(FormModelTest, APickFillsThePageAndHoldsWhileTheFieldsHoldItsTexts) {
    const ECore* core = FindECore("E 32/16/9");
    ASSERT_NE(core, nullptr);
    const std::vector<std::string_view> changed = model.PickCore(1, *core, settings);
    EXPECT_FALSE(changed.empty());
    // The pointers are compared, so the pick must be the very table entry that FindECore returned
    // and not a copy of it.
    EXPECT_EQ(model.PickedCore(1), core);
    EXPECT_EQ(model.PickedCore(0), nullptr);
    FieldControl& first = Control(changed.front());
    // Undoing one filled field is enough to end the pick, even though the other fields still hold
    // the core's texts.
    first.Undo();
    EXPECT_EQ(model.PickedCore(1), nullptr) << "an edit of a filled field ends the pick";
    // Pages are counted from 0, so index 2 is the third page; picking there is no error and just
    // changes no field.
    EXPECT_EQ(model.PickCore(2, *core, settings).size(), 0u) << "page 3 has no picker";
}

TEST(CoreForEnterTest, ANameOrTheOneCoreATextMatchesAlone) {
    const struct {
        std::string_view typed;
        std::string_view picked; // "" for none
    } cases[] = {
        {"E 32/16/9", "E 32/16/9"}, // a name
        {"32/16/9", "E 32/16/9"},   // one core alone
        {"E", ""},                  // many
        {"no such", ""},            // none
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        const ECore* core = ECoreForEnter(c.typed);
        // A null result, whether from no match or from several, becomes an empty view, which
        // equals the "" in the table.
        EXPECT_EQ(core ? core->name : std::string_view(), c.picked);
    }
}

TEST(TextsTest, EveryTextHasAUniqueNameAndArgumentsGoInTurn) {
    for (std::size_t i = 0; i < UiTexts().size(); ++i)
        for (std::size_t j = i + 1; j < UiTexts().size(); ++j)
            EXPECT_NE(UiTexts()[i].id, UiTexts()[j].id);
    EXPECT_EQ(FormatText(TextId::UnsavedChangesOf, {"„a“"}),
              "Návrh „a“ má neuložené změny. Uložit je?");
    // If the result were scanned again after the first argument went in, its "%2" would be
    // replaced too and the text would read "Soubor x nelze otevřít. x".
    EXPECT_EQ(FormatText(TextId::FileIsNoDesign, {"%2", "x"}), "Soubor %2 nelze otevřít. x")
        << "an argument is not read again as a pattern";
}

} // namespace
} // namespace uc3842
