#pragma once
// Unit1, the form's unit: the main window TPagesDlg, with its three pages of input fields, result
// fields and notes, the core drawing, the author lines and home-page links, and the timer that
// recalculates.

#include "form/FormModel.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class QUrl;

namespace uc3842 {

class CoreDrawing;
class DesignDocument;
class CorePicker;
class CorePickers;
class DesignSigns;
class TPageControl;
class TransformerWindow;

class TPagesDlg : public QWidget {
    Q_OBJECT
public:
    explicit TPagesDlg(QWidget* parent = nullptr);
    ~TPagesDlg() override;

    // The form the window shows: its fields, results, pickers and document.
    FormModel& Model() { return m_model; }
    const FormModel& Model() const { return m_model; }
    // A field's text by control name (UTF-8), and a text the window sets into it from outside
    // the user's edits, shown at once.
    std::string Text(std::string_view control) const;
    void SetText(std::string_view control, std::string_view text);
    // Shows the texts (and an input's selection) that the model now holds in these fields, the
    // transformer design window's too.
    void ShowFields(const std::vector<std::string_view>& controls);

    // How the home page is opened; the desktop's browser unless replaced.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(UrlOpener opener);

    // The link labels' caption: the home-page address with its spaces around it.
    static QString LinkCaption();
    static QString HoverCaption();

    QWidget* Panel1 = nullptr;
    TPageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    CoreDrawing* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    // The design as a document: its file and its commands (save, open, print).
    DesignDocument* Document = nullptr;
    // The transformer design window, hidden until opened (DesignDocument's command).
    TransformerWindow* Transformer = nullptr;

    // The core picker of a page, null for a page without one.
    CorePicker* CorePickerOf(int page) const;

    void Timer1Timer(QObject* sender);
    // The design checks' warnings of the last recalculation, whose signs the window shows.
    const std::vector<DesignWarning>& Warnings() const { return m_model.Warnings(); }
    // The three link labels alike: the pointer over one shows the hover text in it, off it the
    // link caption again; a click on any opens the home page.
    void LinkHover(QLabel* link, bool over);
    void LinkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreatePage(QWidget* page, int index);
    QLineEdit* Field(std::string_view control) const;

    FormModel m_model;
    QHash<QString, QLineEdit*> m_fields;
    UrlOpener m_openUrl;
    QLabel* m_pressedLink = nullptr;
    bool m_placed = false;
    std::unique_ptr<DesignSigns> m_signs;   // the design checks' signs beside the fields
    std::unique_ptr<CorePickers> m_pickers; // the catalogue's cores to fill in
};

} // namespace uc3842
