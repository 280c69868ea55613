// Start-up and shut-down of the calculator.
#include "app/TApplication.h"
#include "app/Unit1.h"
#include "numtext/numtext.h"
#include "ui/ErrorReport.h"
#include "ui/ProgramIcon.h"

#include <memory>

int main(int argc, char** argv) {
    uc3842::SetArithmeticSettings();
    uc3842::ReadNumberSettings();

    uc3842::TApplication application(argc, argv);
    application.setApplicationName(QString::fromLatin1(uc3842::kApplicationTitle));
    application.setWindowIcon(uc3842::ProgramIcon());

    return application.Run([] { return std::make_unique<uc3842::TPagesDlg>(); });
}
