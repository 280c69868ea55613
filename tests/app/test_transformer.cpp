// The transformer design window on the desktop: opened by its command and key, laid out from its
// table with every field named by its label, typing and undo in its fields, a text that is no
// number shown by the field's error sign and never by the report, page 3's error as one line
// with the figures kept, the pickers, the drawing at either voltage, and a design file that
// carries the window's inputs.
#include "WindowFixture.h"
#include "app/DesignDocument.h"
#include "app/TransformerWindow.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "transformer/TransformerPickers.h"
#include "transformer/TransformerTable.h"
#include "transformer/TransformerTexts.h"
#include "ui/CorePicker.h"
#include "ui/DesignSign.h"
#include "ui/PeriodView.h"
#include "ui/TSpinEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace uc3842 {
namespace {

using T = TransformerTable;

class TransformerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        dlg->Timer1->stop(); // the ticks are the test's
        window = dlg->Transformer;
        ASSERT_NE(window, nullptr);
        dlg->Document->SetTeller(
            [this](const QString& message, bool) { told.push_back(message.toStdString()); });
        Tick();
    }
    void Open() {
        dlg->show();
        window->Open();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    TSpinEdit* Input(std::string_view control) const {
        return qobject_cast<TSpinEdit*>(window->Field(control));
    }
    QString Shown(std::string_view control) const { return window->Field(control)->text(); }
    // Types `text` over the whole of an input, as a user does.
    void Type(std::string_view control, const char* text) {
        TSpinEdit* field = Input(control);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // A text set from outside the keyboard, as a paste of anything would give it.
    void Put(std::string_view control, std::string_view text) {
        dlg->Model().SetText(control, text);
        dlg->ShowFields({control});
    }

    TransformerWindow* window = nullptr;
    std::vector<std::string> told;
};

TEST_F(TransformerTest, OpensByItsKeyAndByTheCommandAsAResizableWindowOfTheMainOnes) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), dlg.get());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Návrh transformátoru"));
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QTest::keyClick(dlg.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    // Within the screen, resizable, with room for its fields at its smallest.
    EXPECT_GE(window->minimumWidth(), 400);
    EXPECT_GE(window->minimumHeight(), 300);
    EXPECT_GT(window->maximumWidth(), window->minimumWidth());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x"
        << window->height() << " in " << window->screen()->availableGeometry().width() << "x"
        << window->screen()->availableGeometry().height();

    window->close();
    ASSERT_FALSE(window->isVisible());
    QAction* command = dlg->findChild<QAction*>("TransformerAction");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(dlg->Document->Actions().contains(command));
    command->trigger();
    EXPECT_TRUE(window->isVisible());
    // The document's keys work in it too.
    EXPECT_TRUE(window->actions().contains(command));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TransformerTest, EveryFieldIsNamedByItsLabelAndTheLabelsShowWhole) {
    Open();
    for (const TransformerInput& input : T::inputs) {
        SCOPED_TRACE(std::string(input.control));
        QWidget* field = window->findChild<QWidget*>(QString::fromUtf8(input.control));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(input.label));
        EXPECT_TRUE(field->isVisibleTo(window));
    }
    for (const TransformerResult& result : T::results) {
        SCOPED_TRACE(std::string(result.control));
        QLineEdit* field = window->Field(result.control);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->accessibleName(), QString::fromUtf8(result.label));
        EXPECT_EQ(field->text().toStdU16String(), dlg->Model().ResultText(result.control));
    }
    // The operating point's two voltages side by side.
    const QLineEdit* atUmin = window->Field(T::IpkUmin.control);
    const QLineEdit* atUmax = window->Field(T::IpkUmax.control);
    EXPECT_EQ(atUmin->y(), atUmax->y());
    EXPECT_LT(atUmin->x(), atUmax->x());
    // No caption cut short, at the window's first size and at its smallest (the content scrolls).
    for (const QSize size : {window->size(), window->minimumSize()}) {
        window->resize(size);
        QCoreApplication::processEvents();
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
    }
}

TEST_F(TransformerTest, TypingIntoAnInputChangesItsResultsAtTheNextTick) {
    Open();
    const QString before = Shown(T::Pin.control);
    Type(T::eta.control, "50");
    EXPECT_EQ(dlg->Model().Text(T::eta.control), "50");
    EXPECT_EQ(Shown(T::Pin.control), before); // nothing computed on the keystrokes
    Tick();
    EXPECT_NE(Shown(T::Pin.control), before);
    // Pin = Po / (eta / 100): the default design's Po doubled.
    EXPECT_EQ(Shown(T::Pin.control).toDouble(), 2 * Shown(T::Po.control).toDouble());

    // Undo in the field takes the typing back, and the next tick the results.
    QTest::keyClick(Input(T::eta.control), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Input(T::eta.control)->text(), "85");
    Tick();
    EXPECT_EQ(Shown(T::Pin.control), before);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TransformerTest, ATextThatIsNoNumberShowsTheFieldsErrorSignNotTheReport) {
    Open();
    const QString pin = Shown(T::Pin.control);
    for (const TransformerInput& input : T::inputs) {
        if (input.kind != TransformerInputKind::Number) {
            EXPECT_EQ(window->ErrorSignOf(input.control), nullptr);
            continue;
        }
        SCOPED_TRACE(std::string(input.control));
        DesignSign* sign = window->ErrorSignOf(input.control);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->SignKind(), DesignSign::Kind::Error);
        const std::string old = dlg->Model().Text(input.control);
        Put(input.control, "12x");
        Tick();
        EXPECT_FALSE(sign->isHidden());
        EXPECT_FALSE(sign->toolTip().isEmpty());
        EXPECT_EQ(sign->accessibleDescription(), sign->toolTip());
        EXPECT_TRUE(Input(input.control)->accessibleDescription().contains(sign->toolTip()));
        Put(input.control, old);
        Tick();
        EXPECT_TRUE(sign->isHidden());
        EXPECT_EQ(Shown(T::Pin.control), pin);
    }
    EXPECT_TRUE(reports.empty());
    // The pages' own texts that are no number keep their report.
    Put(T::eta.control, "x");
    dlg->SetText("SpinEdit1", "x");
    Tick();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(window->StatusLine()->isHidden());
}

TEST_F(TransformerTest, AnErrorOnPageThreeShowsTheLineAndKeepsTheFigures) {
    Open();
    const QString ipk = Shown(T::IpkUmin.control);
    const QString drawn = window->Drawing()->accessibleDescription();
    EXPECT_TRUE(window->StatusLine()->isHidden());
    dlg->SetText("SpinEdit1", "1,,2");
    Type(T::eta.control, "60"); // the window's figures wait for page 3
    Tick();
    EXPECT_EQ(reports.size(), 1u); // the page's report, as ever
    EXPECT_FALSE(window->StatusLine()->isHidden());
    EXPECT_EQ(window->StatusLine()->text().toStdString(), transformer_texts::kPageThreeError);
    EXPECT_EQ(Shown(T::IpkUmin.control), ipk);
    EXPECT_EQ(window->Drawing()->accessibleDescription(), drawn);
    dlg->SetText("SpinEdit1", "120");
    Tick();
    EXPECT_TRUE(window->StatusLine()->isHidden());
    EXPECT_NE(Shown(T::IpkUmin.control), ipk);
}

TEST_F(TransformerTest, PickingACoreAndAMaterialFillsTheirFields) {
    Open();
    CorePicker* picker = window->CorePickerWidget();
    EXPECT_EQ(picker->currentText(), "E 32/16/9");
    const QString al = Shown(T::AL.control);
    picker->setFocus(Qt::TabFocusReason);
    picker->lineEdit()->selectAll();
    QTest::keyClicks(picker, "25/13/7");
    QTest::keyClick(picker, Qt::Key_Return);
    const ECore* core = FindECore("E 25/13/7");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(dlg->Model().Text(T::core.control), "E 25/13/7");
    for (const TransformerFill& fill : TransformerCoreFills(*core, NumberSettings)) {
        SCOPED_TRACE(std::string(fill.control));
        EXPECT_EQ(Input(fill.control)->text().toStdString(), fill.text);
    }
    Tick();
    EXPECT_NE(Shown(T::AL.control), al);
    // Each fill is an undo step of its own field.
    QTest::keyClick(Input(T::Ae.control), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Input(T::Ae.control)->text().toStdString(),
              TransformerInitialText(T::Ae, NumberSettings));

    QComboBox* material = window->MaterialPicker();
    EXPECT_EQ(material->currentText(), "N87");
    material->setFocus(Qt::TabFocusReason);
    QTest::keyClick(material, Qt::Key_Down);
    const Ferrite& next = FerriteCatalogue()[static_cast<std::size_t>(material->currentIndex())];
    EXPECT_NE(next.name, "N87");
    EXPECT_EQ(dlg->Model().Text(T::material.control), next.name);
    for (const TransformerFill& fill : TransformerMaterialFills(next, NumberSettings))
        EXPECT_EQ(Input(fill.control)->text().toStdString(), fill.text) << fill.control;
    EXPECT_TRUE(reports.empty());
}

TEST_F(TransformerTest, TheDrawingSwitchesBetweenTheTwoVoltages) {
    Open();
    PeriodView* drawing = window->Drawing();
    ASSERT_TRUE(window->AtLowest()->isChecked());
    ASSERT_TRUE(drawing->Drawing().drawn);
    const QString atUmin = drawing->accessibleDescription();
    EXPECT_TRUE(atUmin.contains("Umin")) << atUmin.toStdString();
    EXPECT_EQ(atUmin.toStdString(), drawing->Drawing().description);
    QTest::mouseClick(window->AtHighest(), Qt::LeftButton);
    EXPECT_TRUE(window->AtHighest()->isChecked());
    EXPECT_TRUE(drawing->accessibleDescription().contains("Umax"));
    EXPECT_EQ(drawing->Drawing(),
              DrawPeriod(dlg->Model().Transformer(), TransformerVoltage::Highest, NumberSettings));
    // Drawn: not a blank box, at any pixel ratio.
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(QSize(320, 240) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        PeriodView::Paint(painter, drawing->Drawing(), QRectF(0, 0, 320, 240));
        painter.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 500 * ratio * ratio) << ratio;
    }
}

TEST_F(TransformerTest, AnOpenedDesignFileFillsTheWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FormModel other(NumberSettings);
    other.SetText(T::eta.control, "70");
    other.SetText(T::Bmax.control, "200");
    other.PickTransformerCore(*FindECore("E 25/13/7"), NumberSettings);
    const QString path = folder.filePath("tr.uc3842");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(other.File()));
    file.close();
    ASSERT_TRUE(QByteArray::fromStdString(other.File()).contains("TrEta"));

    ASSERT_TRUE(dlg->Document->OpenFile(path)) << (told.empty() ? "" : told.front());
    EXPECT_EQ(Input(T::eta.control)->text(), "70");
    EXPECT_EQ(Input(T::Bmax.control)->text(), "200");
    EXPECT_EQ(window->CorePickerWidget()->currentText(), "E 25/13/7");
    EXPECT_EQ(Input(T::Ae.control)->text().toStdString(), other.Text(T::Ae.control));
    EXPECT_TRUE(dlg->windowTitle().contains("tr"));
    // Opening is an edit of each field, undone per field.
    QTest::keyClick(Input(T::eta.control), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Input(T::eta.control)->text(), "85");
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace uc3842
