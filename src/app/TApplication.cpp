/*
 * Starts Qt with a reduced command line, loads its translations, then creates the main window and
 * runs the event loop. Events pass through notify, whose error wrapper also covers nested
 * deliveries.
 */
#include "app/TApplication.h"

#include "ui/ErrorReport.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>

namespace uc3842 {

namespace {

// The command line that Qt sees, which it keeps for the application's lifetime.
struct CommandLine {
    int argc = 1;
    char* argv[2] = {};
};

// QApplication keeps a reference to argc, so the line is static; both calls in the constructor
// return the same object.
CommandLine& ProgramNameOnly(int argc, char** argv) {
    static char fallback[] = "uc3842";
    static CommandLine line;
    line.argv[0] = argc > 0 && argv[0] != nullptr ? argv[0] : fallback;
    return line;
}

} // namespace

TApplication::TApplication(int argc, char** argv)
    : QApplication(ProgramNameOnly(argc, argv).argc, ProgramNameOnly(argc, argv).argv) {
    LoadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the handler throws, so Qt sees the event as unhandled.
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool TApplication::LoadQtTranslations(const QString& directory) {
    // Taken out first, so a failed load leaves no earlier translation installed.
    removeTranslator(&m_qtTranslator);
    // Czech whatever the user's language: the whole window speaks Czech.
    if (!m_qtTranslator.load(QLocale(QLocale::Czech, QLocale::CzechRepublic),
                             QStringLiteral("qtbase"), QStringLiteral("_"), directory))
        return false;
    return installTranslator(&m_qtTranslator);
}

int TApplication::Run(const MainWindowFactory& createMainWindow) {
    // Destroyed when Run returns, while the application object still exists.
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow();
    } catch (const std::exception& error) {
        ReportError(error);
        return 1;
    }
    mainWindow->show();
    return exec();
}

} // namespace uc3842
