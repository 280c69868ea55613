// Unit1, the form's unit: the main window TPagesDlg built from the form's table, the fields as
// the recalculation sees them, the timer and the home-page links.
#include "app/Unit1.h"

#include "app/CorePickers.h"
#include "app/DesignDocument.h"
#include "app/DesignSigns.h"
#include "app/TPageControl.h"
#include "app/TransformerWindow.h"
#include "field/FormTable.h"
#include "numtext/numtext.h"
#include "ui/Application.h"
#include "ui/CoreDrawing.h"
#include "ui/ErrorReport.h"
#include "ui/MarksFont.h"
#include "ui/QtText.h"
#include "ui/ResultField.h"
#include "ui/TSpinEdit.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace uc3842 {

namespace {

constexpr int kClientWidth = 710;
constexpr int kClientHeight = 420;
constexpr int kPanelBorder = 5;

// The window font: Carlito, 11 pixels, built into the program so the layout is the same on
// every machine, with the marks font (MarksFont.h) for the characters that cannot show as they
// are. Unhinted, so text widths do not depend on the desktop's font settings.
QFont FormFont() {
    // Loaded once. A font that does not load is a broken build: say so, and let Qt fall back to
    // the desktop's sans-serif font.
    [[maybe_unused]] static const bool loaded = [] {
        bool ok = true;
        for (const QString& file : {QStringLiteral(":/fonts/Carlito-Regular.ttf"),
                                    QStringLiteral(":/fonts/Carlito-Bold.ttf"),
                                    QStringLiteral(":/fonts/UC3842-Marks.ttf")}) {
            if (QFontDatabase::addApplicationFont(file) < 0) {
                qWarning("The built-in font %s did not load.", qPrintable(file));
                ok = false;
            }
        }
        return ok;
    }();
    QFont font(QStringLiteral("Carlito"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferNoHinting);
    return WithMarks(font);
}

// A label sized to its caption, as wide as the text and one line high.
void SetCaption(QLabel* label, const QString& caption) {
    if (label->text() == caption) return;
    label->setText(caption);
    label->resize(label->fontMetrics().horizontalAdvance(caption), kLabelHeight);
}

// The hover text of a link label. The label keeps at least the width of the area that the pointer
// entered: shrunk to a narrower text it would slip from under a pointer resting on its right end,
// and the leave and the next entry would flip the caption at every move.
void SetHoverCaption(QLabel* label, const QString& caption) {
    const int entered = label->width();
    SetCaption(label, caption);
    label->resize(std::max(entered, label->width()), kLabelHeight);
}

QLabel* MakeLabel(QWidget* page, std::string_view name, int left, int top, const QString& caption,
                  const QFont* font = nullptr) {
    auto* label = new QLabel(page);
    label->setObjectName(FromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (font) label->setFont(*font);
    label->move(left, top);
    SetCaption(label, caption);
    return label;
}

} // namespace

TPagesDlg::TPagesDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_model(NumberSettings),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("PagesDlg"));
    setWindowTitle(QStringLiteral("UC3842..."));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(FormFont());
    QPalette olive = palette();
    olive.setColor(QPalette::Window, kOlive);
    olive.setColor(QPalette::WindowText, Qt::black);
    setPalette(olive);
    setAutoFillBackground(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);

    PageControl1 = new TPageControl(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(kPanelBorder, kPanelBorder, kClientWidth - 2 * kPanelBorder,
                              kClientHeight - 2 * kPanelBorder);

    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PageControl1->addTab(pages[i], FromUtf8(PageCaptions()[static_cast<size_t>(i)]));
    }
    TabSheet1 = pages[0];
    TabSheet2 = pages[1];
    TabSheet3 = pages[2];
    for (int i = 0; i < 3; ++i) CreatePage(pages[i], i);

    Image1 = new CoreDrawing(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QtText(TextId::CoreDrawingName));
    Image1->move(272, 32);

    // Tab order: the page control, then each page's fields in their order.
    std::vector<const FormControl*> fields;
    for (const FormControl& control : FormControls())
        if (control.kind != ControlKind::Note) fields.push_back(&control);
    std::stable_sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) {
        return a->page != b->page ? a->page < b->page : a->tabOrder < b->tabOrder;
    });
    QWidget* previous = PageControl1;
    for (const FormControl* control : fields) {
        QWidget* next = m_fields.value(FromUtf8(control->name));
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->setFocus(Qt::OtherFocusReason);
    m_signs = std::make_unique<DesignSigns>(*this);
    m_pickers = std::make_unique<CorePickers>(*this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRefreshInterval);
    // A coarse timer may fire up to 5 % early; the results are promised every 500 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
    // A slot must not let an error out (ErrorReport.h): the cycle's error is reported here.
    connect(Timer1, &QTimer::timeout, this,
            [this] { RunReportingErrors([this] { Timer1Timer(Timer1); }); });
    Timer1->start();

    // Before the document, which follows every input field's text for the title.
    Transformer = new TransformerWindow(*this);
    Document = new DesignDocument(this);
}

void TPagesDlg::CreatePage(QWidget* page, int index) {
    for (const FormControl& control : FormControls()) {
        if (control.page != index) continue;
        const QString caption = FromUtf8(control.caption);
        if (control.kind == ControlKind::Note) {
            MakeLabel(page, control.name, control.left, control.top, caption);
            continue;
        }
        QLineEdit* field = nullptr;
        if (control.kind == ControlKind::Input) {
            // The field's control is the model's, with its rules and initial text.
            auto* input = new TSpinEdit(page, m_model.Control(control.name));
            input->setGeometry(control.left, control.top, control.width, kInputHeight);
            field = input;
        } else {
            field = NewResultField(page);
            field->setGeometry(control.left, control.top, control.width, kResultHeight);
        }
        field->setObjectName(FromUtf8(control.name));
        field->setAccessibleName(caption);
        m_fields.insert(field->objectName(), field);
        MakeLabel(page, control.label, control.labelLeft, control.labelTop, caption);
    }

    // The author line and the home-page link, alike on every page.
    static constexpr std::string_view kAuthorLines[] = {"Label9", "Label12", "Label21"};
    static constexpr std::string_view kLinkLabels[] = {"Label10", "Label13", "Label22"};
    const size_t i = static_cast<size_t>(index);
    QFont bold = font();
    bold.setBold(true);

    QLabel* author = MakeLabel(page, kAuthorLines[i], 8, 8, QtText(TextId::AuthorLine), &bold);
    QLabel* link = MakeLabel(page, kLinkLabels[i], 228, 8, LinkCaption(), &bold);
    QPalette yellow = link->palette();
    yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
    yellow.setColor(QPalette::Window, kOlive);
    link->setPalette(yellow);
    link->setAutoFillBackground(true);
    link->installEventFilter(this);

    QLabel** authorSlots[] = {&Label9, &Label12, &Label21};
    QLabel** linkSlots[] = {&Label10, &Label13, &Label22};
    *authorSlots[i] = author;
    *linkSlots[i] = link;
}

QString TPagesDlg::LinkCaption() {
    return QStringLiteral("  ") + QStringLiteral(HOME_PAGE_ADDRESS) + QStringLiteral("      ");
}

QString TPagesDlg::HoverCaption() {
    return QtText(TextId::LinkHoverCaption);
}

QLineEdit* TPagesDlg::Field(std::string_view control) const {
    QLineEdit* field = m_fields.value(FromUtf8(control));
    if (!field) throw std::invalid_argument("no field named " + std::string(control));
    return field;
}

std::string TPagesDlg::Text(std::string_view control) const {
    Field(control); // a name of the window's
    return m_model.Text(control);
}

void TPagesDlg::SetText(std::string_view control, std::string_view text) {
    Field(control);
    m_model.SetText(control, text);
    ShowFields({control});
}

void TPagesDlg::ShowFields(const std::vector<std::string_view>& controls) {
    std::vector<std::string_view> others; // the transformer design window's
    for (std::string_view control : controls) {
        QLineEdit* field = m_fields.value(FromUtf8(control));
        if (field == nullptr) {
            others.push_back(control);
            continue;
        }
        if (auto* input = qobject_cast<TSpinEdit*>(field)) {
            input->ShowControl();
            continue;
        }
        ShowResultText(field, QString::fromStdU16String(m_model.ResultText(control)));
    }
    if (Transformer && !others.empty()) Transformer->ShowFields(others);
}

void TPagesDlg::SetUrlOpener(UrlOpener opener) {
    m_openUrl = std::move(opener);
}

TPagesDlg::~TPagesDlg() = default;

CorePicker* TPagesDlg::CorePickerOf(int page) const {
    return m_pickers->PickerOf(page);
}

void TPagesDlg::Timer1Timer(QObject*) {
    const Recalculation done = m_model.Recalculate(NumberSettings);
    ShowFields(done.changed);
    m_signs->Show(done.warnings);
    if (Transformer) Transformer->Recalculated(done);
    if (done.error) std::rethrow_exception(done.error);
}

void TPagesDlg::LinkHover(QLabel* link, bool over) {
    if (over)
        SetHoverCaption(link, HoverCaption());
    else
        SetCaption(link, LinkCaption());
}

void TPagesDlg::LinkClick() {
    // Only the built-in address is ever opened; a failed launch is the desktop's business.
    static const QUrl page(QStringLiteral(HOME_PAGE_ADDRESS "/SMPS.htm"), QUrl::StrictMode);
    m_openUrl(page);
}

bool TPagesDlg::eventFilter(QObject* watched, QEvent* event) {
    for (QLabel* link : {Label10, Label13, Label22}) {
        if (watched != link) continue;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            LinkHover(link, event->type() == QEvent::Enter);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_pressedLink = link;
            break;
        case QEvent::MouseButtonRelease: {
            // A click: pressed and released over the same label.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool click = mouse->button() == Qt::LeftButton && m_pressedLink == link &&
                               link->rect().contains(mouse->position().toPoint());
            m_pressedLink = nullptr;
            // An error leaving an event filter reaches TApplication::notify (ErrorReport.h).
            if (click) LinkClick();
            break;
        }
        default:
            break;
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TPagesDlg::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

} // namespace uc3842
