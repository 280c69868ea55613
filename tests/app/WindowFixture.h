#pragma once
// A fresh calculator window per test, with the C separators and a report hook that records
// every error report and closes it, so that no test can hang on a modal box.

#include "app/Unit1.h"
#include "numtext/numtext.h"
#include "support/NumberSettingsTest.h"
#include "ui/ErrorReport.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace uc3842 {

struct ReportSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format;
    Qt::WindowModality modality;
};

class WindowFixture : public test::NumberSettingsTest {
protected:
    WindowFixture() : NumberSettingsTest({U'.', U'\0'}) {}
    void SetUp() override {
        NumberSettingsTest::SetUp();
        SetErrorReportHook([this](QMessageBox& box) {
            reports.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                               box.textFormat(), box.windowModality()});
            // Runs inside the box's own event loop, as the ticks of a real session would.
            QMetaObject::invokeMethod(
                &box,
                [this, &box] {
                    if (whileOpen) whileOpen();
                    box.done(QMessageBox::Ok);
                },
                Qt::QueuedConnection);
        });
        dlg = std::make_unique<TPagesDlg>();
    }

    void TearDown() override {
        dlg.reset();
        SetErrorReportHook({});
        NumberSettingsTest::TearDown();
    }

    // One tick of the refresh timer, delivered as the event loop would deliver it.
    void Tick() {
        QTimerEvent tick(dlg->Timer1->timerId());
        QCoreApplication::sendEvent(dlg->Timer1, &tick);
    }

    std::unique_ptr<TPagesDlg> dlg;
    std::vector<ReportSeen> reports;
    std::function<void()> whileOpen; // what happens while a report is open
};

} // namespace uc3842
