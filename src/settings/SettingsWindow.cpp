#include "settings/SettingsWindow.h"

#include "capture/overlay/ToolbarLayoutEditor.h"
#include "config/SettingsStore.h"
#include "platform/Permissions.h"
#include "settings/HotkeyEdit.h"
#include "settings/SettingsCard.h"
#include "settings/SidebarButton.h"
#include "ui/AppEnding.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"
#include "ui/WindowBorder.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"
#include "ui/WindowDragBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kivrel::ui {

SettingsWindow::SettingsWindow(SettingsStore* store, platform::IAutoStart* autoStart, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_autoStart(autoStart)
    , m_theme(Theme::fromMode(store->config().theme))
{
    setObjectName(QStringLiteral("settingsWindow"));
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(tr("Kivrel 设置"));
    // Frameless like the editors: the chrome adds the window buttons and
    // resize edges, the drag bar moves the window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setContentsMargins(0, 0, 0, 0);
    m_chrome = new WindowChrome(this, m_theme, 44, true);
    resize(920, 660);
    setMinimumSize(760, 500);
    build();
    applyTheme();
    m_themeTurn.setSingleShot(true);
    m_themeTurn.setInterval(0);
    connect(&m_themeTurn, &QTimer::timeout, this, &SettingsWindow::applyTheme);
    connect(m_store, &SettingsStore::changed, this, &SettingsWindow::onStoreChanged);
}

SettingsWindow::~SettingsWindow()
{
    // Grabs dropped for a recorder come back even when the window goes
    // while it records.
    for (HotkeyEdit* edit : std::as_const(m_hotkeyEdits)) {
        if (edit->isRecording()) {
            Q_EMIT hotkeyRecordingChanged(false);
            break;
        }
    }
}

void SettingsWindow::build()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(4, 6, 0, 6);
    root->setSpacing(0);
    m_dragBar = new WindowDragBar(this);
    m_dragBar->setGeometry(0, 0, width(), 44);
    root->addWidget(buildSidebar());

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    for (int i = 0; i < kPageCount; ++i) {
        auto* holder = new QWidget(m_pages);
        auto* box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        m_pageHolders[i] = holder;
        m_pages->addWidget(holder);
    }
    root->addWidget(m_pages, 1);
    for (int i = 0; i < m_sidebarButtons.size(); ++i)
        connect(m_sidebarButtons[i], &QAbstractButton::clicked, this, [this, i] { showPage(i); });
    m_sidebarButtons.first()->setChecked(true);
    ensurePage(0);
    m_dragBar->raise();
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

QWidget* SettingsWindow::buildPage(int index)
{
    // In the sidebar's order.
    using Builder = QWidget* (SettingsWindow::*)();
    static constexpr Builder builders[kPageCount]
        = { &SettingsWindow::buildGeneral, &SettingsWindow::buildCapture, &SettingsWindow::buildSave,
              &SettingsWindow::buildPin, &SettingsWindow::buildRecording, &SettingsWindow::buildSteps,
              &SettingsWindow::buildHotkeys, &SettingsWindow::buildAccount, &SettingsWindow::buildAbout };
    return (this->*builders[index])();
}

void SettingsWindow::ensurePage(int index)
{
    if (index < 0 || index >= kPageCount || m_pageBuilt[index])
        return;
    m_pageBuilt[index] = true;
    QWidget* holder = m_pageHolders[index];
    // Styled before the page goes in, so its widgets are polished once.
    restylePart(holder);
    QWidget* page = buildPage(index);
    page->setParent(holder);
    holder->layout()->addWidget(page);
    if (holder->isVisible())
        page->show();
    // The holder's sheet styles the new page; its controls that draw
    // themselves took the theme when they were made. Show what is stored.
    if (index == SidebarButton::Hotkeys) {
        for (const HotkeyRow& row : std::as_const(m_hotkeyRows))
            row.status->setText(m_hotkeyStatuses.value(row.id));
    }
    if (index == SidebarButton::About)
        applyUpdater();
    reload();
}

bool SettingsWindow::isPageBuilt(int index) const
{
    return index >= 0 && index < kPageCount && m_pageBuilt[index];
}

bool SettingsWindow::allPagesBuilt() const
{
    return std::all_of(m_pageBuilt.begin(), m_pageBuilt.end(), [](bool built) { return built; });
}

void SettingsWindow::buildNextPage()
{
    m_idleBuildQueued = false;
    const auto next = std::find(m_pageBuilt.begin(), m_pageBuilt.end(), false);
    if (next == m_pageBuilt.end())
        return;
    ensurePage(static_cast<int>(next - m_pageBuilt.begin()));
    if (!allPagesBuilt()) {
        m_idleBuildQueued = true;
        QTimer::singleShot(0, this, &SettingsWindow::buildNextPage);
    }
}

QWidget* SettingsWindow::buildSidebar()
{
    m_sidebar = new QWidget(this);
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    m_sidebar->setAttribute(Qt::WA_StyledBackground);
    m_sidebar->setFixedWidth(204);
    auto* box = new QVBoxLayout(m_sidebar);
    box->setContentsMargins(12, 14, 12, 14);
    box->setSpacing(3);

    auto* header = new QPushButton(m_sidebar);
    header->setObjectName(QStringLiteral("profileHeader"));
    header->setCursor(Qt::PointingHandCursor);
    header->setFocusPolicy(Qt::NoFocus);
    header->setFlat(true);
    header->setFixedHeight(64);
    auto* headerBox = new QHBoxLayout(header);
    headerBox->setContentsMargins(kHeaderMarginPx, 6, kHeaderMarginPx, 6);
    headerBox->setSpacing(kHeaderSpacingPx);
    // A smaller picture than the account page's leaves the two lines room
    // for the longer translations; what still does not fit is elided, the
    // whole text in the tool tip.
    auto* avatar = new QLabel(header);
    avatar->setObjectName(QStringLiteral("headerAvatar"));
    avatar->setFixedSize(kHeaderAvatarPx, kHeaderAvatarPx);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerBox->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new QLabel(QStringLiteral("Kivrel"), header);
    name->setObjectName(QStringLiteral("headerName"));
    auto* sub = new QLabel(tr("未登录"), header);
    sub->setObjectName(QStringLiteral("headerSub"));
    for (QLabel* label : { name, sub })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addStretch();
    texts->addWidget(name);
    texts->addWidget(sub);
    texts->addStretch();
    headerBox->addLayout(texts, 1);
    box->addWidget(header);
    box->addSpacing(14);
    connect(header, &QPushButton::clicked, this, [this] { showPage(SidebarButton::Account); });
    refreshProfileHeader();

    const char* const labels[kPageCount] = { QT_TR_NOOP("通用"), QT_TR_NOOP("截图"), QT_TR_NOOP("保存"),
        QT_TR_NOOP("贴图"), QT_TR_NOOP("录屏"), QT_TR_NOOP("指南"), QT_TR_NOOP("快捷键"), QT_TR_NOOP("账号"),
        QT_TR_NOOP("关于") };
    for (int i = 0; i < kPageCount; ++i) {
        auto* button = new SidebarButton(static_cast<SidebarButton::Page>(i), tr(labels[i]), m_sidebar);
        button->setObjectName(QStringLiteral("sidebarButton%1").arg(i));
        m_sidebarButtons.append(button);
        box->addWidget(button);
    }
    box->addStretch();
    return m_sidebar;
}

ToggleSwitch* SettingsWindow::makeSwitch(const QString& objectName)
{
    auto* toggle = new ToggleSwitch(this);
    toggle->setObjectName(objectName);
    toggle->setTheme(m_theme);
    m_switches.append(toggle);
    return toggle;
}

SettingsComboBox* SettingsWindow::makeCombo(const QString& objectName)
{
    auto* combo = new SettingsComboBox(this);
    combo->setObjectName(objectName);
    combo->setMinimumWidth(150);
    combo->setTheme(m_theme);
    m_combos.append(combo);
    return combo;
}

HotkeyEdit* SettingsWindow::makeHotkeyEdit(const QString& objectName)
{
    auto* edit = new HotkeyEdit(this);
    edit->setObjectName(objectName);
    m_hotkeyEdits.append(edit);
    connect(edit, &HotkeyEdit::recordingChanged, this, &SettingsWindow::hotkeyRecordingChanged);
    return edit;
}

ToggleSwitch* SettingsWindow::fieldSwitch(const QString& objectName, bool SettingsConfig::*field)
{
    ToggleSwitch* toggle = makeSwitch(objectName);
    m_fieldSwitches.append({ toggle, field });
    connect(toggle, &QAbstractButton::toggled, this,
        [this, field](bool on) { edit([&](SettingsConfig& c) { c.*field = on; }); });
    return toggle;
}

QLabel* SettingsWindow::sectionLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("sectionTitle"));
    return label;
}

QWidget* SettingsWindow::wrapPage(const QString& title, const QList<QWidget*>& widgets)
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(24, 18, 20, 0);
    box->setSpacing(0);
    auto* titleLabel = new QLabel(title, page);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    box->addWidget(titleLabel);
    box->addSpacing(14);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setObjectName(QStringLiteral("pageViewport"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("pageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 24);
    column->setSpacing(0);
    const QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous) {
            const auto section = QStringLiteral("sectionTitle");
            column->addSpacing(widget->objectName() == section ? 20
                    : previous->objectName() == section        ? 8
                                                               : 12);
        }
        column->addWidget(widget);
        previous = widget;
    }
    column->addStretch();
    scroll->setWidget(content);
    box->addWidget(scroll, 1);
    return page;
}

void SettingsWindow::edit(const std::function<void(SettingsConfig&)>& change)
{
    if (m_syncing)
        return;
    SettingsConfig config = m_store->config();
    change(config);
    m_syncing = true;
    m_store->update(config);
    m_syncing = false;
    // The store may have normalised the value: show what it keeps.
    if (m_store->config() != config)
        reload();
}

void SettingsWindow::onStoreChanged()
{
    if (!m_syncing)
        reload();
    // A new theme is applied in an event-loop turn of its own: the change
    // that brought it restyles every other window too, and one turn doing
    // all of it would hold the screen that much longer.
    if (m_followsStoredTheme && m_store->config().theme != m_appliedThemeMode)
        m_themeTurn.start();
}

void SettingsWindow::selectData(SettingsComboBox* combo, const QVariant& value)
{
    const int index = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void SettingsWindow::reload()
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const SettingsConfig& c = m_store->config();
    // Pages not built yet read the configuration when they are; the first
    // one is built with the window.
    if (m_autoStartSwitch) {
        m_autoStartSwitch->setChecked(m_autoStart ? m_autoStart->isEnabled() : c.autoStart);
        selectData(m_themeCombo, c.theme);
        selectData(m_languageCombo, c.language);
        m_wheelCombo->setCurrentIndex(c.wheelZoomReversed ? 1 : 0);
    }
    for (const auto& [toggle, field] : std::as_const(m_fieldSwitches))
        toggle->setChecked(c.*field);
    for (const auto& show : std::as_const(m_fieldCombos))
        show(c);
    if (m_stepKeyEdit)
        m_stepKeyEdit->setCombo(c.stepKeyTrigger.enabled ? c.stepKeyTrigger.combo : KeyCombo {});
    if (m_opacitySlider && !m_opacitySlider->isSliderDown()) {
        m_opacitySlider->setValue(static_cast<int>(std::lround(c.pinInitialOpacity * 100.0)));
        m_opacityLabel->setText(QStringLiteral("%1%").arg(m_opacitySlider->value()));
    }
    for (const HotkeyRow& row : std::as_const(m_hotkeyRows)) {
        const HotkeyConfig& hotkey = c.*row.field;
        row.edit->setCombo(hotkey.enabled ? hotkey.combo : KeyCombo {});
    }
    if (m_pageBuilt[SidebarButton::Hotkeys]) {
        const HotkeyConfig* builtin[6] = { &c.builtin.selectFullScreen, &c.builtin.copySelection,
            &c.builtin.saveScreenshot, &c.builtin.pin, &c.builtin.prevHistory, &c.builtin.nextHistory };
        for (int k = 0; k < 6; ++k) {
            m_builtinEdits[k]->setCombo(builtin[k]->combo);
            m_builtinSwitches[k]->setChecked(builtin[k]->enabled);
        }
    }
    if (m_pageBuilt[SidebarButton::Capture])
        reloadCapture(c);
    if (m_pageBuilt[SidebarButton::Save]) {
        m_savePathEdit->setText(c.savePath);
        m_directSaveSwitch->setChecked(c.saveToSpecifiedPath);
        m_filenameEdit->setText(c.filenameFormat);
        fitSaveFields();
        selectData(m_imageFormatCombo, c.imageFormat);
        selectData(m_clipboardCombo, c.clipboardFormat);
        updateFilenamePreview();
    }
    m_syncing = wasSyncing;
}

void SettingsWindow::applyTheme()
{
    m_appliedThemeMode = m_store->config().theme;
    const Theme theme = Theme::fromMode(m_appliedThemeMode);
    // The application may have handed the window this theme already.
    if (m_sheet.isEmpty() || theme.dark != m_theme.dark)
        setTheme(theme);
}

void SettingsWindow::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_chrome->setTheme(m_theme);
    const auto rgb = [&](int i) { return m_theme.colorAt(i)->name(QColor::HexRgb); };
    const auto argb = [&](int i) { return m_theme.colorAt(i)->name(QColor::HexArgb); };
    const QString sheet
        = QStringLiteral(
              "QWidget#settingsWindow { background: %1; }"
              "QWidget#sidebar { background: %2; border-radius: 14px; }"
              "QLabel#sectionTitle { color: %3; font-size: 14px; font-weight: 700; background: transparent; }"
              "QPushButton#profileHeader { background: transparent; border: none; border-radius: 10px; "
              "padding: 0; text-align: left; min-height: 64px; max-height: 64px; }"
              "QPushButton#profileHeader:hover { background: %6; }"
              "QLabel#headerName { color: %3; font-size: 15px; font-weight: 600; background: transparent; }"
              "QLabel#headerSub { color: %8; font-size: 12px; background: transparent; }"
              "QLabel#pageTitle { color: %8; font-size: 15px; font-weight: 600; background: transparent; }"
              "QScrollArea#pageScroll, QWidget#pageViewport, QWidget#pageContent, QStackedWidget#pages "
              "{ background: transparent; }"
              "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
              "QScrollBar::handle:vertical { background: rgba(128,128,128,110); border-radius: 3px; "
              "min-height: 30px; margin: 2px 2px; }"
              "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
              "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"
              "QLineEdit { color: %3; background: %9; border: 1px solid %10; border-radius: 7px; "
              "padding: 4px 8px; min-height: 22px; }"
              "QPushButton { color: %3; background: %4; border: none; border-radius: 7px; padding: 4px 14px; "
              "min-height: 22px; }"
              "QPushButton:hover { background: %6; }"
              "QPushButton:disabled { color: %8; }"
              "QSlider::groove:horizontal { height: 4px; background: %5; border-radius: 2px; }"
              "QSlider::sub-page:horizontal { background: %7; border-radius: 2px; }"
              "QSlider::handle:horizontal { background: white; border: 1px solid %5; width: 16px; height: "
              "16px; "
              "margin: -7px 0; border-radius: 8px; }")
              .arg(rgb(35), rgb(36), rgb(2), argb(41), argb(44), argb(4), rgb(6), argb(3), argb(42))
              .arg(argb(43))
        + QStringLiteral(
            "QPushButton[role=\"primary\"] { color: white; background: %1; font-weight: 600; "
            "padding: 4px 16px; }"
            "QPushButton[role=\"primary\"]:hover { background: %2; }"
            "QPushButton[role=\"primary\"]:disabled { color: rgba(255,255,255,0.85); "
            "background: rgba(0,125,255,0.45); }"
            "QLabel#acctTitle { color: %3; font-size: 15px; font-weight: 700; background: transparent; }"
            "QLabel#accountName { color: %3; background: transparent; }"
            "QLabel#acctSub { color: %4; font-size: 12px; background: transparent; }")
              .arg(rgb(6), m_theme.colorAt(6)->lighter(112).name(QColor::HexRgb), rgb(2), argb(3))
        + QStringLiteral(
            "QLabel[role=\"hint\"] { color: %1; font-size: 12px; background: transparent; }"
            "QLabel#opacityValue { color: %1; font-size: 13px; background: transparent; }"
            "QLabel[role=\"error\"] { color: #E03E3E; font-size: 12px; background: transparent; }"
            "QPushButton[role=\"link\"], QPushButton[role=\"link\"]:hover { color: #007DFF; "
            "background: transparent; border: none; font-size: 13px; padding: 4px 0; }"
            "QPushButton[role=\"ghost\"] { background: transparent; border: 1px solid %2; }"
            "QPushButton[role=\"ghostDanger\"] { color: #E03E3E; background: transparent; "
            "border: 1px solid rgba(224,62,62,0.45); }"
            "QPushButton[role=\"ghost\"]:hover, QPushButton[role=\"ghostDanger\"]:hover { background: %3; }"
            "QLabel#cloudStatus { border-radius: 9px; padding: 1px 8px; font-size: 11px; font-weight: 600; }"
            "QLabel#cloudStatus[tone=\"ok\"] { color: #1E9E57; background: rgba(30,158,87,0.14); }"
            "QLabel#cloudStatus[tone=\"warn\"] { color: #C77800; background: rgba(230,140,0,0.16); }"
            "QLabel#cloudStatus[tone=\"off\"] { color: %1; background: rgba(128,128,128,0.16); }")
              .arg(rgb(3), argb(44), argb(4))
        + SettingsCard::styleRules(m_theme);
    // One sheet for every part of the window: every card, label and page,
    // built now or later, is styled from it; nothing carries a sheet of its
    // own. A sheet set on the window would restyle every widget of every
    // page at once; the pages not on show take it when next shown.
    m_sheet = sheet;
    restylePart(m_sidebar);
    restylePart(m_pages->currentWidget());
    update();
    for (SettingsComboBox* combo : std::as_const(m_combos))
        combo->setTheme(m_theme);
    for (SidebarButton* button : std::as_const(m_sidebarButtons))
        button->setTheme(m_theme);
    for (ToggleSwitch* toggle : std::as_const(m_switches))
        toggle->setTheme(m_theme);
    if (m_toolbarEditor)
        m_toolbarEditor->setTheme(m_theme);
    refreshProfileHeader();
}

void SettingsWindow::restylePart(QWidget* part)
{
    if (part && part->styleSheet() != m_sheet)
        part->setStyleSheet(m_sheet);
}

int SettingsWindow::currentPage() const
{
    return m_pages->currentIndex();
}

void SettingsWindow::showPage(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    ensurePage(index);
    restylePart(m_pageHolders[index]);
    m_pages->setCurrentIndex(index);
    m_sidebarButtons[index]->setChecked(true);
}

HotkeyEdit* SettingsWindow::hotkeyEdit(const QString& id)
{
    ensurePage(SidebarButton::Hotkeys);
    for (const HotkeyRow& row : m_hotkeyRows) {
        if (row.id == id)
            return row.edit;
    }
    return nullptr;
}

void SettingsWindow::setHotkeyStatus(const QHash<QString, QString>& statuses)
{
    m_hotkeyStatuses = statuses;
    for (const HotkeyRow& row : std::as_const(m_hotkeyRows))
        row.status->setText(statuses.value(row.id));
}

QString SettingsWindow::hotkeyStatus(const QString& id) const
{
    for (const HotkeyRow& row : m_hotkeyRows) {
        if (row.id == id)
            return row.status->text();
    }
    return m_hotkeyStatuses.value(id);
}

void SettingsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_dragBar) {
        m_dragBar->setGeometry(0, 0, width(), 44);
        m_dragBar->raise();
        if (m_chrome->buttons)
            m_chrome->buttons->raise();
    }
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    for (HotkeyEdit* edit : std::as_const(m_hotkeyEdits))
        edit->setRecording(false);
    // When the application ends, the window goes with it.
    if (ui::applicationEnding()) {
        QWidget::closeEvent(event);
        return;
    }
    // Otherwise closing only hides the window. An accepted close would also destroy
    // its native window, and showing it again would make a new one: its
    // properties (the icon at every size among them) sent again, a new
    // backing store, and a window the window manager has never seen.
    event->ignore();
    hide();
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    // The owner sets the feedback hook after making the window.
    if (m_feedbackButton)
        m_feedbackButton->setEnabled(bool(feedbackHook));
    if (!event->spontaneous()) {
        // Shown again after a close: every stored change reached the window
        // while it was hidden (it follows the store), so only what lives
        // outside the settings is read again: the autostart entry, the time
        // in the next file name and the permissions. The permissions are
        // asked of the session bus, a round trip each: they are read again
        // once the first frame is out, so the window does not wait for them.
        if (m_shownBefore) {
            if (m_autoStartSwitch) {
                const bool wasSyncing = std::exchange(m_syncing, true);
                m_autoStartSwitch->setChecked(
                    m_autoStart ? m_autoStart->isEnabled() : m_store->config().autoStart);
                m_syncing = wasSyncing;
            }
            updateFilenamePreview();
            m_refreshAfterFrame = true;
            // Hidden while it had the focus, the window can still be the
            // application's focus window (only a destroyed native window
            // stops being it): the focus it gets now then changes nothing
            // and its widgets would not be active. The owner activates it.
            if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
                QApplication::setActiveWindow(this);
        }
        m_shownBefore = true;
        if (m_permissionPoll)
            m_permissionPoll->start();
        if (m_previewClock)
            m_previewClock->start();
    }
    QWidget::showEvent(event);
}

void SettingsWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && m_permissionPoll)
        m_permissionPoll->stop();
    if (!event->spontaneous() && m_previewClock)
        m_previewClock->stop();
    QWidget::hideEvent(event);
}

void SettingsWindow::paintEvent(QPaintEvent* event)
{
    // The window carries no sheet (its parts do): it fills its background
    // itself, in the colour its sheet rule names.
    QPainter(this).fillRect(event->rect(), *m_theme.colorAt(35));
    QWidget::paintEvent(event);
    if (m_refreshAfterFrame) {
        m_refreshAfterFrame = false;
        QTimer::singleShot(0, this, [this] {
            refreshPermissions();
            refreshElementAccess();
        });
    }
    // The other pages are built once the first frame is out, one an idle
    // slice, so switching to them later is instant.
    if (!m_idleBuildQueued && !allPagesBuilt()) {
        m_idleBuildQueued = true;
        QTimer::singleShot(0, this, &SettingsWindow::buildNextPage);
    }
}

} // namespace kivrel::ui
