// Writes what the browser edition shows of the desktop window, taken from the window itself:
//   uc3842-web-assets <folder>
// form.js      the window's size and caption, the tab buttons, and every label and field of the
//              three pages with its place, size, text, font and colours (the design checks' signs
//              and the core pickers too), as a classic script
//              that sets `UC3842_FORM` (a page opened from disk cannot fetch a JSON file);
// core.png, core@2x.png   the core drawing at 1x and 2x;
// sign.png, sign@2x.png   a design check's warning sign at 1x and 2x;
// icon-<size>.png         the program icon, at the sizes browsers ask for;
// arrow-{up,down}[-down].png, and @2x   the arrows of an input field, up and pressed.
// Runs on any platform plugin; scripts/build-web uses the offscreen one.
#include "app/TPageControl.h"
#include "app/Unit1.h"
#include "ui/CoreDrawing.h"
#include "ui/CorePicker.h"
#include "ui/DesignSign.h"
#include "ui/ProgramIcon.h"
#include "ui/QtText.h"
#include "ui/RefusalTip.h"
#include "ui/TSpinButton.h"
#include "ui/TSpinEdit.h"
#include "ui/TTimerSpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

namespace {

using uc3842::TPagesDlg;

QJsonArray Rect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QString Colour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QJsonObject LabelJson(const QLabel* label) {
    return {{"name", label->objectName()},
            {"kind", "label"},
            {"rect", Rect(label->geometry())},
            {"text", label->text()},
            {"bold", label->font().bold()},
            {"color", Colour(label->palette().color(QPalette::WindowText))},
            {"background", label->autoFillBackground()
                               ? QJsonValue(Colour(label->palette().color(QPalette::Window)))
                               : QJsonValue()}};
}

QJsonObject FieldJson(const QLineEdit* field) {
    const auto* input = qobject_cast<const uc3842::TSpinEdit*>(field);
    QJsonObject json{{"name", field->objectName()},
                     {"kind", input ? "input" : "result"},
                     {"rect", Rect(field->geometry())},
                     {"text", field->text()},
                     {"accessibleName", field->accessibleName()},
                     {"background", Colour(field->palette().color(QPalette::Base))}};
    if (input) {
        json["increment"] = input->Increment();
        json["arrows"] = Rect(input->Button()->geometry());
    }
    return json;
}

// The label that names `field`: the one whose caption is the field's accessible name, in its row.
QString LabelFor(const QLineEdit* field, const QList<QLabel*>& labels) {
    for (const QLabel* label : labels)
        if (label->text() == field->accessibleName() && label->y() == field->y() + 4)
            return label->objectName();
    return {};
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString file = folder.filePath(name);
    if (image.save(file, "PNG")) return true;
    std::fprintf(stderr, "uc3842-web-assets: cannot write %s\n", qPrintable(file));
    return false;
}

// One arrow of an input field, up or held down, at a device pixel ratio.
QImage ArrowImage(uc3842::TTimerSpeedButton* arrow, bool down, qreal ratio) {
    arrow->setDown(down);
    QImage image(arrow->size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    arrow->render(&image);
    arrow->setDown(false);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: uc3842-web-assets <folder>\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "uc3842-web-assets: cannot make %s\n", qPrintable(arguments[1]));
        return 1;
    }

    TPagesDlg window;
    window.show(); // lays the pages out
    window.Timer1->stop();

    QJsonArray tabs;
    const QTabBar* tabBar = window.PageControl1->tabBar();
    QJsonArray pages;
    const QWidget* sheets[] = {window.TabSheet1, window.TabSheet2, window.TabSheet3};
    for (int i = 0; i < 3; ++i) {
        const QWidget* sheet = sheets[i];
        // Shown, so that its controls are laid out (the arrows within their fields too).
        window.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        tabs.append(QJsonObject{
            {"caption", tabBar->tabText(i)},
            {"rect", Rect(tabBar->tabRect(i).translated(tabBar->mapTo(&window, QPoint())))}});
        const QList<QLabel*> labels = sheet->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        QJsonArray controls;
        for (const QObject* child : sheet->children()) {
            if (const auto* label = qobject_cast<const QLabel*>(child)) {
                controls.append(LabelJson(label));
            } else if (const auto* field = qobject_cast<const QLineEdit*>(child)) {
                QJsonObject json = FieldJson(field);
                json["label"] = LabelFor(field, labels);
                controls.append(json);
            } else if (const auto* sign = qobject_cast<const uc3842::DesignSign*>(child)) {
                // A design check's sign, hidden until a check finds the design out of range.
                controls.append(QJsonObject{{"name", sign->objectName()},
                                            {"kind", "sign"},
                                            {"field", sign->objectName().chopped(4)},
                                            {"rect", Rect(sign->geometry())},
                                            {"accessibleName", sign->accessibleName()}});
            } else if (const auto* picker = qobject_cast<const uc3842::CorePicker*>(child)) {
                controls.append(QJsonObject{{"name", picker->objectName()},
                                            {"kind", "picker"},
                                            {"rect", Rect(picker->geometry())},
                                            {"label", picker->objectName() + "Label"},
                                            {"accessibleName", picker->accessibleName()}});
            } else if (const auto* drawing = qobject_cast<const uc3842::CoreDrawing*>(child)) {
                controls.append(QJsonObject{{"name", drawing->objectName()},
                                            {"kind", "picture"},
                                            {"rect", Rect(drawing->geometry())}});
            }
        }
        // Tab order within the page: the fields as the window chains them.
        QJsonArray tabOrder;
        for (const QWidget* w = window.PageControl1->nextInFocusChain(); w != window.PageControl1;
             w = w->nextInFocusChain())
            if ((qobject_cast<const QLineEdit*>(w) || qobject_cast<const uc3842::CorePicker*>(w)) &&
                w->parentWidget() == sheet)
                tabOrder.append(w->objectName());
        pages.append(
            QJsonObject{{"name", sheet->objectName()},
                        {"rect", Rect(QRect(sheet->mapTo(&window, QPoint()), sheet->size()))},
                        {"controls", controls},
                        {"tabOrder", tabOrder}});
    }
    // Every text the program shows, by name (texts/Texts.h): the page's own come from here.
    QJsonObject texts;
    for (const uc3842::TextEntry& entry : uc3842::UiTexts())
        texts[uc3842::FromUtf8(entry.id)] = uc3842::FromUtf8(entry.text);
    const QJsonObject form{
        {"title", window.windowTitle()},
        {"size", QJsonArray{window.width(), window.height()}},
        {"background", Colour(window.palette().color(QPalette::Window))},
        {"pageControl", Rect(window.PageControl1->geometry())},
        {"tabs", tabs},
        {"pages", pages},
        {"linkCaption", TPagesDlg::LinkCaption()},
        {"hoverCaption", TPagesDlg::HoverCaption()},
        {"linkAddress", QStringLiteral(HOME_PAGE_ADDRESS "/SMPS.htm")},
        {"repeatDelay", uc3842::TTimerSpeedButton::kInitRepeatPause},
        {"repeatInterval", uc3842::TTimerSpeedButton::kRepeatPause},
        {"flashTime", uc3842::TSpinEdit::kFlashTime},
        {"refreshInterval", window.Timer1->interval()},
        {"refusalShowTime", uc3842::RefusalTip::kShowTime},
        {"texts", texts},
    };
    QFile script(folder.filePath(QStringLiteral("form.js")));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "uc3842-web-assets: cannot write %s\n", qPrintable(script.fileName()));
        return 1;
    }
    script.write("// Made by uc3842-web-assets from the desktop window: do not edit.\n"
                 "var UC3842_FORM = ");
    script.write(QJsonDocument(form).toJson(QJsonDocument::Compact));
    script.write(";\n");
    script.close();

    bool ok = Save(uc3842::CoreDrawing::Render(1), folder, QStringLiteral("core.png")) &&
              Save(uc3842::CoreDrawing::Render(2), folder, QStringLiteral("core@2x.png")) &&
              Save(uc3842::DesignSign::Render(1), folder, QStringLiteral("sign.png")) &&
              Save(uc3842::DesignSign::Render(2), folder, QStringLiteral("sign@2x.png"));
    // The favicons, Apple's touch icon and the installed application's icons.
    for (int size : {16, 32, 48, 64, 180, 192, 512})
        ok = ok && Save(uc3842::DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32),
                        folder, QStringLiteral("icon-%1.png").arg(size));

    auto* field = window.findChild<uc3842::TSpinEdit*>(QStringLiteral("Edit1"));
    const auto arrows = field->Button()->findChildren<uc3842::TTimerSpeedButton*>();
    for (auto* arrow : arrows) {
        const bool up = arrow->accessibleName() == QStringLiteral("Nahoru");
        const QString name = up ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down");
        for (const bool down : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                ok = ok && Save(ArrowImage(arrow, down, ratio), folder,
                                name + (down ? "-down" : "") + (ratio > 1 ? "@2x.png" : ".png"));
    }
    return ok ? 0 : 1;
}
