#pragma once
// The application object: no error leaves an event handler into Qt's event loop.

#include <QApplication>
#include <QTranslator>
#include <QWidget>

#include <functional>
#include <memory>

namespace uc3842 {

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Qt's own texts (the edit boxes' context menu and the like) are Czech, as is the window.
    // Qt is given the program's name alone: the calculator's command line is a design file's
    // name (Project1), and Qt's own options (-stylesheet reads a file, -reverse mirrors the
    // layout) must not reach it. Qt's QT_* environment settings still apply.
    TApplication(int argc, char** argv);

    // Delivers every event; an error that leaves its handler goes to the error report
    // (ErrorReport.h says where else errors are caught).
    bool notify(QObject* receiver, QEvent* event) override;

    // Qt's Czech texts from `directory`; false, and Qt's English texts, where they are missing.
    bool LoadQtTranslations(const QString& directory);

    // Creates the main window, shows it and runs the message loop until it is closed. An error
    // while the window is being created is reported, and the program then ends with exit code 1.
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    int Run(const MainWindowFactory& createMainWindow);

private:
    QTranslator m_qtTranslator;
};

} // namespace uc3842
