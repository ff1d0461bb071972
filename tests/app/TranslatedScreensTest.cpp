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
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsConfig.h"
#include "pin/PinWindow.h"
#include "platform/linux/QtPopupMenu.h"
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
