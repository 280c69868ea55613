#pragma once
// The error report: every error that leaves an event handler ends up here, shown in a modal
// message box, at most one at a time.
//
// Where errors are caught: errors are thrown where they are found (a field text that is no
// number, an arithmetic fault) and pass up unchanged to one of two places, and nowhere else.
// - TApplication::notify wraps the delivery of every event, so an error that leaves any event
//   handler (a key, a click, a paint) is reported there and never enters Qt's event loop.
// - A slot that a signal calls must not let an exception out at all: Qt leaves that undefined,
//   as the exception would cross the signal's emission inside Qt. So the refresh timer's slot,
//   which runs the recalculation cycle, wraps its work itself.
// Both hand the error to RunReportingErrors below; nothing else catches an error to report it.

#include <QString>

#include <exception>
#include <functional>
#include <string_view>

class QFontMetrics;
class QMessageBox;

namespace uc3842 {

// `text` with a break opportunity (an invisible zero-width space) wherever a run without one
// would grow wider than `maxWidth` pixels in `metrics`, so that the report wraps an unbroken run
// of digits inside its box instead of growing wider than the screen.
QString WithBreaksInLongRuns(const QString& text, const QFontMetrics& metrics, int maxWidth);

// Shows the report (the message as ReportText, src/report/ReportText.h, shows it) and returns when
// the user has closed it; does nothing while one is open.
void ShowErrorReport(std::string_view message);

bool ErrorReportOpen();

// Called with every report just before it opens (for tests: inspect and close it).
using ErrorReportHook = std::function<void(QMessageBox&)>;
void SetErrorReportHook(ErrorReportHook hook);

// Shows an error that left an event handler; after a processor fault it first puts the arithmetic
// settings back.
void ReportError(const std::exception& error);

// Runs an event handler; an error leaving it goes to the report instead of the event loop.
// A template, so that wrapping every event of the application costs no allocation.
template <class Handler> void RunReportingErrors(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

} // namespace uc3842
