// Project1, the program module: start-up of the calculator, and its end when the window closes.
#include "app/TApplication.h"
#include "app/Unit1.h"
#include "numtext/numtext.h"
#include "ui/Application.h"
#include "ui/ProgramIcon.h"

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

    uc3842::TApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(uc3842::kApplicationTitle));
    application.setWindowIcon(uc3842::ProgramIcon());

    return application.Run([] { return std::make_unique<uc3842::TPagesDlg>(); });
}
