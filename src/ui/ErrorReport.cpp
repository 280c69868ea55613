#include "ui/ErrorReport.h"

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace uc3842 {

namespace {

bool g_reportOpen = false;
QPointer<QMessageBox> g_reusedBox; // the window's report box; deleted with the window

ErrorReportHook& Hook() {
    static ErrorReportHook hook;
    return hook;
}

} // namespace

QString ErrorReportText(std::string_view message) {
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Compared as an unsigned byte: any character beyond ASCII counts as greater than '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        text += QLatin1Char('.');
    return text;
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
    box->setText(ErrorReportText(message));
    if (Hook()) Hook()(*box);
    box->exec();

    if (active) active->activateWindow();
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void ReportError(const std::exception& error) {
    if (const auto* external = dynamic_cast<const EExternal*>(&error)) {
        // A processor fault may leave the FPU in any state: restore the arithmetic settings.
        SetArithmeticSettings();
        ShowErrorReport(external->Message());
    } else if (const auto* ours = dynamic_cast<const Exception*>(&error)) {
        // The whole message: a field text may hold a NUL character, where what() would stop.
        ShowErrorReport(ours->Message());
    } else {
        ShowErrorReport(error.what());
    }
}

} // namespace uc3842
