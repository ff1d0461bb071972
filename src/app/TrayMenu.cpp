#include "app/TrayMenu.h"

#include "config/SettingsConfig.h"
#include "ui/GlyphIcons.h"
#include "ui/IconCache.h"
#include "ui/ToolIcons.h"

#include <QAction>
#include <QApplication>
#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kivrel {

namespace {

constexpr int kIconSize = 18;

// Entry names: object name of the action and the icon drawn for it.
struct EntrySpec {
    const char* objectName;
    const char* icon; // empty: none
};

constexpr std::array<EntrySpec, TrayMenu::EntryCount> kEntries { {
    { "trayCapture", "capture" },
    { "trayLongCapture", "long" },
    { "trayOcr", "ocr" },
    { "trayRecord", "record" },
    { "trayStepGuide", "ed_steps" },
    { "trayStepScope", "" },
    { "trayPinClipboard", "ed_pin" },
    { "trayClosePins", "ed_close" },
    { "trayPinClickThrough", "ed_pick" },
    { "trayHistory", "ed_history" },
    { "trayEdit", "ed_edit" },
    { "trayOpenRecording", "ed_video" },
    { "trayRecentGuides", "ed_folder" },
    { "traySettings", "gear" },
    { "trayAccount", "ed_check" },
    { "trayUserGuide", "ed_link" },
    { "trayFeedback", "ed_link" },
    { "trayCheckUpdates", "ed_reset" },
    { "trayQuit", "" },
} };

bool isDroppedCharacter(char32_t c)
{
    if (c == 0xFFFD) // what a broken encoding turned into
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // bidirectional overrides and isolates among them
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
        return true;
    default:
        return false;
    }
}

} // namespace

QString withoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QString menuRowText(const QString& text, int maxChars)
{
    QList<char32_t> kept;
    const QList<uint> points = text.toUcs4();
    kept.reserve(std::min<qsizetype>(points.size(), qsizetype(maxChars) * 4 + 8));
    bool space = false;
    for (const uint point : points) {
        const auto c = char32_t(point);
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Separator_Line
            || QChar::category(c) == QChar::Separator_Paragraph) {
            space = !kept.isEmpty();
            continue;
        }
        if (isDroppedCharacter(c))
            continue;
        if (space)
            kept.append(U' ');
        space = false;
        kept.append(c);
        if (kept.size() > maxChars)
            break; // enough to know it is cut
    }
    if (maxChars > 0 && kept.size() > maxChars) {
        kept.resize(maxChars - 1);
        while (!kept.isEmpty() && kept.last() == U' ')
            kept.removeLast();
        kept.append(U'\u2026');
    }
    return QString::fromUcs4(kept.constData(), kept.size());
}

bool paletteIsDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

namespace {

// An entry icon drawn in the ink that reads on what it is painted on: the
// palette of the widget it is painted into, else the application's. So an
// icon made once follows every change of theme.
class InkIconEngine final : public QIconEngine {
public:
    explicit InkIconEngine(std::function<QIcon(const QColor&)> draw)
        : m_draw(std::move(draw))
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const auto* widget = dynamic_cast<const QWidget*>(painter->device());
        const bool dark
            = widget ? widget->palette().color(QPalette::Window).lightness() < 128 : paletteIsDark();
        inked(dark).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return inked(paletteIsDark()).pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return inked(paletteIsDark()).actualSize(size, mode, state);
    }

    QIconEngine* clone() const override { return new InkIconEngine(m_draw); }
    QString key() const override { return QStringLiteral("kivrel-ink"); }

private:
    const QIcon& inked(bool dark)
    {
        QIcon& icon = dark ? m_onDark : m_onLight;
        if (icon.isNull())
            icon = m_draw(dark ? QColor(0xEC, 0xEC, 0xEC) : QColor(0x2B, 0x2B, 0x2B));
        return icon;
    }

    std::function<QIcon(const QColor&)> m_draw;
    QIcon m_onLight;
    QIcon m_onDark;
};

// Glyphs and tool icons come from the icon cache: the rows are made anew
// whenever their texts change (after every recording), and icons painted
// afresh each time left their pixmaps in the pixmap cache under keys no
// later paint asks for.
QIcon entryIconIn(const QString& name, const QColor& colour)
{
    if (name == QLatin1String("ocr"))
        return ui::cachedIcon(ui::IconRef { QString(), ToolType::Ocr }, colour, kIconSize);
    if (name == QLatin1String("record"))
        return ui::cachedIcon(ui::IconRef { QString(), ToolType::Record }, colour, kIconSize);
    if (name == QLatin1String("long"))
        return ui::cachedIcon(ui::IconRef { QString(), ToolType::LongScreenshot }, colour, kIconSize);
    if (name == QLatin1String("gear")) {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        const int side = int(std::floor(kIconSize * ratio + 0.5));
        QPixmap pixmap(side, side);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::paintGearIcon(painter, QRectF(0, 0, kIconSize, kIconSize), colour);
        painter.end();
        return QIcon(pixmap);
    }
    return ui::cachedIcon(ui::IconRef { name }, colour, kIconSize);
}

} // namespace

QIcon trayEntryIcon(const QString& name)
{
    return QIcon(new InkIconEngine([name](const QColor& colour) { return entryIconIn(name, colour); }));
}

QList<platform::PopupMenuItem> popupItemsOf(QMenu* menu)
{
    QList<platform::PopupMenuItem> rows;
    if (!menu)
        return rows;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            if (!rows.isEmpty() && !rows.last().separator) {
                platform::PopupMenuItem separator;
                separator.separator = true;
                rows.append(separator);
            }
            continue;
        }
        platform::PopupMenuItem row;
        row.title = withoutMnemonics(action->text());
        row.icon = action->icon();
        row.enabled = action->isEnabled();
        row.checked = action->isCheckable() && action->isChecked();
        // The desktop's own spelling ("Ctrl+Shift+A") reads as it stands.
        row.shortcut = action->shortcut().toString(QKeySequence::NativeText);
        if (QMenu* submenu = action->menu()) {
            row.submenu = [guard = QPointer<QMenu>(submenu)]() -> QList<platform::PopupMenuItem> {
                if (!guard)
                    return {};
                Q_EMIT guard->aboutToShow();
                return popupItemsOf(guard);
            };
        } else {
            row.trigger = [guard = QPointer<QAction>(action)] {
                if (guard)
                    guard->activate(QAction::Trigger);
            };
        }
        rows.append(row);
    }
    while (!rows.isEmpty() && rows.last().separator)
        rows.removeLast();
    return rows;
}

TrayMenu::TrayMenu(bool withUpdateCheck)
    : m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    const auto add = [this](Entry entry) {
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(QLatin1String(kEntries[entry].objectName));
        m_actions[entry] = action;
    };
    const auto addSubmenu = [this](Entry entry) {
        auto* submenu = new QMenu(m_menu.get());
        submenu->setObjectName(QLatin1String(kEntries[entry].objectName));
        m_actions[entry] = m_menu->addMenu(submenu);
        return submenu;
    };
    add(Capture);
    add(LongCapture);
    add(Ocr);
    add(Record);
    add(StepGuide);
    m_scopeMenu = addSubmenu(StepScope);
    m_menu->addSeparator();
    add(PinClipboard);
    add(ClosePins);
    add(PinClickThrough);
    m_menu->addSeparator();
    add(History);
    add(Edit);
    add(OpenRecording);
    m_recentMenu = addSubmenu(RecentGuides);
    m_menu->addSeparator();
    add(Settings);
    add(Account);
    add(UserGuide);
    add(Feedback);
    if (withUpdateCheck)
        add(CheckUpdates);
    m_menu->addSeparator();
    add(Quit);
    for (int entry = 0; entry < EntryCount; ++entry) {
        if (m_actions[entry])
            m_actions[entry]->setEnabled(isBuilt(Entry(entry)));
    }
}

TrayMenu::~TrayMenu() = default;

bool TrayMenu::isBuilt(Entry entry)
{
    switch (entry) {
    case Account:
    case Feedback:
        return false;
    default:
        return true;
    }
}

void TrayMenu::refresh(const SettingsConfig& config, const State& state)
{
    const auto set = [this](Entry entry, const QString& text) {
        QAction* action = m_actions[entry];
        if (!action)
            return;
        action->setText(text);
        if (*kEntries[entry].icon)
            action->setIcon(trayEntryIcon(QLatin1String(kEntries[entry].icon)));
    };
    const auto setWithHotkey = [&](Entry entry, const QString& text, const HotkeyConfig& hotkey) {
        set(entry, text);
        QAction* action = m_actions[entry];
        action->setShortcut(
            hotkey.enabled && !hotkey.combo.isEmpty() ? hotkey.combo.toQKeySequence() : QKeySequence());
        action->setShortcutVisibleInContextMenu(true);
    };

    setWithHotkey(Capture, QObject::tr("截图"), config.captureHotkey);
    setWithHotkey(LongCapture, QObject::tr("长截图"), config.longCaptureHotkey);
    setWithHotkey(Ocr, QObject::tr("文字识别"), config.ocrHotkey);
    setWithHotkey(
        Record, state.recording ? QObject::tr("停止录屏") : QObject::tr("录屏"), config.recordHotkey);
    setWithHotkey(StepGuide,
        state.guideRecording ? QObject::tr("停止录制指南（%1 步）").arg(state.guideSteps)
                             : QObject::tr("录制指南"),
        config.stepRecordHotkey);
    set(StepScope, QObject::tr("指南录制范围"));
    m_scopeMenu->setTitle(m_actions[StepScope]->text());
    m_actions[StepScope]->setVisible(!state.guideRecording);
    setWithHotkey(PinClipboard, QObject::tr("贴图剪贴板"), config.pinClipboardHotkey);
    set(ClosePins, QObject::tr("关闭所有贴图"));
    m_actions[ClosePins]->setEnabled(state.pins > 0);
    set(PinClickThrough, QObject::tr("取消贴图点击穿透"));
    m_actions[PinClickThrough]->setEnabled(state.pins > 0 && state.pinClickingThrough);
    setWithHotkey(History, QObject::tr("截图历史…"), config.historyHotkey);
    setWithHotkey(Edit, QObject::tr("图片编辑…"), config.editHotkey);
    set(OpenRecording, QObject::tr("打开录像…"));
    set(RecentGuides, QObject::tr("最近的指南"));
    m_recentMenu->setTitle(m_actions[RecentGuides]->text());
    set(Settings, QObject::tr("设置…"));
    set(Account, QObject::tr("账号…"));
    set(UserGuide, QObject::tr("使用指南…"));
    set(Feedback, QObject::tr("发送反馈…"));
    set(CheckUpdates, QObject::tr("检查更新…"));
    set(Quit, QObject::tr("退出 Kivrel"));
}

} // namespace kivrel
