// The error report against the length of the field text that it names: a report for a pasted
// 10 MB text against one for a typed word, the box shown and closed from its own event loop as a
// user would close it.

#include "report/ReportText.h"
#include "ui/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string NotANumber(benchmark::State& state) {
    std::string message(1, '\'');
    message.append(static_cast<std::size_t>(state.range(0)), '1');
    message.append("' is not a valid floating point value");
    return message;
}

void ReportText(benchmark::State& state) {
    const std::string message = NotANumber(state);
    for (auto _ : state) benchmark::DoNotOptimize(uc3842::ReportText(message));
}
BENCHMARK(ReportText)->Arg(10)->Arg(10'000'000);

void ShowReport(benchmark::State& state) {
    const std::string message = NotANumber(state);
    QWidget window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    uc3842::SetErrorReportHook([](QMessageBox& box) {
        QMetaObject::invokeMethod(
            &box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    for (auto _ : state) uc3842::ShowErrorReport(message);
    uc3842::SetErrorReportHook({});
}
BENCHMARK(ShowReport)->Arg(10)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
