// The interface in every language, the Chinese source and each catalogue's
// (German and Russian texts run longest, Japanese and Korean use other
// scripts): the capture overlay with its
// tool bar and every tool's attribute bar, a pin's menu and the tray menu
// (its popup and the menu window that stands in without a tray). Each is
// saved under build/screenshots/languages for a person to look at, and every
// visible text is checked against the room its control gives it by the
// clipped-text scan: a text wider than that is cut off or elided on screen.

#include "OverlayFixture.h"

#include "support/ClippedTexts.h"
#include "support/InLanguage.h"

#include "app/MenuWindow.h"
#include "app/TrayMenu.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsConfig.h"
#include "pin/PinWindow.h"
#include "platform/linux/QtPopupMenu.h"
#include "record/ui/RecordToolbar.h"
#include "steps/StepRecordBar.h"
#include "ui/MenuPanel.h"

#include <QDir>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using kivrel::ToolType;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;

namespace {

using kivrel::test::InLanguage;
using kivrel::test::textsFit;

class TranslatedScreensTest : public kivrel::test::OverlayTest {
protected:
    kivrel::ui::ToolbarWidget* bar() const { return overlay->toolbarWidget(); }
    kivrel::ui::AttributeBar* attributes() const { return overlay->attributeBarWidget(); }

    void clickWidget(QWidget* widget) { click(widget->mapTo(overlay.get(), widget->rect().center())); }

    // Sees the widget through the scan and keeps its picture in the
    // language.
    static void fitsAndKeep(QWidget* widget, const QString& name)
    {
        EXPECT_TRUE(textsFit(widget)) << name.toStdString();
        EXPECT_TRUE(widget->grab().save(kivrel::test::languageShotPath(name)));
    }

    // The overlay's region that holds both bars, with a margin.
    QImage barsShot() const
    {
        QRect area = bar()->geometry();
        if (attributes()->isVisible())
            area |= attributes()->geometry();
        return overlay->grab(area.adjusted(-16, -16, 16, 16)).toImage();
    }
};

} // namespace

// Record mode's panel in the overlay, with and without a camera, the
// microphone missing too.
TEST_F(TranslatedScreensTest, RecordPanelFitsItsTexts)
{
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        ASSERT_NO_FATAL_FAILURE(open());
        drag(QPointF(300, 200), QPointF(1100, 700));
        overlay->enterRecordMode();
        pumpEvents(30);
        kivrel::ui::RecordPanel* panel = overlay->recordPanelWidget();
        ASSERT_TRUE(panel && panel->isVisible());
        for (const bool camera : { true, false }) {
            panel->setCameraAvailable(camera);
            panel->setMicAvailable(camera);
            pumpEvents(30);
            fitsAndKeep(panel,
                code + (camera ? QStringLiteral("-record-panel") : QStringLiteral("-record-panel-bare")));
        }
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

// The recording's own window in each of its looks: set up (quick, video and
// GIF), running, paused, collapsed, and each of its three questions.
TEST_F(TranslatedScreensTest, RecordToolbarFitsItsTexts)
{
    using Bar = kivrel::ui::RecordToolbar;
    const struct {
        const char* name;
        Bar::State state;
        bool quick;
        kivrel::record::RecordKind kind;
        bool collapsed;
        const char* question;
    } looks[] = {
        { "setup-quick", Bar::SetUp, true, kivrel::record::RecordKind::Video, false, "" },
        { "setup-video", Bar::SetUp, false, kivrel::record::RecordKind::Video, false, "" },
        { "setup-gif", Bar::SetUp, false, kivrel::record::RecordKind::Gif, false, "" },
        { "recording", Bar::Recording, true, kivrel::record::RecordKind::Video, false, "" },
        { "paused", Bar::Paused, true, kivrel::record::RecordKind::Video, false, "" },
        { "collapsed", Bar::Paused, true, kivrel::record::RecordKind::Video, true, "" },
        { "stop", Bar::Recording, true, kivrel::record::RecordKind::Video, false, "stop" },
        { "restart", Bar::Paused, true, kivrel::record::RecordKind::Video, false, "restart" },
        { "delete", Bar::Recording, true, kivrel::record::RecordKind::Video, false, "delete" },
    };
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        Bar bar;
        bar.setElapsedMs(3'723'000);
        bar.move(600, 300);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, kivrel::test::kHangGuardMs));
        for (const auto& look : looks) {
            SCOPED_TRACE(look.name);
            bar.hideConfirm();
            bar.setCollapsed(false);
            bar.setState(look.state);
            bar.setQuick(look.quick);
            bar.setKind(look.kind);
            bar.setCollapsed(look.collapsed);
            if (*look.question)
                bar.showConfirm(QString::fromLatin1(look.question));
            pumpEvents(30);
            fitsAndKeep(&bar, code + QStringLiteral("-record-toolbar-") + QLatin1String(look.name));
        }
    }
}

// The panel of recognised text, with a line longer than its width, and the
// bar of a running scrolling capture, labels on and off.
TEST_F(TranslatedScreensTest, OcrPanelAndLongCaptureBarFitTheirTexts)
{
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        QWidget host;
        host.setGeometry(200, 100, 900, 700);
        kivrel::ui::OcrPanel panel(&host);
        panel.setLines({ QStringLiteral("Kivrel"),
            QStringLiteral("A recognised line far longer than the panel is wide, which the view wraps"),
            QStringLiteral("第三行") });
        panel.setGeometry(20, 20, 320, panel.preferredHeight(500));
        kivrel::ui::LongCaptureToolbar longBar(&host);
        longBar.move(400, 40);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kivrel::test::kHangGuardMs));
        pumpEvents(30);
        fitsAndKeep(&panel, code + QStringLiteral("-ocr-panel"));
        panel.setSelectedRows({ 0, 2 }, false);
        pumpEvents(30);
        EXPECT_TRUE(textsFit(&panel)) << "with a selection";
        for (const bool labels : { true, false }) {
            longBar.setShowText(labels);
            longBar.adjustSize();
            pumpEvents(30);
            fitsAndKeep(&longBar,
                code
                    + (labels ? QStringLiteral("-long-capture-bar")
                              : QStringLiteral("-long-capture-bar-icons")));
        }
    }
}

// The card of a step guide being recorded: counting, paused, with steps
// left out, and asking before it discards.
TEST_F(TranslatedScreensTest, StepRecordBarFitsItsTexts)
{
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        kivrel::ui::StepRecordBar bar;
        bar.setScopeText(QCoreApplication::translate("StepRecordController", "整个屏幕"));
        bar.move(500, 200);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, kivrel::test::kHangGuardMs));
        const struct {
            const char* name;
            int steps;
            bool paused;
            int ignored;
        } looks[] = { { "none", 0, false, 0 }, { "many", 128, false, 0 }, { "paused", 12, true, 0 },
            { "ignored", 12, false, 3 } };
        for (const auto& look : looks) {
            SCOPED_TRACE(look.name);
            bar.setStepCount(look.steps);
            bar.setPaused(look.paused);
            bar.setIgnoredCount(look.ignored);
            bar.applySize();
            pumpEvents(30);
            fitsAndKeep(&bar, code + QStringLiteral("-step-bar-") + QLatin1String(look.name));
        }
        bar.showDiscardConfirm();
        pumpEvents(30);
        fitsAndKeep(&bar, code + QStringLiteral("-step-bar-discard"));
    }
}

// Each tool picked in turn, every bar of the overlay as it shows in the
// language, labels on (the default).
TEST_F(TranslatedScreensTest, OverlayBarsFitTheirTexts)
{
    const std::pair<ToolType, const char*> tools[] = {
        { ToolType::Rect, "rect" },
        { ToolType::Arrow, "arrow" },
        { ToolType::Pen, "pen" },
        { ToolType::Marker, "marker" },
        { ToolType::Eraser, "eraser" },
        { ToolType::Mosaic, "mosaic" },
        { ToolType::Text, "text" },
        { ToolType::Sequence, "number" },
        { ToolType::SmartErase, "smart-erase" },
        { ToolType::Spotlight, "spotlight" },
        { ToolType::Magnifier, "magnifier" },
        { ToolType::Watermark, "watermark" },
    };
    ASSERT_TRUE(config.showToolbarText);
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        ASSERT_NO_FATAL_FAILURE(open());
        drag(QPointF(300, 200), QPointF(1100, 700));
        ASSERT_TRUE(bar()->isVisible());
        if (QToolButton* expand = bar()->expandButton();
            expand && expand->isVisible() && !bar()->isExpanded()) {
            clickWidget(expand);
            ASSERT_TRUE(bar()->isExpanded());
        }
        const QString& lang = code;
        EXPECT_TRUE(textsFit(bar())) << "tool bar";
        EXPECT_TRUE(
            barsShot().save(kivrel::test::languageShotPath(lang + QStringLiteral("-overlay-toolbar"))));
        for (const auto& [tool, name] : tools) {
            SCOPED_TRACE(name);
            QToolButton* button = bar()->buttonFor(tool);
            ASSERT_NE(button, nullptr);
            if (!button->isChecked())
                clickWidget(button);
            ASSERT_TRUE(waitUntil([&] { return attributes()->isVisible() && attributes()->tool() == tool; }));
            pumpEvents(30);
            EXPECT_TRUE(textsFit(attributes())) << "attribute bar";
            EXPECT_TRUE(textsFit(bar())) << "tool bar with a tool picked";
            EXPECT_TRUE(barsShot().save(
                kivrel::test::languageShotPath(lang + QStringLiteral("-overlay-") + QLatin1String(name))));
        }
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

TEST_F(TranslatedScreensTest, PinMenuFitsItsTexts)
{
    QImage picture(360, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0x30, 0x80, 0xE0));
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        kivrel::ui::PinWindow pin(picture, QRect(QPoint(200, 160), QSize(1, 1)), 1.0, false);
        pin.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pin, kivrel::test::kHangGuardMs));
        pumpEvents(450); // no double click with the previous language's right click
        input.click(
            pin.mapToGlobal(QPoint(kivrel::ui::PinWindow::kMargin + 60, kivrel::ui::PinWindow::kMargin + 60)),
            3);
        ASSERT_TRUE(waitUntil([&] { return pin.menuPanel() && pin.menuPanel()->isVisible(); }));
        pumpEvents(50);
        const kivrel::ui::MenuPanel& panel = *pin.menuPanel();
        // The whole menu is measured, not a stub of it: more than ten entries.
        constexpr qsizetype kStubMenuEntries = 10;
        const qsizetype menuEntries = panel.items().size();
        ASSERT_GT(menuEntries, kStubMenuEntries);
        EXPECT_TRUE(textsFit(&panel));
        QWidget* shown = panel.isTopLevelPanel() ? pin.menuPanel() : static_cast<QWidget*>(&pin);
        EXPECT_TRUE(shown->grab().save(kivrel::test::languageShotPath(code + QStringLiteral("-pin-menu"))));
        pin.menuPanel()->dismiss();
        pin.hide();
        pumpEvents(30);
    }
}

// The tray menu at rest and while a recording and a long guide are under
// way (the longest texts it has), as the popup and as the menu window.
TEST_F(TranslatedScreensTest, TrayMenuFitsItsTexts)
{
    const kivrel::SettingsConfig settings;
    const std::pair<kivrel::TrayMenu::State, const char*> states[] = {
        { {}, "rest" },
        { { true, true, 128 }, "recording" },
    };
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        const QString& lang = code;
        for (const auto& [state, name] : states) {
            SCOPED_TRACE(name);
            kivrel::TrayMenu menu(true);
            menu.refresh(settings, state);
            const QList<kivrel::platform::PopupMenuItem> rows = kivrel::popupItemsOf(menu.menu());

            const QString popup
                = kivrel::test::languageShotPath(lang + QStringLiteral("-tray-popup-") + QLatin1String(name));
            QFile::remove(popup);
            qputenv("KIVREL_TRAY_DUMP", QFile::encodeName(popup));
            EXPECT_TRUE(kivrel::platform::showPopupMenu(rows, QRect()));
            qunsetenv("KIVREL_TRAY_DUMP");
            EXPECT_FALSE(QImage(popup).isNull());

            kivrel::MenuWindow window([](const auto&, const QRect&) { return false; });
            window.setRows(rows);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
            pumpEvents(30);
            const QFontMetricsF metrics(kivrel::MenuWindow::rowTitleFont());
            QStringList found;
            const QList<QWidget*> rowWidgets = window.rowWidgets();
            for (int i = 0; i < rowWidgets.size(); ++i) {
                const auto* row = qobject_cast<QAbstractButton*>(rowWidgets[i]);
                ASSERT_NE(row, nullptr);
                const double need = metrics.horizontalAdvance(row->text());
                if (need > window.rowTitleRoom(i))
                    found << kivrel::test::clippedLine(
                        QStringLiteral("menu window row"), row->text(), need, window.rowTitleRoom(i));
            }
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
            EXPECT_TRUE(textsFit(&window));
            EXPECT_TRUE(window.grab().save(kivrel::test::languageShotPath(
                lang + QStringLiteral("-tray-window-") + QLatin1String(name))));
        }
    }
}
