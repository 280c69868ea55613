// With no design check active, each page looks as it did before the checks, the core pickers and
// the design's commands, pixel for pixel outside the pickers with their labels and the document's
// button in the tab row: the pictures in tests/data/screens are the
// pages of the window of commit 887da56 in the same state (page 2 at 150 mT, the results of one
// recalculation, the focus on the tab buttons), grabbed on the offscreen platform.
#include "WindowFixture.h"
#include "app/DesignDocument.h"
#include "app/TPageControl.h"
#include "ui/CorePicker.h"
#include "ui/DesignSign.h"

#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace uc3842 {
namespace {

using ScreensTest = WindowFixture;

TEST_F(ScreensTest, WithNoCheckActiveEachPageIsAsBefore) {
    dlg->show();
    dlg->SetText("Edit6", "150");
    Tick();
    for (const DesignSign* sign : dlg->findChildren<DesignSign*>()) ASSERT_TRUE(sign->isHidden());
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page + 1);
        dlg->PageControl1->setCurrentIndex(page);
        dlg->PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage now = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage before = QImage(QString(UC3842_SCREENS "/page%1.png").arg(page + 1))
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(now.size(), before.size());
        // The picker and its label, new on pages 1 and 2; the document's button on every page.
        QRegion added;
        const QToolButton* button = dlg->Document->MenuButton();
        added += QRect(button->mapTo(dlg.get(), QPoint()), button->size());
        if (const CorePicker* picker = dlg->CorePickerOf(page)) {
            added += QRect(picker->mapTo(dlg.get(), QPoint()), picker->size());
            const auto* label = dlg->findChild<QLabel*>(picker->objectName() + "Label");
            added += QRect(label->mapTo(dlg.get(), QPoint()), label->size());
        }
        int differing = 0, inAdded = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    ++(added.contains(QPoint(x, y)) ? inAdded : differing);
        EXPECT_EQ(differing, 0);
        // For a look changed on purpose: the new picture, to take the old one's place.
        if (differing != 0) now.save(QString("screen-page%1.png").arg(page + 1));
        EXPECT_GT(inAdded, 0); // the new controls show where they are
    }
}

} // namespace
} // namespace uc3842
