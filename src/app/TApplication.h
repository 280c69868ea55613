#pragma once
// The application object: no error leaves an event handler into Qt's event loop.

#include <QApplication>

namespace uc3842 {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // Delivers every event; an error that leaves its handler goes to the error report
    // (ErrorReport.h says where else errors are caught).
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace uc3842
