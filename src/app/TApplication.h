#pragma once
// The application object: no error leaves an event handler into Qt's event loop.

#include <QApplication>

namespace uc3842 {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace uc3842
