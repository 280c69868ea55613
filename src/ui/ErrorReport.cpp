#include "ui/ErrorReport.h"

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace uc3842 {

namespace {

bool g_reportOpen = false;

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

    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle),
                    ErrorReportText(message), QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (Hook()) Hook()(box);
    box.exec();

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
