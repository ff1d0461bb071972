#include "PinTestSupport.h"

#include "ocr/OcrResult.h"
#include "ui/MenuPanel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QToolTip>

using kivrel::test::PinDesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::MenuPanel;
using kivrel::ui::PinWindow;

namespace {

constexpr int kMargin = PinWindow::kMargin;

class PinMenuTest : public PinDesktopTest {
protected:
    MenuPanel* openMenu(PinWindow& pin, const QPointF& local = QPointF(kMargin + 40, kMargin + 40))
    {
        pumpEvents(450); // two right clicks in a row would make a double click
        m_input.click(global(pin, local), 3);
        if (!waitFor([&] { return pin.menuPanel() && pin.menuPanel()->isVisible(); }))
            return nullptr;
        pumpEvents(50);
        return pin.menuPanel();
    }

    static QStringList ids(const MenuPanel& panel)
    {
        QStringList out;
        for (const MenuPanel::Item& item : panel.items())
            out << item.id;
        return out;
    }

    static const MenuPanel::Item* item(const MenuPanel& panel, const QString& id)
    {
        for (const MenuPanel::Item& it : panel.items()) {
            if (it.id == id)
                return &it;
        }
        return nullptr;
    }

    // Clicks the first row with this id as the user would.
    bool clickRow(MenuPanel& panel, const QString& id)
    {
        const int index = int(ids(panel).indexOf(id));
        if (index < 0)
            return false;
        m_input.click(panel.mapToGlobal(panel.rowRect(index).center()));
        pumpEvents(120);
        return true;
    }
};

const QStringList kAllRows = {
    QStringLiteral("close"),
    QStringLiteral("edit"),
    QStringLiteral("copy"),
    QStringLiteral("cloud"),
    QStringLiteral("save"),
    QStringLiteral("lock"),
    QStringLiteral("zoom50"),
    QStringLiteral("zoom100"),
    QStringLiteral("zoom200"),
    QStringLiteral("opacity20"),
    QStringLiteral("opacity50"),
    QStringLiteral("opacity100"),
    QStringLiteral("shadow"),
    QStringLiteral("rounded"),
    QStringLiteral("border"),
    QStringLiteral("clickThrough"),
};

} // namespace

TEST_F(PinMenuTest, RowsReflectThePinAndASecondRightClickCloses)
{
    auto pin = makePin(quadrants(300, 200), QPoint(300, 300));
    MenuPanel* panel = openMenu(*pin);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ids(*panel), kAllRows) << "no text extraction without OCR";
    EXPECT_EQ(item(*panel, QStringLiteral("close"))->text, QStringLiteral("关闭"));
    EXPECT_EQ(item(*panel, QStringLiteral("close"))->shortcut,
        QKeySequence(QStringLiteral("Ctrl+W")).toString(QKeySequence::NativeText));
    EXPECT_TRUE(item(*panel, QStringLiteral("edit"))->separatorBefore);
    EXPECT_EQ(item(*panel, QStringLiteral("lock"))->text, QStringLiteral("锁定"));
    EXPECT_EQ(item(*panel, QStringLiteral("zoom50"))->section, QStringLiteral("缩放"));
    EXPECT_TRUE(item(*panel, QStringLiteral("zoom100"))->section.isEmpty());
    EXPECT_EQ(item(*panel, QStringLiteral("opacity20"))->section, QStringLiteral("不透明度"));
    EXPECT_EQ(item(*panel, QStringLiteral("opacity50"))->shortcut, QStringLiteral("5"));
    EXPECT_TRUE(item(*panel, QStringLiteral("zoom100"))->checked);
    EXPECT_TRUE(item(*panel, QStringLiteral("opacity100"))->checked);
    EXPECT_TRUE(item(*panel, QStringLiteral("shadow"))->checked);
    EXPECT_FALSE(item(*panel, QStringLiteral("rounded"))->checked);
    EXPECT_TRUE(item(*panel, QStringLiteral("border"))->checked);
    EXPECT_FALSE(item(*panel, QStringLiteral("clickThrough"))->checked);
    for (const MenuPanel::Item& row : panel->items()) {
        EXPECT_FALSE(row.danger) << row.id.toStdString();
        EXPECT_EQ(row.disabled, row.id == QStringLiteral("cloud")) << row.id.toStdString();
    }
    // Sharing is not available yet: the row says so with the capture tool
    // bar's words, shown as the tip when the pointer rests on it.
    const MenuPanel::Item* cloud = item(*panel, QStringLiteral("cloud"));
    EXPECT_EQ(cloud->toolTip, QStringLiteral("此功能尚未开放"));
    m_input.moveTo(
        panel->mapToGlobal(panel->rowRect(int(ids(*panel).indexOf(QStringLiteral("cloud")))).center()));
    EXPECT_TRUE(waitFor([] {
        return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("此功能尚未开放");
    })) << "the tip shows over the disabled row";
    m_input.moveTo(
        panel->mapToGlobal(panel->rowRect(int(ids(*panel).indexOf(QStringLiteral("copy")))).center()));
    EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); })) << "rows without a tip show none";

    // Right click again while it is open (on the pin, outside the card):
    // closed, not rebuilt.
    pumpEvents(450);
    m_input.click(global(*pin, QPointF(kMargin + 20, kMargin + 20)), 3);
    EXPECT_TRUE(waitFor([&] { return !panel->isVisible(); }));
    pumpEvents(300);
    EXPECT_FALSE(panel->isVisible());

    const QPointer<MenuPanel> guard(panel);
    pin.reset();
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); })) << "the menu dies with its pin";
}

TEST_F(PinMenuTest, LockedScaleAndTextStatesChangeTheRows)
{
    auto pin = makePin(quadrants(300, 200), QPoint(300, 300));
    pin->setLocked(true);
    pin->setScale(0.995, QPointF(kMargin, kMargin));
    pin->setPinOpacity(0.5);
    MenuPanel* panel = openMenu(*pin);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(item(*panel, QStringLiteral("lock"))->text, QStringLiteral("解除锁定"));
    for (const char* id : { "zoom50", "zoom100", "zoom200", "opacity20", "opacity50", "opacity100" })
        EXPECT_TRUE(item(*panel, QString::fromLatin1(id))->disabled) << id;
    EXPECT_TRUE(item(*panel, QStringLiteral("zoom100"))->checked) << "0.995 counts as 100 %";
    EXPECT_TRUE(item(*panel, QStringLiteral("opacity50"))->checked);
    // A disabled row ignores a click.
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("zoom200")));
    EXPECT_NEAR(pin->scale(), 0.995, 1e-9);
    if (!panel->isVisible())
        panel = openMenu(*pin);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("lock")));
    EXPECT_TRUE(waitFor([&] { return !pin->isLocked(); })) << "the lock row unlocks";

    pin->setScale(0.98, QPointF(kMargin, kMargin));
    pin->setOcrAvailable(true);
    panel = openMenu(*pin);
    ASSERT_NE(panel, nullptr);
    for (const char* id : { "zoom50", "zoom100", "zoom200" })
        EXPECT_FALSE(item(*panel, QString::fromLatin1(id))->checked) << id;
    ASSERT_NE(item(*panel, QStringLiteral("extract")), nullptr);
    EXPECT_EQ(item(*panel, QStringLiteral("extract"))->text, QStringLiteral("提取文字"));
    EXPECT_FALSE(item(*panel, QStringLiteral("extract"))->disabled);
    panel->dismiss();
    pumpEvents(100);

    pin->beginTextScan();
    panel = openMenu(*pin);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(item(*panel, QStringLiteral("extract"))->disabled) << "disabled while a scan runs";
    panel->dismiss();
    pumpEvents(100);

    kivrel::ocr::OcrResult result;
    result.ok = true;
    result.lines = { { QRect(10, 10, 120, 24), 0.9f, QStringLiteral("hello pin") } };
    pin->finishTextScan(result);
    panel = openMenu(*pin, QPointF(kMargin + 200, kMargin + 150));
    ASSERT_NE(panel, nullptr);
    QStringList textRows = ids(*panel).mid(4, 1);
    EXPECT_EQ(textRows, QStringList { QStringLiteral("extract") });
    EXPECT_EQ(item(*panel, QStringLiteral("extract"))->text, QStringLiteral("退出文字选择"));
    EXPECT_EQ(item(*panel, QStringLiteral("copySelectedText")), nullptr) << "nothing selected yet";
    panel->dismiss();
    pumpEvents(100);
    pin->selectAllText();
    panel = openMenu(*pin, QPointF(kMargin + 200, kMargin + 150));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ids(*panel).mid(4, 2),
        (QStringList { QStringLiteral("copySelectedText"), QStringLiteral("extract") }));
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("extract")));
    EXPECT_TRUE(waitFor([&] { return !pin->isTextMode(); })) << "the row leaves text mode";
}

TEST_F(PinMenuTest, RowsSendTheirRequestsAndApplyTheirSettings)
{
    auto pin = makePin(quadrants(300, 200), QPoint(300, 300));
    pin->setOcrAvailable(true);
    struct SignalCase {
        const char* id;
        std::function<int()> count;
    };
    QSignalSpy close(pin.get(), &PinWindow::closeRequested);
    QSignalSpy edit(pin.get(), &PinWindow::editRequested);
    QSignalSpy copy(pin.get(), &PinWindow::copyRequested);
    QSignalSpy cloud(pin.get(), &PinWindow::cloudRequested);
    QSignalSpy extract(pin.get(), &PinWindow::extractTextRequested);
    QSignalSpy save(pin.get(), &PinWindow::saveRequested);
    const SignalCase cases[] = {
        { "close", [&] { return int(close.count()); } },
        { "edit", [&] { return int(edit.count()); } },
        { "copy", [&] { return int(copy.count()); } },
        { "extract", [&] { return int(extract.count()); } },
        { "save", [&] { return int(save.count()); } },
    };
    for (const SignalCase& c : cases) {
        MenuPanel* panel = openMenu(*pin);
        ASSERT_NE(panel, nullptr) << c.id;
        ASSERT_TRUE(clickRow(*panel, QString::fromLatin1(c.id)));
        EXPECT_TRUE(waitFor([&] { return c.count() == 1; })) << c.id;
        EXPECT_FALSE(panel->isVisible()) << c.id;
        pumpEvents(200);
    }
    EXPECT_EQ(edit.first().first().value<QImage>(), pin->image());
    EXPECT_EQ(extract.first().first().value<QImage>(), pin->image());

    // The disabled upload row sends nothing and leaves the menu open.
    MenuPanel* menu = openMenu(*pin);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(clickRow(*menu, QStringLiteral("cloud")));
    pumpEvents(200);
    EXPECT_EQ(cloud.count(), 0);
    EXPECT_TRUE(menu->isVisible());
    menu->dismiss();
    pumpEvents(200);

    // Zoom rows keep the centre of the drawn image where it was.
    const QPointF centreBefore = QPointF(pin->imageGlobalRect().center());
    MenuPanel* panel = openMenu(*pin);
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("zoom200")));
    ASSERT_TRUE(waitFor([&] { return pin->scale() == 2.0; }));
    pumpEvents(100);
    EXPECT_NEAR(QPointF(pin->imageGlobalRect().center()).x(), centreBefore.x(), 1.5);
    EXPECT_NEAR(QPointF(pin->imageGlobalRect().center()).y(), centreBefore.y(), 1.5);
    pumpEvents(200);
    panel = openMenu(*pin);
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("zoom50")));
    EXPECT_TRUE(waitFor([&] { return pin->scale() == 0.5; }));
    pumpEvents(200);

    struct ToggleCase {
        const char* id;
        std::function<bool()> value;
        bool after;
    };
    const ToggleCase toggles[] = {
        { "opacity20", [&] { return pin->pinOpacity() == 0.2; }, true },
        { "shadow", [&] { return pin->shadowEnabled(); }, false },
        { "rounded", [&] { return pin->roundedCorners(); }, true },
        { "border", [&] { return pin->borderEnabled(); }, false },
        { "opacity100", [&] { return pin->pinOpacity() == 1.0; }, true },
        { "lock", [&] { return pin->isLocked(); }, true },
    };
    for (const ToggleCase& c : toggles) {
        panel = openMenu(*pin);
        ASSERT_NE(panel, nullptr) << c.id;
        ASSERT_TRUE(clickRow(*panel, QString::fromLatin1(c.id)));
        EXPECT_TRUE(waitFor([&] { return c.value() == c.after; })) << c.id;
        pumpEvents(200);
    }

    QSignalSpy through(pin.get(), &PinWindow::clickThroughChanged);
    panel = openMenu(*pin);
    ASSERT_TRUE(clickRow(*panel, QStringLiteral("clickThrough")));
    EXPECT_TRUE(waitFor([&] { return pin->isClickThrough(); }));
    ASSERT_EQ(through.count(), 1);
    EXPECT_TRUE(through.first().first().toBool());
}
