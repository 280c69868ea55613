#pragma once
// The window's design as a document: the file it was saved to or opened from, whether the input
// fields have changed since, and the commands on it: save, save as, open, print, and copy the
// browser edition's link. The commands are the window's actions, reached by their shortcuts,
// the window's context menu, the button at the end of the tab row and the desktop's application
// menu where it has one. Opening a design is an edit of each field it changes, undone per field.
//
// Start-up is untouched: a new window holds the initial design, and only the user opens one.

#include "app/DesignFiles.h"
#include "design/DesignText.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QPrinter;
class QToolButton;

namespace uc3842 {

class TPagesDlg;
class TSpinEdit;

class DesignDocument : public QObject {
    Q_OBJECT
public:
    // Takes the window's input fields, puts the commands on the window and follows its closing
    // and the files dropped on it.
    explicit DesignDocument(TPagesDlg* window);

    // The file last saved to or opened; empty for a design never saved.
    const QString& FilePath() const { return m_path; }
    // The fields differ from what was last saved or opened (for a new design, from the initial
    // design). Undoing back to it is no change.
    bool IsModified() const;
    // "UC3842...", the file's name after a dash, and " *" while modified.
    QString Title() const;
    Design CurrentDesign() const;

    // The commands. Each returns whether it was done; where it was not, the user cancelled it or
    // was told why.
    bool Save();   // to its file; the first time, or after a file read in part, as Save As
    bool SaveAs(); // asks for the file
    bool Open();   // asks for the file
    // A file given by name (the command line, a drop, the file manager): a file that is no
    // design changes nothing; while the design has unsaved changes, asks first.
    bool OpenFile(const QString& path);
    // The command line's file, or its refusal told.
    void OpenArgument(const DesignArgument& argument);
    bool Print();
    void CopyLink();
    // Asks while there are unsaved changes; whether the window may close.
    bool MayClose();

    // The browser edition's address, as the build names it; empty for none.
    static QString BrowserEditionAddress();
    // That address with the present design in its fragment; empty without an address.
    QString BrowserLink() const;
    // `address` (less any fragment of its own) with `design` in its fragment.
    static QString BrowserLink(const QString& address, const Design& design,
                               const Design& initial = InitialDesign());

    // The actions in their menu order; the copy of the link only where the build names the
    // browser edition's address.
    const QList<QAction*>& Actions() const { return m_actions; }
    QToolButton* MenuButton() const { return m_menuButton; }

    // What stands in for the dialogs (tests put their own in place of each).
    enum class FileDialog { Open, SaveAs };
    // The file chosen, or empty when cancelled; `proposed` is the folder or file to start from.
    using FileChooser = std::function<QString(FileDialog, const QString& proposed)>;
    enum class Answer { Save, Discard, Cancel };
    using Asker = std::function<Answer(const QString& question)>;
    using Teller = std::function<void(const QString& message, bool failure)>;
    // Sets the printer up (the print dialog); false when cancelled.
    using PrinterSetup = std::function<bool(QPrinter&)>;
    using Clock = std::function<QDateTime()>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void SetAsker(Asker asker) { m_ask = std::move(asker); }
    void SetTeller(Teller teller) { m_tell = std::move(teller); }
    void SetPrinterSetup(PrinterSetup setup) { m_setUpPrinter = std::move(setup); }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The question about unsaved changes with its buttons Uložit, Neukládat and Zrušit.
    static Answer AskWithBox(QWidget* parent, const QString& question);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddAction(const char* name, const QString& text, const QKeySequence& keys,
                   std::function<void()> run);
    bool WriteTo(QString path);
    // `refused` follows the message of a file that is not opened.
    bool OpenFile(const QString& path, const QString& refused);
    bool MayReplace();
    void UpdateTitle();
    void Tell(const QString& message, bool failure) const;
    QString Folder() const;

    TPagesDlg* m_window;
    QString m_path;
    QList<QAction*> m_actions;
    QToolButton* m_menuButton = nullptr;
    FileChooser m_chooseFile;
    Asker m_ask;
    Teller m_tell;
    PrinterSetup m_setUpPrinter;
    Clock m_clock;
};

} // namespace uc3842
