/*
 * Builds the transformer window from the rows of TransformerTable and keeps it in step with the
 * model it shares with the main window. The constructor makes the inputs, the drawing and the
 * results, and only then fills them, since the Show methods use the pointers those steps set.
 * Fields and signs are found through hashes keyed by control name. A pick goes to the model and
 * comes back through the owner's ShowFields, while Recalculated brings the warnings, input errors,
 * notes and drawing up to date.
 */
#include "app/TransformerWindow.h"

#include "app/Unit1.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerTable.h"
#include "ui/CorePicker.h"
#include "ui/DesignSign.h"
#include "ui/MarksFont.h"
#include "ui/PeriodView.h"
#include "ui/QtText.h"
#include "ui/ResultField.h"
#include "ui/TSpinEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace uc3842 {

namespace {

using T = TransformerTable;

constexpr int kInputWidth = 124; // a core's longest name with the arrow
constexpr int kResultWidth = 120;

// The columns of a row: label, field, its sign (an input's error sign), then for an input a
// check's sign, for the operating point a second field with its sign.
enum Column { LabelColumn, FieldColumn, SignColumn, ErrorColumn, SecondField, SecondSign };

// Plain text, so that a character such as < in a caption is not taken for markup. The headings
// over the operating point's columns pass a null buddy, as they belong to no single field.
QLabel* MakeLabel(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    if (buddy != nullptr) label->setBuddy(buddy);
    return label;
}

// A line of the window's own: plain text, wrapped, hidden while empty.
QLabel* MakeLine(QWidget* parent, const char* name) {
    auto* line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->hide();
    return line;
}

// Text and accessible name are set only when the text differs, so that a recalculation with the
// same outcome announces no change to assistive tools. The visibility follows from the text alone.
void ShowLine(QLabel* line, std::string_view text) {
    const QString value = FromUtf8(text);
    if (line->text() != value) {
        line->setText(value);
        line->setAccessibleName(value);
    }
    line->setVisible(!value.isEmpty());
}

// A warning's message for `control` among `warnings`; empty for none.
QString MessageOf(const std::vector<DesignWarning>& warnings, const QString& control) {
    // The first match wins: a second warning for the same control is not shown by this window.
    for (const DesignWarning& warning : warnings)
        if (FromUtf8(warning.control) == control) return FromUtf8(warning.message);
    return {};
}

// Decides which controls get a warning sign at all. A warning for a control that fails this test
// has no sign here to appear on.
bool IsChecked(std::string_view control) {
    const auto checked = TransformerCheckedFields();
    return std::find(checked.begin(), checked.end(), control) != checked.end();
}

} // namespace

// Qt::Window makes this child of the main window a top-level window of its own, yet one that is
// still destroyed with its owner.
TransformerWindow::TransformerWindow(TPagesDlg& owner)
    : QWidget(&owner, Qt::Window), m_owner(owner), m_model(owner.Model()) {
    setObjectName(QStringLiteral("TransformerWindow"));
    setWindowTitle(FromUtf8(T::kCaption));
    // With this off, closing hides the window instead of destroying it, so Open can show the same
    // widgets again, with the place and the drawing's choice as the user left them.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The desktop's font, with the marks for the characters a field cannot show as they are.
    setFont(WithMarks(QApplication::font()));

    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("TransformerContent"));
    auto* column = new QVBoxLayout(content);
    m_statusLine = MakeLine(content, "TrStatusLine");
    // Red is for this line alone: ShowLines fills it while page 3 has an error.
    QPalette red = m_statusLine->palette();
    red.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_statusLine->setPalette(red);
    column->addWidget(m_statusLine);
    auto* top = new QHBoxLayout;
    top->addWidget(MakeInputs(content), 0, Qt::AlignTop);
    top->addWidget(MakeDrawing(content), 1, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(MakeResults(content));
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("TransformerScroll"));
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setMinimumSize(480, 360);

    // The first filling. It covers the inputs only; the result fields stay empty until a later
    // ShowFields names them.
    for (const TransformerInput& input : T::inputs) ShowFields({input.control});
    ShowPickers();
    ShowLines();
    ShowDrawing();
}

// One row per input in the table's order. The table must hold both pickers as well as T::hw and
// T::material, because the pointers set on their rows are used later without a null test.
QWidget* TransformerWindow::MakeInputs(QWidget* parent) {
    auto* box = new QGroupBox(QtText(TextId::TransformerInputs), parent);
    box->setObjectName(QStringLiteral("TrInputs"));
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(LabelColumn, 1);
    int row = 0;
    for (const TransformerInput& input : T::inputs) {
        const QString name = FromUtf8(input.control);
        const QString caption = FromUtf8(input.label);
        QWidget* widget = nullptr;
        switch (input.kind) {
        case TransformerInputKind::Number: {
            // Number inputs are the only ones entered in m_fields, so Field returns null for the
            // two pickers.
            auto* field = new TSpinEdit(box, m_model.Control(input.control));
            m_fields.insert(name, field);
            widget = field;
            break;
        }
        case TransformerInputKind::CorePicker:
            m_corePicker = new CorePicker(box);
            // What the model returns for the pick goes to the owner's ShowFields, not just to this
            // window's. ShowPickers then sets the picker from the name the model holds, so the two
            // agree after the pick.
            connect(m_corePicker, &CorePicker::Picked, this, [this](const ECore& core) {
                m_owner.ShowFields(m_model.PickTransformerCore(core, NumberSettings));
                ShowPickers();
            });
            widget = m_corePicker;
            break;
        case TransformerInputKind::MaterialPicker:
            m_materialPicker = new QComboBox(box);
            // The items follow the catalogue's order, which lets the handler below use an item's
            // index as the catalogue's. Sorting the box would make it pick the wrong material.
            for (const Ferrite& ferrite : FerriteCatalogue()) {
                m_materialPicker->addItem(QString::fromStdString(ferrite.name));
                m_materialPicker->setItemData(m_materialPicker->count() - 1,
                                              QString::fromStdString(ferrite.maker),
                                              Qt::ToolTipRole);
            }
            // QComboBox emits activated for the user's choice only. With currentIndexChanged, the
            // index set by ShowPickers would come back here as a new pick.
            connect(m_materialPicker, &QComboBox::activated, this, [this](int index) {
                const auto all = FerriteCatalogue();
                if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
                m_owner.ShowFields(
                    m_model.PickMaterial(all[static_cast<std::size_t>(index)], NumberSettings));
                ShowPickers();
            });
            widget = m_materialPicker;
            break;
        }
        widget->setObjectName(name);
        widget->setAccessibleName(caption);
        widget->setFixedWidth(kInputWidth);
        grid->addWidget(MakeLabel(box, caption, widget), row, LabelColumn);
        grid->addWidget(widget, row, FieldColumn);
        // The error sign next to the field; a check's sign, where one names an input, after it.
        if (input.kind == TransformerInputKind::Number)
            grid->addWidget(MakeSign(box, input.control, true), row, SignColumn);
        if (IsChecked(input.control))
            grid->addWidget(MakeSign(box, input.control, false), row, ErrorColumn);
        ++row;
        // Which winding space the figures use, under the core's fields; which material, under
        // the material's.
        if (input.control == T::hw.control) {
            // A column span of -1 runs the line to the grid's last column, and row++ gives the
            // next input the row below it.
            m_spaceLine = MakeLine(box, "TrWindingSpace");
            grid->addWidget(m_spaceLine, row++, LabelColumn, 1, -1);
        } else if (input.control == T::material.control) {
            m_materialLine = MakeLine(box, "TrMaterialLine");
            grid->addWidget(m_materialLine, row++, LabelColumn, 1, -1);
        }
    }
    grid->setColumnMinimumWidth(SignColumn, DesignSign::kWidth);
    return box;
}

QWidget* TransformerWindow::MakeDrawing(QWidget* parent) {
    auto* box = new QGroupBox(QtText(TextId::PeriodDrawingCaption), parent);
    box->setObjectName(QStringLiteral("TrDrawingBox"));
    auto* layout = new QVBoxLayout(box);
    auto* choice = new QHBoxLayout;
    m_atLowest = new QRadioButton(QtText(TextId::TransformerAtLowest), box);
    m_atLowest->setObjectName(QStringLiteral("TrAtLowest"));
    m_atHighest = new QRadioButton(QtText(TextId::TransformerAtHighest), box);
    m_atHighest->setObjectName(QStringLiteral("TrAtHighest"));
    // Checked before the connection is made: toggled would otherwise call ShowDrawing while
    // m_drawing does not exist yet.
    m_atLowest->setChecked(true);
    auto* group = new QButtonGroup(box);
    group->addButton(m_atLowest);
    group->addButton(m_atHighest);
    // One button's signal is enough, since in an exclusive group either choice toggles this
    // button.
    connect(m_atLowest, &QRadioButton::toggled, this, [this] { ShowDrawing(); });
    choice->addWidget(m_atLowest);
    choice->addWidget(m_atHighest);
    choice->addStretch(1);
    layout->addLayout(choice);
    m_drawing = new PeriodView(box);
    m_drawing->setObjectName(QStringLiteral("TrDrawing"));
    layout->addWidget(m_drawing);
    return box;
}

// Walks the results table once and starts a new group box whenever the section changes. The
// results of one section must therefore stand together in the table; a section split in two would
// get two boxes with the same caption.
QWidget* TransformerWindow::MakeResults(QWidget* parent) {
    auto* results = new QWidget(parent);
    auto* columns = new QHBoxLayout(results);
    columns->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* sides[] = {new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* side : sides) columns->addLayout(side, 1);
    // The sections as the table orders them, the first four on the left.
    const std::string_view leftSections[] = {T::kPower, T::kOperatingPoint, T::kTurns,
                                             T::kCurrentSense};

    // Entering the field in m_fields is what lets ShowFields find it later and fill in its text.
    const auto resultField = [this](QWidget* box, const TransformerResult& result) {
        QLineEdit* field = NewResultField(box);
        field->setObjectName(FromUtf8(result.control));
        field->setAccessibleName(FromUtf8(result.label));
        field->setMinimumWidth(kResultWidth);
        field->setText(QString());
        m_fields.insert(field->objectName(), field);
        return field;
    };
    std::string_view section;
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
    int row = 0;
    const auto& all = T::results;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TransformerResult& result = all[i];
        if (box == nullptr || result.section != section) {
            section = result.section;
            box = new QGroupBox(FromUtf8(section), results);
            box->setObjectName(FromUtf8(result.control) + QStringLiteral("Section"));
            grid = new QGridLayout(box);
            grid->setColumnStretch(LabelColumn, 1);
            grid->setColumnMinimumWidth(SignColumn, DesignSign::kWidth);
            const bool left = std::find(std::begin(leftSections), std::end(leftSections),
                                        section) != std::end(leftSections);
            sides[left ? 0 : 1]->addWidget(box);
            row = 0;
            if (section == T::kOperatingPoint) {
                grid->addWidget(MakeLabel(box, QtText(TextId::TransformerAtLowest), nullptr), row,
                                FieldColumn);
                grid->addWidget(MakeLabel(box, QtText(TextId::TransformerAtHighest), nullptr), row,
                                SecondField);
                grid->setColumnMinimumWidth(SecondSign, DesignSign::kWidth);
                ++row;
            }
        }
        QLineEdit* field = resultField(box, result);
        QString caption = FromUtf8(result.label);
        // Two operating point results share a row when the first one's name ends in "Umin". Of the
        // second only the section is tested, so the table must put the value at the highest
        // voltage directly after its partner.
        const bool pair = section == T::kOperatingPoint && i + 1 < all.size() &&
                          all[i + 1].section == section && result.control.ends_with("Umin");
        // The column heading already says this, so the words and the space before them are cut
        // from the caption. The field's accessible name keeps the full label.
        if (pair) caption.remove(QChar(u' ') + QtText(TextId::TransformerAtLowest));
        grid->addWidget(MakeLabel(box, caption, field), row, LabelColumn);
        grid->addWidget(field, row, FieldColumn);
        if (IsChecked(result.control))
            grid->addWidget(MakeSign(box, result.control, false), row, SignColumn);
        if (pair) {
            // Advancing i here keeps the partner from getting a row of its own: entries 4 and 5
            // share one row, and the loop goes on with 6.
            const TransformerResult& second = all[++i];
            QLineEdit* other = resultField(box, second);
            grid->addWidget(other, row, SecondField);
            if (IsChecked(second.control))
                grid->addWidget(MakeSign(box, second.control, false), row, SecondSign);
        }
        ++row;
        // Both notes hang on this one row, and ShowLines uses their pointers untested, so the
        // entry has to stay in the table as the first result of its row.
        if (result.control == T::etaTransformer.control) {
            m_coreLossNote = MakeLine(box, "TrCoreLossNote");
            m_copperLossNote = MakeLine(box, "TrCopperLossNote");
            grid->addWidget(m_coreLossNote, row++, LabelColumn, 1, -1);
            grid->addWidget(m_copperLossNote, row++, LabelColumn, 1, -1);
        }
    }
    // Keeps the boxes of the shorter side at the top instead of stretching them to the height of
    // the other.
    for (QVBoxLayout* side : sides) side->addStretch(1);
    return results;
}

// An input can have both kinds of sign. The suffixes "Error" and "Sign" keep their object names
// apart, and two hashes keep their entries apart under the same control name.
DesignSign* TransformerWindow::MakeSign(QWidget* parent, std::string_view control, bool error) {
    auto* sign =
        new DesignSign(parent, error ? DesignSign::Kind::Error : DesignSign::Kind::Warning);
    const QString name = FromUtf8(control);
    sign->setObjectName(name + (error ? QStringLiteral("Error") : QStringLiteral("Sign")));
    // Its room kept while hidden, so that the fields do not move when it shows.
    QSizePolicy policy = sign->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    sign->setSizePolicy(policy);
    sign->setFixedSize(DesignSign::kWidth, DesignSign::kHeight);
    (error ? m_errorSigns : m_signs).insert(name, sign);
    return sign;
}

// Size, place and first focus are set on the first call only; later calls bring the window back
// where the user left it.
void TransformerWindow::Open() {
    if (!m_placed) {
        m_placed = true;
        // As large as the content wants, within the screen; beside the main window.
        const auto* scroll = findChild<QScrollArea*>(QStringLiteral("TransformerScroll"));
        // The scroll bar's width is added so that a vertical bar, needed when the screen is too
        // low, takes no width from the content.
        QSize wanted = scroll->widget()->sizeHint() +
                       QSize(scroll->verticalScrollBar()->sizeHint().width(), 0);
        if (const QScreen* screen = m_owner.screen()) {
            // Room for the window's frame and title bar around its client area.
            const QSize frame(16, 40);
            const QRect area = screen->availableGeometry();
            wanted = wanted.boundedTo(area.size() - frame);
            // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
            // window 900 wide may start at 1920 - 16 - 900 = 1004 at most; with the main window
            // ending at 1199, the wished 1207 is pulled back to 1004.
            const int right = area.right() + 1 - frame.width() - wanted.width();
            const int bottom = area.bottom() + 1 - frame.height() - wanted.height();
            const QPoint beside = m_owner.frameGeometry().topRight() + QPoint(8, 0);
            // std::clamp requires a lower bound no greater than the upper one, which std::max
            // ensures.
            move(std::clamp(beside.x(), area.left(), std::max(area.left(), right)),
                 std::clamp(beside.y(), area.top(), std::max(area.top(), bottom)));
        }
        // The minimum size has the last word, even where the screen's limit came out smaller.
        resize(wanted.expandedTo(minimumSize()));
        Field(T::eta.control)->setFocus(Qt::OtherFocusReason);
    }
    show();
    // For a window that is already open, show() changes nothing; these two bring it to the front
    // and ask for the keyboard.
    raise();
    activateWindow();
}

QLineEdit* TransformerWindow::Field(std::string_view control) const {
    return m_fields.value(FromUtf8(control));
}

// Null where no check names the control; ErrorSignOf likewise gives null for anything but a number
// input.
DesignSign* TransformerWindow::SignOf(std::string_view control) const {
    return m_signs.value(FromUtf8(control));
}

DesignSign* TransformerWindow::ErrorSignOf(std::string_view control) const {
    return m_errorSigns.value(FromUtf8(control));
}

// A name without a field in this window is passed over, so the list may also hold controls shown
// elsewhere.
void TransformerWindow::ShowFields(const std::vector<std::string_view>& controls) {
    bool picks = false;
    for (std::string_view control : controls) {
        // Tested before the field is looked up, because the pickers have none and would be skipped
        // below. However many names ask for it, the pickers are refreshed once, after the loop.
        if (control == T::core.control || control == T::material.control) picks = true;
        QLineEdit* field = Field(control);
        if (field == nullptr) continue;
        if (auto* input = qobject_cast<TSpinEdit*>(field))
            input->ShowControl();
        else
            ShowResultText(field, QString::fromStdU16String(m_model.ResultText(control)));
    }
    if (picks) ShowPickers();
}

void TransformerWindow::ShowPickers() {
    // The pickers show the names their fields hold, also one the catalogue lacks (from a file).
    const QString core = QString::fromStdString(m_model.Text(T::core.control));
    const ECore* picked = FindECore(core.toStdString());
    // The text is compared as well as the core: two names the catalogue lacks both give a null
    // core, and a change from one to the other shows only in the text.
    if (m_corePicker->Core() != picked || m_corePicker->currentText() != core) {
        m_corePicker->ShowCore(picked);
        if (picked == nullptr) m_corePicker->setEditText(core);
    }
    const QString material = QString::fromStdString(m_model.Text(T::material.control));
    const int index = m_materialPicker->findText(material, Qt::MatchExactly);
    if (m_materialPicker->currentIndex() != index) m_materialPicker->setCurrentIndex(index);
}

// The lists are stored first because ShowSigns reads them from the members. The result texts are
// not touched here; they arrive through ShowFields.
void TransformerWindow::Recalculated(const Recalculation& done) {
    m_warnings = done.warnings;
    m_errors = done.inputErrors;
    ShowSigns();
    ShowLines();
    ShowDrawing();
}

void TransformerWindow::ShowSigns() {
    // A field that also has an error sign gets its description from the second loop, which joins
    // both messages.
    for (auto it = m_signs.cbegin(); it != m_signs.cend(); ++it) {
        const QString message = MessageOf(m_warnings, it.key());
        it.value()->Show(message);
        if (QLineEdit* field = m_fields.value(it.key()); field && !m_errorSigns.contains(it.key()))
            DescribeWarning(field, message);
    }
    // An input's description: the parse message of its text, then a check's warning.
    for (auto it = m_errorSigns.cbegin(); it != m_errorSigns.cend(); ++it) {
        const QString error = MessageOf(m_errors, it.key());
        it.value()->Show(error);
        // Error "a" and warning "b" give two lines, "a" above "b"; a warning alone gives just "b".
        // With neither, the empty text clears the earlier description.
        QString description = error;
        const QString warning = MessageOf(m_warnings, it.key());
        if (!warning.isEmpty()) description += (description.isEmpty() ? "" : "\n") + warning;
        DescribeWarning(m_fields.value(it.key()), description);
    }
}

void TransformerWindow::ShowLines() {
    const TransformerView& view = m_model.Transformer();
    // Set before the early return, since this line has to change in both states: it appears with
    // the error and is emptied, and so hidden, once the error is gone.
    ShowLine(m_statusLine, view.pageThreeError ? std::string_view(view.statusLine) : "");
    // While page 3 has an error, the lines stay as the last valid figures left them.
    if (view.pageThreeError) return;
    ShowLine(m_spaceLine, view.windingSpace);
    ShowLine(m_materialLine, view.materialLine);
    ShowLine(m_coreLossNote, view.coreLossNote);
    ShowLine(m_copperLossNote, view.copperLossNote);
}

// Runs after a recalculation and when the voltage choice changes. A choice made while page 3 has
// an error takes effect with the next recalculation that has none.
void TransformerWindow::ShowDrawing() {
    const TransformerView& view = m_model.Transformer();
    // The figures of the last valid recalculation stay drawn while page 3 has an error.
    if (view.pageThreeError) return;
    m_drawing->SetDrawing(DrawPeriod(
        view, m_atLowest->isChecked() ? TransformerVoltage::Lowest : TransformerVoltage::Highest,
        NumberSettings));
}

} // namespace uc3842
