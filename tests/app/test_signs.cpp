// The design checks' signs on the window: shown beside the field that a check concerns, with the
// message as tooltip and as the field's accessible description, and gone at the first
// recalculation after the design is back in range.
#include "WindowFixture.h"
#include "app/DesignSigns.h"
#include "ui/DesignSign.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace uc3842 {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

class SignsTest : public WindowFixture {
protected:
    QLineEdit* Field(const char* name) const {
        return dlg->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    DesignSign* Sign(const char* name) const {
        return dlg->findChild<DesignSign*>(QString::fromLatin1(name) + "Sign");
    }
    void Set(const Texts& texts) {
        for (const auto& [control, text] : texts) dlg->SetText(control, text);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        // The pages' signs; the transformer design window's are its own (test_transformer).
        for (const DesignSign* sign : dlg->Panel1->findChildren<DesignSign*>())
            if (!sign->isHidden()) shown.push_back(sign->objectName().chopped(4).toStdString());
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // Page 2 in range: the form starts at 260 mT, above its 0.19 T at 25 kHz.
    const Texts inRange = {{"Edit6", "150"}};
};

TEST_F(SignsTest, EachDesignOutOfRangeShowsItsSignAndMessage) {
    struct Case {
        const char* name;
        Texts texts;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"in range", {}, {}},
        {"300 mT at 25 kHz", {{"Edit6", "300"}}, {"Edit6"}},
        {"Lp above Lmax", {{"SpinEdit11", "4000"}}, {"SpinEdit11"}},
        {"n above nmax", {{"SpinEdit10", "13"}}, {"SpinEdit10"}},
        {"Umin above Umax", {{"SpinEdit1", "400"}}, {"SpinEdit1"}},
        {"window taller than the core",
         {{"Edit8", "0"},
          {"Edit1", "25"},
          {"Edit2", "12"},
          {"Edit3", "7"},
          {"Edit4", "13"},
          {"Edit5", "5"}},
         {"Edit4"}},
        {"a dimension zero", {{"Edit8", "0"}}, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}},
        {"5 kHz", {{"Edit7", "5"}}, {"Edit7"}},
        {"negative volume", {{"Edit8", "-100"}}, {"Edit9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg = std::make_unique<TPagesDlg>();
        Set(inRange);
        Set(c.texts);
        Tick();
        EXPECT_EQ(Shown(), c.shown);
        for (const std::string& name : c.shown) {
            const DesignSign* sign = Sign(name.c_str());
            EXPECT_FALSE(sign->toolTip().isEmpty());
            EXPECT_EQ(Field(name.c_str())->accessibleDescription(), sign->toolTip());
        }
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SignsTest, GoesAtTheFirstRecalculationBackInRange) {
    Tick(); // the form's 260 mT
    ASSERT_EQ(Shown(), std::vector<std::string>{"Edit6"});
    EXPECT_EQ(Sign("Edit6")->toolTip(),
              "Sycení 260 mT (orientační max. sycení 191 mT při 25 kHz) je nad orientační mezí "
              "sycení pro tuto frekvenci: ztráty v jádře porostou");
    Set(inRange);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Edit6"}); // until the next recalculation
    Tick();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Field("Edit6")->accessibleDescription().isEmpty());
}

TEST_F(SignsTest, AResultKeepsItsWholeTextInItsDescription) {
    Set(inRange);
    Set({{"Edit8", "-1e30"}});
    Tick();
    QLineEdit* power = Field("Edit9");
    ASSERT_FALSE(power->toolTip().isEmpty()); // too long for the field
    EXPECT_EQ(power->accessibleDescription(), power->toolTip() + "\n" + Sign("Edit9")->toolTip());
    Set({{"Edit8", "-1e31"}});
    Tick();
    EXPECT_TRUE(power->accessibleDescription().startsWith(power->toolTip() + "\n"));
    Set({{"Edit8", "1e30"}});
    Tick();
    EXPECT_EQ(power->accessibleDescription(), power->toolTip());
}

TEST_F(SignsTest, APageThatCannotBeJudgedShowsNone) {
    Set({{"Edit6", "300"}, {"SpinEdit1", "400"}});
    Tick();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Edit6", "SpinEdit1"}));
    Set({{"Edit13", "x"}}); // page 2: the report speaks, pages 2 and 3 are not judged
    Tick();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SignsTest, StandInFreeSpaceRightOfTheLabel) {
    for (std::string_view name : CheckedFields()) {
        SCOPED_TRACE(std::string(name));
        const DesignSign* sign = Sign(std::string(name).c_str());
        ASSERT_NE(sign, nullptr);
        const QLineEdit* field = Field(std::string(name).c_str());
        EXPECT_EQ(sign->parentWidget(), field->parentWidget());
        // Centred on the field's row.
        EXPECT_NEAR(sign->geometry().center().y(), field->geometry().center().y(), 1);
        // Nothing else on the page within two pixels of it (FormTest checks the page's bounds).
        for (const QWidget* other :
             sign->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != sign) {
                EXPECT_FALSE(sign->geometry().adjusted(-2, -2, 2, 2).intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
    }
}

} // namespace
} // namespace uc3842
