// Project1, the program module: start-up of the calculator, and its end when the window closes.
#include "app/DesignDocument.h"
#include "app/DesignFiles.h"
#include "app/TApplication.h"
#include "app/Unit1.h"
#include "numtext/numtext.h"
#include "ui/Application.h"
#include "ui/ErrorReport.h"
#include "ui/ProgramIcon.h"

#include <QFile>
#include <QTimer>

#include <malloc.h>

#include <memory>

int main(int argc, char** argv) {
    // Big blocks, such as a pasted text of megabytes on its way from the clipboard, come from the
    // system and go back to it when freed. By default the C library raises this threshold after
    // the first such block is freed and keeps the later ones in its heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    uc3842::SetArithmeticSettings();
    // Read once: a Linux program's locale comes from its environment, which nothing outside can
    // change while it runs, so there is no change of the user's settings to follow later (Qt's
    // LocaleChange only echoes a QLocale::setDefault of the program's own).
    uc3842::ReadNumberSettings();

    // The one argument is a design file's name; Qt sees none of them (TApplication).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    const uc3842::DesignArgument argument = uc3842::ReadDesignArgument(arguments);

    uc3842::TApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(uc3842::kApplicationTitle));
    application.setWindowIcon(uc3842::ProgramIcon());

    return application.Run([&argument] {
        auto window = std::make_unique<uc3842::TPagesDlg>();
        // Once the window shows, so that a message about the file stands over it.
        if (!argument.path.isEmpty() || !argument.refusal.isEmpty()) {
            uc3842::DesignDocument* document = window->Document;
            QTimer::singleShot(0, document, [document, argument] {
                uc3842::RunReportingErrors([&] { document->OpenArgument(argument); });
            });
        }
        return window;
    });
}
