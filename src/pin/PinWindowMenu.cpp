// The pin's right-click menu: every action of a pin in one themed panel,
// rebuilt on each opening so that its ticks and disabled rows match the pin.
#include "pin/PinWindow.h"

#include "ui/MenuPanel.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>

#include <cmath>

namespace kivrel::ui {

namespace {

QString nativeKeys(const char* portable)
{
    return QKeySequence(QString::fromLatin1(portable)).toString(QKeySequence::NativeText);
}

QString nativeKey(Qt::Key key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

MenuPanel::Item row(const QString& id, const QString& icon, const QString& text, const QString& shortcut,
    std::function<void()> action)
{
    MenuPanel::Item item;
    item.id = id;
    item.icon.name = icon;
    item.text = text;
    item.shortcut = shortcut;
    item.action = std::move(action);
    return item;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

} // namespace

MenuPanel* PinWindow::menuPanel() const
{
    return m_menu.data();
}

void PinWindow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!m_menu) {
        m_menu = new MenuPanel(theme);
        connect(this, &QObject::destroyed, m_menu.data(), &QObject::deleteLater);
    }
    // A right press outside the open menu closes it as a popup and never
    // arrives here; from the keyboard, the menu key closes it.
    if (m_menu->isVisible()) {
        m_menu->dismiss();
        return;
    }
    m_menu->setTheme(theme);
    m_menu->update();

    const QPointF centre = imageCentre();
    QList<MenuPanel::Item> items;
    items << row(
        QStringLiteral("close"), {}, tr("关闭"), nativeKeys("Ctrl+W"), [this] { Q_EMIT closeRequested(); });
    MenuPanel::Item edit = row(QStringLiteral("edit"), QStringLiteral("ed_edit"), tr("打开标注工具…"),
        nativeKeys("Ctrl+E"), [this] { Q_EMIT editRequested(m_image); });
    edit.separatorBefore = true;
    items << edit;
    items << row(QStringLiteral("copy"), QStringLiteral("ed_copy"), tr("复制图片"), nativeKeys("Ctrl+C"),
        [this] { Q_EMIT copyRequested(m_image); });
    // Sharing from a pin is not available yet: the row stays in place,
    // disabled, with the words the capture tool bar's upload button uses.
    MenuPanel::Item cloud = row(QStringLiteral("cloud"), QStringLiteral("ed_cloud"), tr("上传到云"),
        nativeKeys("Ctrl+U"), [this] { Q_EMIT cloudRequested(m_image); });
    cloud.disabled = true;
    cloud.toolTip = QCoreApplication::translate("kivrel::ui::CaptureOverlay", "此功能尚未开放");
    items << cloud;
    if (!m_textMode && m_ocrAvailable) {
        MenuPanel::Item extract = row(QStringLiteral("extract"), QStringLiteral("ed_text"), tr("提取文字"),
            {}, [this] { Q_EMIT extractTextRequested(m_image); });
        extract.disabled = m_scanning;
        items << extract;
    }
    if (m_textMode && m_textSelection.hasSelection())
        items << row(QStringLiteral("copySelectedText"), QStringLiteral("ed_copy"), tr("复制所选文字"), {},
            [this] { copyText(); });
    if (m_textMode)
        items << row(QStringLiteral("extract"), QStringLiteral("ed_close"), tr("退出文字选择"), {},
            [this] { exitTextMode(); });
    items << row(QStringLiteral("save"), QStringLiteral("ed_save"), tr("另存为…"), nativeKeys("Ctrl+S"),
        [this] { Q_EMIT saveRequested(m_image); });
    MenuPanel::Item lock = row(QStringLiteral("lock"), QStringLiteral("ed_pin"),
        m_locked ? tr("解除锁定") : tr("锁定"), nativeKeys("Ctrl+L"), [this] { toggleLock(); });
    lock.separatorBefore = true;
    items << lock;

    struct Preset {
        const char* id;
        const char* text;
        double value;
        QString shortcut;
    };
    const Preset zooms[] = { { "zoom50", "50%", 0.5, {} }, { "zoom100", "100%", 1.0, nativeKeys("Ctrl+0") },
        { "zoom200", "200%", 2.0, {} } };
    bool first = true;
    for (const Preset& preset : zooms) {
        const double value = preset.value;
        MenuPanel::Item item = row(QString::fromLatin1(preset.id), {}, QString::fromLatin1(preset.text),
            preset.shortcut, [this, value, centre] { setScale(value, centre); });
        item.checked = near(m_scale, value);
        item.disabled = m_locked;
        if (first) {
            item.separatorBefore = true;
            item.section = tr("缩放");
            first = false;
        }
        items << item;
    }
    const Preset opacities[] = { { "opacity20", "20%", 0.2, nativeKey(Qt::Key_2) },
        { "opacity50", "50%", 0.5, nativeKey(Qt::Key_5) },
        { "opacity100", "100%", 1.0, nativeKey(Qt::Key_0) } };
    first = true;
    for (const Preset& preset : opacities) {
        const double value = preset.value;
        MenuPanel::Item item = row(QString::fromLatin1(preset.id), {}, QString::fromLatin1(preset.text),
            preset.shortcut, [this, value] { setPinOpacity(value); });
        item.checked = near(m_opacity, value);
        item.disabled = m_locked;
        if (first) {
            item.separatorBefore = true;
            item.section = tr("不透明度");
            first = false;
        }
        items << item;
    }
    MenuPanel::Item shadow
        = row(QStringLiteral("shadow"), {}, tr("阴影"), {}, [this] { setShadowEnabled(!m_shadowEnabled); });
    shadow.checked = m_shadowEnabled;
    shadow.separatorBefore = true;
    items << shadow;
    MenuPanel::Item rounded = row(
        QStringLiteral("rounded"), {}, tr("圆角"), {}, [this] { setRoundedCorners(!m_roundedCorners); });
    rounded.checked = m_roundedCorners;
    items << rounded;
    MenuPanel::Item border
        = row(QStringLiteral("border"), {}, tr("边框"), {}, [this] { setBorderEnabled(!m_borderEnabled); });
    border.checked = m_borderEnabled;
    items << border;
    MenuPanel::Item through = row(QStringLiteral("clickThrough"), {}, tr("点击穿透"), {},
        [this] { applyClickThrough(!m_clickThrough); });
    through.checked = m_clickThrough;
    items << through;

    m_menu->setItems(items);
    if (!items.isEmpty())
        m_menu->showAtGlobal(event->globalPos(), false);
}

} // namespace kivrel::ui
