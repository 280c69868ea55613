#include "ui/ErrorReport.h"

#include "ui/Application.h"
#include "ui/MarksFont.h"

#include "report/ReportText.h"

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>

namespace uc3842 {

namespace {

bool g_reportOpen = false;
QPointer<QMessageBox> g_reusedBox; // the window's report box; deleted with the window

ErrorReportHook& Hook() {
    static ErrorReportHook hook;
    return hook;
}

} // namespace

QString WithBreaksInLongRuns(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    int runWidth = 0;
    for (qsizetype next; (next = finder.toNextBoundary()) >= 0; start = next) {
        const QStringView character = QStringView(text).mid(start, next - start);
        if (character.front().isSpace()) {
            runWidth = 0;
        } else {
            const int width = metrics.horizontalAdvance(character.toString());
            if (runWidth > 0 && runWidth + width > maxWidth) {
                broken += QChar(0x200B);
                runWidth = 0;
            }
            runWidth += width;
        }
        broken += character;
    }
    return broken;
}

bool ErrorReportOpen() {
    return g_reportOpen;
}

void SetErrorReportHook(ErrorReportHook hook) {
    Hook() = std::move(hook);
}

namespace {

QMessageBox* NewReportBox(QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle),
                                QString(), QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    // A field's control character shows as its mark (ReportText).
    box->setFont(WithMarks(box->font()));
    return box;
}

// The window's report box, made once and shown again for every report. A new box would load the
// style's icons anew, and Qt keeps every icon it has drawn in its pixmap cache (up to 10 MB), so a
// long session with many reports would keep growing.
QMessageBox* ReusedBox(QWidget* owner) {
    if (g_reusedBox && g_reusedBox->parentWidget() != owner) delete g_reusedBox.data();
    if (!g_reusedBox) g_reusedBox = NewReportBox(owner);
    return g_reusedBox;
}

} // namespace

void ShowErrorReport(std::string_view message) {
    // The box's own event loop delivers timer ticks; a failing tick must not stack reports.
    if (g_reportOpen) return;
    struct OpenFlag {
        OpenFlag() { g_reportOpen = true; }
        ~OpenFlag() { g_reportOpen = false; }
        OpenFlag(const OpenFlag&) = delete;
        OpenFlag& operator=(const OpenFlag&) = delete;
    } openFlag;

    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (g_reusedBox && active == g_reusedBox) {
        // The last report has closed, but the window system has not yet made its owner active.
        active = g_reusedBox->parentWidget();
        focus = active->focusWidget();
    }

    // With no window active (none shown yet), a box of its own that goes when closed.
    std::unique_ptr<QMessageBox> ownBox(active ? nullptr : NewReportBox(nullptr));
    QMessageBox* box = active ? ReusedBox(active) : ownBox.get();
    // No run of the text wider than a third of the screen, so the box always fits on it.
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const int maxRun = screen ? std::min(300, screen->availableGeometry().width() / 3) : 300;
    QString shown = WithBreaksInLongRuns(QString::fromStdString(ReportText(message)),
                                         box->fontMetrics(), maxRun);
    // The messages read left to right; a field text that begins with a right-to-left letter or
    // mark must not turn the whole paragraph around.
    if (shown.isRightToLeft()) shown.prepend(QChar(0x200E));
    box->setText(shown);
    if (Hook()) Hook()(*box);
    box->exec();

    if (active) active->activateWindow();
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void ReportError(const std::exception& error) {
    // A processor fault may leave the FPU in any state: restore the arithmetic settings.
    if (dynamic_cast<const EExternal*>(&error)) SetArithmeticSettings();
    ShowErrorReport(ReportedMessage(error));
}

} // namespace uc3842
