// The interface in German, Japanese and Russian, whose texts run longer or
// use other scripts than the Chinese source: the capture overlay with its
// tool bar and every tool's attribute bar, a pin's menu and the tray menu
// (its popup and the menu window that stands in without a tray). Each is
// saved under build/screenshots/languages for a person to look at, and every
// visible text is checked against the room its control gives it: a text
// wider than that is cut off or elided on screen.

#include "OverlayFixture.h"

#include "app/LanguageManager.h"
#include "app/MenuWindow.h"
#include "app/TrayMenu.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/PanelButton.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsConfig.h"
#include "pin/PinWindow.h"
#include "platform/linux/QtPopupMenu.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsComboBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using kivrel::ToolType;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;

namespace {

const char* const kLanguages[] = { "de", "ja", "ru" };

QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/languages");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

// One text that does not fit: where it is, what it needs and what it has.
QString clipped(const QString& where, const QString& text, double need, double room)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
        .arg(where, text)
        .arg(std::ceil(need))
        .arg(std::floor(room));
}

// The text as drawn: "&&" is one ampersand, a single "&" marks a mnemonic.
QString shownText(const QString& text)
{
    return kivrel::withoutMnemonics(text);
}

double widestLine(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u'#' + widget->objectName();
    const QVariant key = widget->property("kivrelSegmentKey");
    if (key.isValid())
        name += u'[' + key.toString() + u']';
    return name;
}

// Buttons whose size hint is the style's room for their text: the hint's
// width beyond the text's advance is the button's own chrome (margins,
// icon, indicator), and the text has the rest of the button's width.
bool styledButton(const QAbstractButton* button)
{
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly
            && !dynamic_cast<const kivrel::ui::PanelButton*>(button);
    return qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button)
        || qobject_cast<const QRadioButton*>(button);
}

// Every shown button, label, combo box entry and empty line edit's
// placeholder under `root` whose text is wider than the room it has.
QStringList clippedTexts(const QWidget* root)
{
    QStringList found;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (const auto* panel = dynamic_cast<const kivrel::ui::PanelButton*>(widget)) {
            // Icon above, label below, centred across the whole button.
            if (!panel->showText || panel->text().isEmpty())
                continue;
            const double need = widestLine(panel->labelFont(), panel->text());
            if (need > panel->width())
                found << clipped(nameOf(panel), panel->text(), need, panel->width());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            const QString text = shownText(button->text());
            if (text.isEmpty() || !styledButton(button))
                continue;
            const double need = widestLine(button->font(), text);
            const double chrome = button->sizeHint().width() - need;
            const double room = button->width() - chrome;
            if (need > room + 0.5)
                found << clipped(nameOf(button), text, need, room);
        } else if (const auto* box = qobject_cast<const kivrel::ui::SettingsComboBox*>(widget)) {
            // A short list is the application's own choices, any of which
            // may become the current one; a long one (font families) is
            // the system's, and only its current entry is ours.
            const QFontMetricsF metrics(box->textFont());
            const bool own = box->count() <= 16;
            for (int i = 0; i < box->count(); ++i) {
                if (!own && i != box->currentIndex())
                    continue;
                const double need = metrics.horizontalAdvance(box->itemText(i));
                if (need > box->textWidth())
                    found << clipped(nameOf(box), box->itemText(i), need, box->textWidth());
            }
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            if (!edit->text().isEmpty() || edit->placeholderText().isEmpty())
                continue;
            // The contents rectangle of the style, less the text margins and
            // the line edit's own 2 px on either side.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->rect();
            option.lineWidth = edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                : 0;
            const QRect contents = edit->style()
                                       ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                       .marginsRemoved(edit->textMargins());
            const double need = widestLine(edit->font(), edit->placeholderText());
            if (need > contents.width() - 4)
                found << clipped(nameOf(edit), edit->placeholderText(), need, contents.width() - 4);
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const QString text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            const QRect room = label->contentsRect().adjusted(
                label->margin(), label->margin(), -label->margin(), -label->margin());
            if (label->wordWrap()) {
                const int height = label->heightForWidth(label->width());
                if (height > label->height())
                    found << clipped(
                        nameOf(label) + QStringLiteral(" (height)"), text, height, label->height());
                continue;
            }
            const double need = widestLine(label->font(), text);
            if (need > room.width())
                found << clipped(nameOf(label), text, need, room.width());
        }
    }
    return found;
}

// The rows and section headers of one of the application's own menus.
QStringList clippedTexts(const kivrel::ui::MenuPanel& panel)
{
    QStringList found;
    const QFontMetricsF label(panel.labelFont());
    const QFontMetricsF header(panel.headerFont());
    for (int i = 0; i < panel.items().size(); ++i) {
        const kivrel::ui::MenuPanel::Item& item = panel.items().at(i);
        const double need = label.horizontalAdvance(item.text);
        const double room = panel.labelRect(i).width();
        if (need > room)
            found << clipped(QStringLiteral("menu row ") + item.id, item.text, need, room);
        const QRect head = panel.headerRect(i);
        if (!head.isEmpty() && header.horizontalAdvance(item.section) > head.width())
            found << clipped(QStringLiteral("menu section"), item.section,
                header.horizontalAdvance(item.section), head.width());
    }
    return found;
}

// Passes when nothing is listed; a failure lists each text that does not fit.
template <typename Shown> testing::AssertionResult fits(const Shown& shown)
{
    const QStringList found = clippedTexts(shown);
    if (found.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << found.join(u'\n').toStdString();
}

// Installs a language's catalogues for one case and puts the source
// language back afterwards.
class InLanguage {
public:
    explicit InLanguage(const char* code)
        : m_locale(QLocale())
    {
        EXPECT_EQ(m_manager.apply(QString::fromLatin1(code)), QLatin1String(code));
    }
    ~InLanguage()
    {
        m_manager.clear();
        QLocale::setDefault(m_locale);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    kivrel::LanguageManager m_manager;
    QLocale m_locale;
};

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
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const InLanguage language(code);
        ASSERT_NO_FATAL_FAILURE(open());
        drag(QPointF(300, 200), QPointF(1100, 700));
        ASSERT_TRUE(bar()->isVisible());
        if (QToolButton* expand = bar()->expandButton();
            expand && expand->isVisible() && !bar()->isExpanded()) {
            clickWidget(expand);
            ASSERT_TRUE(bar()->isExpanded());
        }
        const QString lang = QString::fromLatin1(code);
        EXPECT_TRUE(fits(bar())) << "tool bar";
        EXPECT_TRUE(barsShot().save(shotPath(lang + QStringLiteral("-overlay-toolbar"))));
        for (const auto& [tool, name] : tools) {
            SCOPED_TRACE(name);
            QToolButton* button = bar()->buttonFor(tool);
            ASSERT_NE(button, nullptr);
            if (!button->isChecked())
                clickWidget(button);
            ASSERT_TRUE(waitUntil([&] { return attributes()->isVisible() && attributes()->tool() == tool; }));
            pumpEvents(30);
            EXPECT_TRUE(fits(attributes())) << "attribute bar";
            EXPECT_TRUE(fits(bar())) << "tool bar with a tool picked";
            EXPECT_TRUE(barsShot().save(shotPath(lang + QStringLiteral("-overlay-") + QLatin1String(name))));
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
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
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
        EXPECT_TRUE(fits(panel));
        QWidget* shown = panel.isTopLevelPanel() ? pin.menuPanel() : static_cast<QWidget*>(&pin);
        EXPECT_TRUE(shown->grab().save(shotPath(QString::fromLatin1(code) + QStringLiteral("-pin-menu"))));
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
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const InLanguage language(code);
        const QString lang = QString::fromLatin1(code);
        for (const auto& [state, name] : states) {
            SCOPED_TRACE(name);
            kivrel::TrayMenu menu(true);
            menu.refresh(settings, state);
            const QList<kivrel::platform::PopupMenuItem> rows = kivrel::popupItemsOf(menu.menu());

            const QString popup = shotPath(lang + QStringLiteral("-tray-popup-") + QLatin1String(name));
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
                    found << clipped(
                        QStringLiteral("menu window row"), row->text(), need, window.rowTitleRoom(i));
            }
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
            EXPECT_TRUE(fits(&window));
            EXPECT_TRUE(
                window.grab().save(shotPath(lang + QStringLiteral("-tray-window-") + QLatin1String(name))));
        }
    }
}
