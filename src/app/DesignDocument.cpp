/*
 * Ties the window's design to a file: opening, saving, printing, copying it as a link and guarding
 * unsaved changes. The commands are actions shared by the context menu, the menu button, a native
 * menu bar and the transformer window. The fields and the modified state live in the window's
 * model, while this object keeps the path, which changes only after a file was written or opened.
 * Opening a design and closing the window both pass through MayReplace first. Dialogs, messages,
 * printer setup and the clock are reached through function members.
 */
#include "app/DesignDocument.h"

#include "app/TPageControl.h"
#include "app/TransformerWindow.h"
#include "app/Unit1.h"
#include "design/PrintSheet.h"
#include "field/FormTable.h"
#include "texts/Texts.h"
#include "ui/Application.h"
#include "ui/ErrorReport.h"
#include "ui/MarksFont.h"
#include "ui/PeriodView.h"
#include "ui/QtText.h"
#include "ui/TSpinEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <map>
#include <string>

namespace uc3842 {

namespace {

QString Quoted(const QString& path) {
    return FromUtf8(FormatText(TextId::QuotedName, {DesignName(path).toStdString()}));
}

std::u16string NameOf(const QString& path) {
    return DesignName(path).toStdU16String();
}

// The one local file that a drag carries, or empty.
QString DroppedFile(const QMimeData* data) {
    // Two files at once, or a single link that is not a local file, count as no file, so the drag
    // is left to the window's own handling.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The printed sheet in the window's font.
constexpr char kSheetStyle[] = "h1 { font-size: 15pt; margin-bottom: 2pt; }"
                               "h2 { font-size: 11pt; margin-top: 9pt; margin-bottom: 2pt; }"
                               "p { margin-top: 0; margin-bottom: 1pt; }"
                               "table { margin-bottom: 4pt; }"
                               "th { text-align: left; font-weight: normal; }"
                               "td { padding-left: 12px; }";

// One sheet: laid out across the page's width, and made smaller where it would run longer.
void DrawSheet(const PrintSheet& sheet, const std::map<std::string, PeriodDrawing>& drawings,
               QPainter& painter, const QPrinter& printer) {
    QTextDocument document;
    for (const auto& [name, drawing] : drawings) {
        // Twice the size it is printed at, so that it stays sharp on paper.
        QImage picture(2 * static_cast<int>(PeriodDrawing::kWidth),
                       2 * static_cast<int>(PeriodDrawing::kHeight), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter drawer(&picture);
        drawer.setRenderHint(QPainter::Antialiasing);
        PeriodView::Paint(drawer, drawing, QRectF(picture.rect()));
        drawer.end();
        // The pictures must be in the document before setHtml, whose layout looks them up by this
        // address, such as period-lowest.png.
        document.addResource(QTextDocument::ImageResource,
                             QUrl(FromUtf8(name) + QStringLiteral(".png")), picture);
    }
    QFont font(QStringLiteral("Carlito"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    document.setDefaultFont(WithMarks(font)); // a control character's mark (SheetHtml)
    document.setDocumentMargin(0);
    // Qt applies a default style sheet only to HTML set after it, so this too has to come before
    // setHtml.
    document.setDefaultStyleSheet(QString::fromLatin1(kSheetStyle));
    // A long text without spaces wraps within its cell instead of running off the sheet.
    QTextOption wrap = document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrap);
    document.setHtml(FromUtf8(SheetHtml(sheet, true)));
    // No ligatures ("ti", "fi"), which letter spacing turns off: a PDF's text then reads back
    // letter by letter.
    QTextCursor all(&document);
    // Merging changes only the letter spacing and keeps the sizes and weights that the style sheet
    // gave to headings and cells.
    all.select(QTextCursor::Document);
    QTextCharFormat spaced;
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(0.1);
    all.mergeCharFormat(spaced);

    // The layout is in pixels of 96 to the inch; the printer has its own resolution.
    const qreal unit = printer.resolution() / 96.0;
    // The paintable area is in printer pixels, and dividing by unit turns it into layout pixels.
    // At 1200 dots to the inch unit is 12.5, so a width of 8220 printer pixels lays out as 657.6.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    document.setTextWidth(page.width() / unit);
    const QSizeF size = document.size();
    // The tightest of the three ratios wins, and the 1.0 keeps a short sheet from being enlarged.
    // A sheet 1250 high on a page 1000 high, both in layout pixels, is drawn at 0.8. The width
    // counts as well, since content that cannot wrap may be wider than the text width set above.
    const qreal fit =
        std::min({1.0, page.width() / unit / size.width(), page.height() / unit / size.height()});
    // The same painter draws the next sheet, so the scale must be undone or it would multiply from
    // sheet to sheet.
    painter.save();
    painter.scale(unit * fit, unit * fit);
    document.drawContents(&painter);
    painter.restore();
}

// The sheet: the pages on one sheet, and each part that asks for a sheet of its own (the
// transformer design window) on the next; `drawings`: the sheet's drawings by name.
bool PrintDesignSheet(const PrintSheet& sheet, const std::map<std::string, PeriodDrawing>& drawings,
                      QPrinter& printer) {
    // Each part is a copy of the whole sheet with its pages replaced, so whatever the sheet holds
    // besides pages is repeated on every part. Pages A, B and C, with ownSheet set on C alone,
    // give the parts A+B and C. A page without the flag joins the part before it, even one that an
    // ownSheet page began.
    std::vector<PrintSheet> sheets;
    for (const SheetPage& page : sheet.pages) {
        if (sheets.empty() || page.ownSheet) {
            sheets.push_back(sheet);
            sheets.back().pages.clear();
        }
        sheets.back().pages.push_back(page);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Beginning the painter already opens the first page, so a new one is asked for only
        // between sheets.
        if (i > 0 && !printer.newPage()) return false;
        DrawSheet(sheets[i], drawings, painter, printer);
    }
    // The painter is ended first, because an error may show in the printer's state only once the
    // output is finished.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace

// The window must already have its model, input fields, PageControl1 and Transformer, since all of
// them are used here. The actions are added before the menus, which take the list as it stands at
// that moment.
DesignDocument::DesignDocument(TPagesDlg* window)
    : QObject(window), m_window(window),
      m_chooseFile([this](FileDialog which, const QString& proposed) {
          const QString filter = QtText(TextId::DesignFileFilter);
          QFileDialog dialog(m_window,
                             which == FileDialog::Open ? QtText(TextId::OpenDialogTitle)
                                                       : QtText(TextId::SaveAsDialogTitle),
                             proposed, filter);
          dialog.setAcceptMode(which == FileDialog::Open ? QFileDialog::AcceptOpen
                                                         : QFileDialog::AcceptSave);
          dialog.setFileMode(which == FileDialog::Open ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
          dialog.setDefaultSuffix(QString::fromLatin1(kDesignSuffix));
          if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
              return QString();
          // An empty path is how the chooser reports a cancelled dialog, and both Open and SaveAs
          // rely on it.
          return dialog.selectedFiles().front();
      }),
      m_ask([this](const QString& question) { return AskWithBox(m_window, question); }),
      m_tell([this](const QString& message, bool failure) {
          QMessageBox box(failure ? QMessageBox::Warning : QMessageBox::Information,
                          QString::fromLatin1(kApplicationTitle), message, QMessageBox::Ok,
                          m_window);
          // Messages can contain file names, which Qt might otherwise take for rich text when they
          // look like markup.
          box.setTextFormat(Qt::PlainText);
          box.exec();
      }),
      m_setUpPrinter([this](QPrinter& printer) {
          QPrintDialog dialog(&printer, m_window);
          dialog.setWindowTitle(QtText(TextId::PrintDialogTitle));
          return dialog.exec() == QDialog::Accepted;
      }),
      m_clock([] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("Document"));
    // The title follows every edit of these fields, and an input without a TSpinEdit of its name
    // is passed over.
    for (const FormInput& input : m_window->Model().Inputs())
        if (auto* field = m_window->findChild<TSpinEdit*>(FromUtf8(input.name)))
            connect(field, &QLineEdit::textChanged, this, &DesignDocument::UpdateTitle);

    using K = QKeySequence;
    AddAction("OpenAction", QtText(TextId::OpenCommand), K(Qt::CTRL | Qt::Key_O),
              [this] { Open(); });
    AddAction("SaveAction", QtText(TextId::SaveCommand), K(Qt::CTRL | Qt::Key_S),
              [this] { Save(); });
    AddAction("SaveAsAction", QtText(TextId::SaveAsCommand), K(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
              [this] { SaveAs(); });
    AddAction("PrintAction", QtText(TextId::PrintCommand), K(Qt::CTRL | Qt::Key_P),
              [this] { Print(); });
    // Without an address there is no link to copy, so the command is left out of every menu and
    // its key stays free.
    if (!BrowserEditionAddress().isEmpty())
        AddAction("CopyLinkAction", QtText(TextId::CopyLinkCommand), K(Qt::CTRL | Qt::Key_L),
                  [this] { CopyLink(); });
    AddAction("TransformerAction", QtText(TextId::TransformerCommand), K(Qt::CTRL | Qt::Key_T),
              [this] { m_window->Transformer->Open(); });
    // Adding the actions to the window makes their shortcuts work there, and the policy below
    // makes a right click list the same actions.
    m_window->addActions(m_actions);
    m_window->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The commands' keys work in the transformer design window too.
    m_window->Transformer->addActions(m_actions);

    // A small menu button in the free end of the tab row; it takes no focus, so the keyboard's
    // round of the fields stays as it was (the commands have their keys).
    auto* menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("DocumentMenu"));
    menu->addActions(m_actions);
    m_menuButton = new QToolButton(m_window->PageControl1);
    m_menuButton->setObjectName(QStringLiteral("DocumentButton"));
    m_menuButton->setText(QtText(TextId::DocumentButton));
    m_menuButton->setToolTip(QtText(TextId::DocumentButtonTip));
    m_menuButton->setAccessibleName(QtText(TextId::DocumentButton));
    m_menuButton->setAccessibleDescription(QtText(TextId::DocumentButtonTip));
    m_menuButton->setMenu(menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    const int rowHeight = m_window->PageControl1->tabBar()->sizeHint().height();
    // The size hint is read after the text and the menu are set, because both can affect it.
    const int width = m_menuButton->sizeHint().width() + 8; // room for the menu's arrow
    // The button ends at the page control's right edge: with a control 400 wide and a button 70
    // wide it starts at 330. Raising it keeps the control's other children from covering it.
    m_menuButton->setGeometry(m_window->PageControl1->width() - width, 0, width, rowHeight);
    m_menuButton->raise();

    // The desktop's application menu, where it has one (a global menu bar); no bar in the window.
    auto* bar = new QMenuBar(m_window);
    if (bar->isNativeMenuBar()) {
        QMenu* file = bar->addMenu(QtText(TextId::FileMenu));
        file->addActions(m_actions);
    } else {
        delete bar;
    }

    // Qt sends drag and drop events only to widgets that accept drops, so the event filter depends
    // on this.
    m_window->setAcceptDrops(true);
    m_window->installEventFilter(this);
    UpdateTitle();
}

// The action belongs to this object, and its place in the menus is the order of the AddAction
// calls. A command's own result is dropped, so each command has to tell the user of a failure
// itself.
void DesignDocument::AddAction(const char* name, const QString& text, const QKeySequence& keys,
                               std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // A slot lets no error out (ErrorReport.h).
    connect(action, &QAction::triggered, this,
            [run = std::move(run)] { RunReportingErrors([&run] { run(); }); });
    m_actions.push_back(action);
}

QString DesignDocument::BrowserEditionAddress() {
    // The macro has to be a string literal, as QStringLiteral builds the string at compile time.
    return QStringLiteral(BROWSER_EDITION_ADDRESS);
}

Design DesignDocument::CurrentDesign() const {
    return m_window->Model().CurrentDesign();
}

bool DesignDocument::IsModified() const {
    return m_window->Model().IsModified();
}

QString DesignDocument::Title() const {
    return FromUtf8(m_window->Model().Title());
}

void DesignDocument::UpdateTitle() {
    const QString title = Title();
    // This runs at every keystroke in a field, so the window is touched only when the title really
    // differs.
    if (m_window->windowTitle() != title) m_window->setWindowTitle(title);
}

void DesignDocument::Tell(const QString& message, bool failure) const {
    // With no function set, the message is dropped and the caller goes on as usual.
    if (m_tell) m_tell(message, failure);
}

// The folder where file dialogs start: that of the current file, else the documents folder if it
// exists on disk, else the home folder.
QString DesignDocument::Folder() const {
    if (!m_path.isEmpty()) return QFileInfo(m_path).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// True only when the design was written. A cancelled dialog and a failed write both give false,
// which MayReplace takes as a reason to keep the design. SaveAs also steps in for a design with a
// path when the model's SaveAsks says so.
bool DesignDocument::Save() {
    if (m_path.isEmpty() || m_window->Model().SaveAsks()) return SaveAs();
    return WriteTo(m_path);
}

bool DesignDocument::SaveAs() {
    const QString proposed = m_path.isEmpty() ? Folder() + u'/' + QtText(TextId::ProposedFileName) +
                                                    u'.' + QString::fromLatin1(kDesignSuffix)
                                              : m_path;
    QString path = m_chooseFile(FileDialog::SaveAs, proposed);
    if (path.isEmpty()) return false;
    // Only a name with no suffix at all is completed: "supply" gets the design suffix, while
    // "supply.txt" stays as chosen.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + QString::fromLatin1(kDesignSuffix);
    return WriteTo(path);
}

bool DesignDocument::WriteTo(QString path) {
    const Design design = CurrentDesign();
    // The path and the model's saved state change only after the write succeeded, so after an
    // error the design still belongs to its earlier file and still counts as unsaved.
    const QString error = WriteDesignBytes(path, m_window->Model().File());
    if (!error.isEmpty()) {
        Tell(error, true);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_window->Model().Saved(NameOf(m_path));
    UpdateTitle();
    return true;
}

bool DesignDocument::Open() {
    const QString path = m_chooseFile(FileDialog::Open, Folder());
    return !path.isEmpty() && OpenFile(path);
}

bool DesignDocument::OpenFile(const QString& path) {
    return OpenFile(path, QString());
}

// The file is read and recognised before the user is asked about unsaved changes, so a file that
// cannot be opened never raises that question. The refused text is added to the error messages
// only, not to the message of a successful opening.
bool DesignDocument::OpenFile(const QString& path, const QString& refused) {
    const DesignFileBytes file = ReadDesignBytes(path);
    if (!file.error.isEmpty()) {
        Tell(file.error + refused, true);
        return false;
    }
    FormModel& model = m_window->Model();
    const DesignReading reading = model.ReadFile(file.bytes);
    if (!reading.isDesign) {
        // The model's Open words the refusal here, while the path and the shown fields stay as
        // they are.
        Tell(FromUtf8(model.Open(reading, NameOf(path)).message) + refused, true);
        return false;
    }
    if (!MayReplace()) return false;
    // Each field that changes is one edit of its own, which its undo takes back.
    const DesignOpening opening = model.Open(reading, NameOf(path));
    // The path is made absolute, so a later Save reaches the same file even if the working
    // directory changes.
    m_path = QFileInfo(path).absoluteFilePath();
    m_window->ShowFields(opening.changed);
    UpdateTitle();
    // A message at this point comes with a design that did open, so it is shown as information and
    // the result stays true.
    if (!opening.message.empty()) Tell(FromUtf8(opening.message), false);
    return true;
}

// A refusal takes precedence over a path, and with neither set nothing happens. The closing
// sentence goes to OpenFile as its refused text, so it appears only if that file fails to open.
void DesignDocument::OpenArgument(const DesignArgument& argument) {
    const QString initial = QtText(TextId::InitialDesignOpened);
    if (!argument.refusal.isEmpty())
        Tell(argument.refusal + initial, true);
    else if (!argument.path.isEmpty())
        OpenFile(argument.path, initial);
}

DesignDocument::Answer DesignDocument::AskWithBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), question,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QtText(TextId::SaveButton), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QtText(TextId::DiscardButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QtText(TextId::CancelButton), QMessageBox::RejectRole);
    save->setObjectName(QStringLiteral("Save"));
    discard->setObjectName(QStringLiteral("Discard"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    box.setDefaultButton(save);
    // Escape and the box's close button act as Cancel, so dismissing the question never discards a
    // design.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return Answer::Save;
    if (box.clickedButton() == discard) return Answer::Discard;
    return Answer::Cancel;
}

// True means that the current design may be given up: it is unmodified, was just saved, or the
// user chose to discard it. Choosing to save is not enough by itself, since a cancelled file
// dialog or a failed write still gives false.
bool DesignDocument::MayReplace() {
    if (!IsModified()) return true;
    const QString question =
        m_path.isEmpty()
            ? QtText(TextId::UnsavedChanges)
            : FromUtf8(FormatText(TextId::UnsavedChangesOf, {Quoted(m_path).toStdString()}));
    switch (m_ask(question)) {
    case Answer::Save:
        return Save();
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool DesignDocument::MayClose() {
    return MayReplace();
}

// False covers both a cancelled printer dialog and a failed print, but only the failure brings a
// message.
bool DesignDocument::Print() {
    // The results and the warnings of the inputs as they stand, not of the last tick's.
    RunReportingErrors([this] { m_window->Timer1Timer(m_window->Timer1); });
    QString source = m_path.isEmpty() ? QtText(TextId::UnsavedDesign) : DesignName(m_path);
    if (!m_path.isEmpty() && IsModified()) source += QtText(TextId::WithUnsavedChanges);
    // The locale is fixed, so the sheet's date does not follow the system's settings. Day, month
    // and hour have no leading zero and the hours run to 23, as in 9:07 or 21:07.
    const QString date = QLocale(QLocale::Czech, QLocale::CzechRepublic)
                             .toString(m_clock(), QStringLiteral("d. M. yyyy H:mm"));
    const FormModel& model = m_window->Model();
    const PrintSheet sheet = model.Sheet(UiText(TextId::SheetFromFile), source.toStdString(),
                                         date.toStdString(), NumberSettings);
    // These keys become the picture addresses in DrawSheet, where ".png" is added, so the sheet's
    // HTML has to use the same names.
    const std::map<std::string, PeriodDrawing> drawings{
        {"period-lowest",
         DrawPeriod(model.Transformer(), TransformerVoltage::Lowest, NumberSettings)},
        {"period-highest",
         DrawPeriod(model.Transformer(), TransformerVoltage::Highest, NumberSettings)}};

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_path.isEmpty() ? QStringLiteral("UC3842") : DesignName(m_path));
    // Page size and margins are set before the printer dialog opens, so it starts from them and
    // the user's choices there come last.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    if (!m_setUpPrinter(printer)) return false;
    if (!PrintDesignSheet(sheet, drawings, printer)) {
        // The file name is empty when the output goes to a real printer, and the message then
        // leaves out the part about a file.
        const QString output = printer.outputFileName();
        Tell(QtText(TextId::PrintFailed,
                    {output.isEmpty() ? QString()
                                      : QtText(TextId::PrintFailedToFile, {Quoted(output)})}),
             true);
        return false;
    }
    return true;
}

QString DesignDocument::BrowserLink() const {
    return BrowserEditionAddress().isEmpty() ? QString()
                                             : BrowserLink(BrowserEditionAddress(), CurrentDesign(),
                                                           m_window->Model().InitialFields());
}

QString DesignDocument::BrowserLink(const QString& address, const Design& design,
                                    const Design& initial) {
    // A fragment already in the address is cut off, so the link has a single "#": "page#old"
    // becomes "page#" and the new fragment. Without one, indexOf gives -1 and the address is used
    // whole.
    const qsizetype fragment = address.indexOf(u'#');
    return (fragment < 0 ? address : address.left(fragment)) + u'#' +
           FromUtf8(DesignFragment(design, initial));
}

void DesignDocument::CopyLink() {
    const QString link = BrowserLink();
    // With no link the clipboard keeps what it held.
    if (!link.isEmpty()) QGuiApplication::clipboard()->setText(link);
}

// Sees the window's events before the window does. Returning true ends an event here, while
// everything not handled goes on to the base class and then to the window.
bool DesignDocument::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        if (!MayClose()) {
            // Stopping the event is not enough: a close event starts out accepted, and Qt closes
            // the window unless it is ignored.
            event->ignore();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
        // both cases.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The path is copied out now, because the drag's data may be gone by the time the delayed
        // opening runs.
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) break;
        drop->acceptProposedAction();
        // Once the drop is over: the questions and messages of opening must not hold up the
        // program the file came from.
        QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace uc3842
