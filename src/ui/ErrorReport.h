#pragma once
// The error report: every error that leaves an event handler ends up here, shown in a modal
// message box, at most one at a time.

#include <QString>

#include <functional>
#include <string_view>

class QMessageBox;

namespace uc3842 {

// The application title, the caption of every report.
inline constexpr char kApplicationTitle[] = "UC3842";

// The message as shown: a full stop is appended when the last character sorts after ".".
QString ErrorReportText(std::string_view message);

// Shows the report and returns when the user has closed it; does nothing while one is open.
void ShowErrorReport(std::string_view message);

bool ErrorReportOpen();

// Called with every report just before it opens (for tests: inspect and close it).
using ErrorReportHook = std::function<void(QMessageBox&)>;
void SetErrorReportHook(ErrorReportHook hook);

// Runs an event handler; an error leaving it goes to the report instead of the event loop.
void RunReportingErrors(const std::function<void()>& handler);

} // namespace uc3842
