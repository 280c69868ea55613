#pragma once
// The transformer design window "Návrh transformátoru": a tool window of the main window's, laid
// out from the window's table (transformer/TransformerTable.h) in a scroll area. Its inputs are
// entry fields over the form model's controls with the core and material pickers; its results,
// grouped by section with the operating point's two voltages side by side, are read-only fields
// as the pages' are; the design checks' signs stand beside the fields they name, an error sign
// beside an input whose text is no number (never the report); the lines under the inputs say
// which winding space and material the figures use and whether page 3 holds an error; the
// drawing shows one switching period at Umin or at Umax. The main window tells it what changed
// after each recalculation, a pick and an opened design.

#include "form/FormModel.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace uc3842 {

class CorePicker;
class DesignSign;
class PeriodView;
class TPagesDlg;

class TransformerWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden window of `owner`'s, over its form model.
    explicit TransformerWindow(TPagesDlg& owner);

    // Shows the window (the first time at a size that fits the screen), raised and active.
    void Open();

    // Shows the texts the model now holds in those of these fields that are the window's.
    void ShowFields(const std::vector<std::string_view>& controls);
    // After a recalculation: the signs of its warnings and input errors, the lines, the drawing.
    void Recalculated(const Recalculation& done);

    // The window's field of that name (an input's TSpinEdit or a result's edit box); null for
    // none.
    QLineEdit* Field(std::string_view control) const;
    // The design check's sign beside a field; null for a field that no check names.
    DesignSign* SignOf(std::string_view control) const;
    // The error sign beside an input field; null for a picker or another name.
    DesignSign* ErrorSignOf(std::string_view control) const;
    CorePicker* CorePickerWidget() const { return m_corePicker; }
    QComboBox* MaterialPicker() const { return m_materialPicker; }
    QLabel* StatusLine() const { return m_statusLine; }
    QLabel* WindingSpaceLine() const { return m_spaceLine; }
    QLabel* MaterialLine() const { return m_materialLine; }
    PeriodView* Drawing() const { return m_drawing; }
    QRadioButton* AtLowest() const { return m_atLowest; }
    QRadioButton* AtHighest() const { return m_atHighest; }

private:
    QWidget* MakeInputs(QWidget* parent);
    QWidget* MakeDrawing(QWidget* parent);
    QWidget* MakeResults(QWidget* parent);
    DesignSign* MakeSign(QWidget* parent, std::string_view control, bool error);
    void ShowPickers();
    void ShowLines();
    void ShowDrawing();
    void ShowSigns();

    TPagesDlg& m_owner;
    FormModel& m_model;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, DesignSign*> m_signs;
    QHash<QString, DesignSign*> m_errorSigns;
    std::vector<DesignWarning> m_warnings, m_errors; // of the last recalculation
    CorePicker* m_corePicker = nullptr;
    QComboBox* m_materialPicker = nullptr;
    QLabel* m_statusLine = nullptr;
    QLabel* m_spaceLine = nullptr;
    QLabel* m_materialLine = nullptr;
    QLabel* m_coreLossNote = nullptr;
    QLabel* m_copperLossNote = nullptr;
    PeriodView* m_drawing = nullptr;
    QRadioButton* m_atLowest = nullptr;
    QRadioButton* m_atHighest = nullptr;
    bool m_placed = false;
};

} // namespace uc3842
