// The editor window's construction: widget tree, sections, side panel shown
// or hidden, the height of the bottom area, theming, the aspect chips, the
// export menu and the keys that play and seek.
#include "video/window/VideoEditWindow.h"

#include "config/AppInfo.h"
#include "edit/BackgroundGenerator.h"
#include "platform/AudioPlayer.h"
#include "ui/ActionButton.h"
#include "ui/BusyCard.h"
#include "ui/FrameSource.h"
#include "ui/MenuPanel.h"
#include "ui/PanelResizeHandle.h"
#include "ui/RailIconButton.h"
#include "ui/SegmentedControl.h"
#include "ui/ShellBar.h"
#include "ui/ShellHeadBar.h"
#include "ui/ShellPanel.h"
#include "ui/StudioShell.h"
#include "ui/WindowChrome.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

const QString kBottomHeightKey = QStringLiteral("video/bottomHeight");

struct RailEntry {
    VideoEditWindow::Section section;
    const char* text;
    const char* icon;
};

constexpr RailEntry kRail[] = {
    { VideoEditWindow::Background, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "背景"),
        "ed_background" },
    { VideoEditWindow::Zoom, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "缩放"), "ed_zoom" },
    { VideoEditWindow::Cursor, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "光标"), "ed_cursor" },
    { VideoEditWindow::Keys, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "按键"), "ed_keyboard" },
    { VideoEditWindow::Camera, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "摄像头"), "ed_camera" },
    { VideoEditWindow::Audio, QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "声音"), "ed_speaker" },
};

QString withShortcut(const QString& text, const QKeySequence& keys)
{
    return text + QStringLiteral("  ") + keys.toString(QKeySequence::NativeText);
}

} // namespace

VideoEditWindow::VideoEditWindow(const SettingsConfig& config, QWidget* parent)
    : QWidget(parent)
    , m_settingsConfig(config)
{
    static const bool swept = [] {
        sweepScratchLeftovers();
        return true;
    }();
    Q_UNUSED(swept)
    setWindowTitle(tr("视频编辑"));
    setContentsMargins(0, 0, 0, 0);
    // The window manager decorates this window; the chrome only draws the
    // border.
    m_chrome = new WindowChrome(this, m_theme, 52, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(1280, 800);
    setMinimumSize(900, 600);
    m_theme = Theme::fromMode(m_settingsConfig.theme);
    loadPrefs();
    // The generated backgrounds get ready on a thread of their own meanwhile.
    edit::prepareBackgrounds();
    buildUi();
    restyle();
}

VideoEditWindow::~VideoEditWindow()
{
    // A running export stops at its next progress step; its result finds
    // no window and is dropped.
    cancelExport();
    delete m_exportCard.data();
    saveState(false);
    delete m_frameSource;
    m_frameSource = nullptr;
    delete m_cameraSource;
    m_cameraSource = nullptr;
    m_audioPlayer.reset();
    m_extractDir.reset();
}

QWidget* VideoEditWindow::topBar() const
{
    return m_topBar;
}

void VideoEditWindow::applyConfig(const SettingsConfig& config)
{
    m_settingsConfig = config;
    setTheme(Theme::fromMode(config.theme));
}

void VideoEditWindow::setTheme(const Theme& theme)
{
    m_theme = theme;
    // The pages are built again in the new theme, the one on show now and
    // the others as they are next shown. All but the background's (rebuilt
    // in place) leave the window first: restyling it works the new style
    // sheet out for every widget in it, and two thirds of them are on pages
    // about to go.
    for (int s = Background; s <= Audio; ++s) {
        if (Section(s) != Background)
            blankPage(Section(s));
    }
    restyle();
    rebuildPanel(m_section);
    if (m_section != Background && !m_pagesInOldTheme.contains(Background))
        m_pagesInOldTheme.append(Background);
}

void VideoEditWindow::buildUi()
{
    setObjectName(QStringLiteral("studioWindow"));
    setAttribute(Qt::WA_StyledBackground);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setColumnStretch(2, 1);
    m_grid->setRowStretch(1, 1);

    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);

    buildTopBar();

    m_sideHeader = new ShellHeadBar(this);
    m_sideHeader->setFixedHeight(52);
    m_sideHeader->bottomLine = true;
    m_sideHeader->lineInset = 14;
    auto* headerLayout = new QHBoxLayout(m_sideHeader);
    headerLayout->setContentsMargins(16, 0, 10, 0);
    headerLayout->setSpacing(6);
    m_sideTitleLabel = new QLabel(tr("视频编辑"), m_sideHeader);
    m_sideTitleLabel->setProperty("role", QStringLiteral("title"));
    headerLayout->addWidget(m_sideTitleLabel);
    auto* collapse = new ActionButton(tr("收起侧边栏"), IconRef { QStringLiteral("ed_sidebar") },
        ActionButton::Ghost, m_theme, m_sideHeader);
    collapse->iconOnly = true;
    collapse->setFocusPolicy(Qt::NoFocus);
    collapse->setObjectName(QStringLiteral("videoSideCollapse"));
    collapse->updateGeometry();
    connect(collapse, &QToolButton::clicked, this, [this] { setPanelVisible(false); });
    headerLayout->addWidget(collapse);
    headerLayout->addStretch(1);

    buildRail();

    m_sidePanel = new ShellPanel(this);
    m_sidePanel->edge = ShellPanel::Left;
    m_sidePanel->setFixedWidth(320);
    auto* sideLayout = new QVBoxLayout(m_sidePanel);
    sideLayout->setContentsMargins(1, 0, 0, 0);
    m_panelStack = new QStackedWidget(m_sidePanel);
    m_panelStack->setObjectName(QStringLiteral("sidePanel"));
    sideLayout->addWidget(m_panelStack);
    // The pages of the sections, indexed by section value.
    for (int i = 0; i < 6; ++i) {
        QWidget* page = buildSectionPage(Section(i));
        m_panelStack->addWidget(page);
        m_pages.append(page);
    }

    m_canvas = new VideoCanvas(centre);
    m_canvas->bind(&m_effects, &m_scene);
    centreLayout->addWidget(m_canvas, 1);
    buildBottomPanel();
    centreLayout->addWidget(m_bottomPanel);

    m_bottomHandle = new PanelResizeHandle(this, 2);
    m_bottomHandle->setObjectName(QStringLiteral("bottomResizeHandle"));
    m_bottomHandle->colour = m_theme.accent;
    m_bottomHandle->onDrag = [this](int globalY) {
        const int bottom = m_bottomPanel->mapToGlobal(QPoint(0, m_bottomPanel->height())).y();
        applyBottomHeight(bottom - globalY);
    };
    m_bottomHandle->onDragEnd = [this] { appSettings().setValue(kBottomHeightKey, m_bottomHeight); };
    placeBottomHandle();

    connectInput();

    m_grid->addWidget(m_sideHeader, 0, 0, 1, 2);
    m_grid->addWidget(m_topBar, 0, 2);
    m_grid->addWidget(m_rail, 1, 0);
    m_grid->addWidget(m_sidePanel, 1, 1);
    m_grid->addWidget(centre, 1, 2);
    applyChromeLayout();
    setSection(Background);
}

void VideoEditWindow::buildTopBar()
{
    m_topBar = new ShellBar(this);
    m_topBar->setFixedHeight(52);
    m_topLayout = new QHBoxLayout(m_topBar);
    m_topLayout->setContentsMargins(16, 0, 14, 0);
    m_topLayout->setSpacing(8);
    m_titleLabel = new QLabel(tr("视频编辑"), m_topBar);
    m_titleLabel->setProperty("role", QStringLiteral("title"));
    m_titleLabel->hide();
    m_topLayout->addWidget(m_titleLabel);
    m_expandButton = new ActionButton(tr("展开侧边栏"), IconRef { QStringLiteral("ed_sidebarOff") },
        ActionButton::Ghost, m_theme, m_topBar);
    m_expandButton->iconOnly = true;
    m_expandButton->setFocusPolicy(Qt::NoFocus);
    m_expandButton->setObjectName(QStringLiteral("videoPanelToggle"));
    m_expandButton->updateGeometry();
    connect(m_expandButton, &QToolButton::clicked, this, [this] { setPanelVisible(true); });
    m_topLayout->addWidget(m_expandButton);
    m_hintLabel = new QLabel(m_topBar);
    m_hintLabel->setProperty("role", QStringLiteral("hint"));
    m_hintLabel->setObjectName(QStringLiteral("videoHint"));
    m_topLayout->addWidget(m_hintLabel);
    m_topLayout->addStretch(1);

    m_aspectKeys = { QStringLiteral("auto"), QStringLiteral("16:9"), QStringLiteral("9:16"),
        QStringLiteral("1:1"), QStringLiteral("4:3") };
    m_aspectChips = new SegmentedControl(m_theme, m_topBar);
    m_aspectChips->setObjectName(QStringLiteral("videoAspect"));
    m_aspectChips->setFixedWidth(300);
    m_aspectChips->setFocusPolicy(Qt::NoFocus);
    QList<SegmentedControl::Segment> chips;
    chips.append({ tr("原始"), {}, tr("跟随视频的比例") });
    for (int i = 1; i < m_aspectKeys.size(); ++i)
        chips.append({ m_aspectKeys.at(i), {}, {} });
    m_aspectChips->setSegments(chips, int(m_aspectKeys.indexOf(m_effects.bg.aspectRatio)));
    m_aspectChips->onChanged = [this](int index) { chooseAspect(index); };
    m_topLayout->addWidget(m_aspectChips);
    m_topLayout->addSpacing(6);

    m_exportButton = new ActionButton(
        tr("导出"), IconRef { QStringLiteral("ed_export") }, ActionButton::Primary, m_theme, m_topBar);
    m_exportButton->setObjectName(QStringLiteral("videoExport"));
    m_exportButton->dropDown = true;
    m_exportButton->setFocusPolicy(Qt::NoFocus);
    m_exportButton->updateGeometry();
    m_topLayout->addWidget(m_exportButton);
    m_exportMenu = new MenuPanel(m_theme, this);
    MenuPanel::Item mp4;
    mp4.id = QStringLiteral("exportMp4");
    mp4.icon = IconRef { QStringLiteral("ed_video") };
    mp4.text = tr("导出为 MP4 视频…");
    MenuPanel::Item gif;
    gif.id = QStringLiteral("exportGif");
    gif.icon = IconRef { QStringLiteral("ed_gif") };
    gif.text = tr("导出为 GIF 动图…");
    MenuPanel::Item share;
    share.id = QStringLiteral("exportShare");
    share.icon = IconRef { QStringLiteral("ed_cloud") };
    share.text = tr("导出并生成分享链接…");
    MenuPanel::Item kivrel;
    kivrel.id = QStringLiteral("exportKivrel");
    kivrel.icon = IconRef { QStringLiteral("ed_save") };
    kivrel.text = tr("保存为 .kivrel 工程…");
    kivrel.separatorBefore = true;
    kivrel.action = [this] { saveKivrel(); };
    mp4.action = [this] { startExport(false); };
    gif.action = [this] { startExport(true); };
    share.action = [this] { startShareExport(); };
    m_exportMenu->setItems({ mp4, gif, share, kivrel });
    connect(m_exportButton, &QToolButton::clicked, this, [this] {
        if (m_exportMenu)
            m_exportMenu->toggleAt(m_exportButton, 1);
    });
}

void VideoEditWindow::buildRail()
{
    m_rail = new ShellPanel(this);
    m_rail->edge = ShellPanel::Right;
    m_rail->setObjectName(QStringLiteral("rail"));
    m_rail->setFixedWidth(56);
    auto* layout = new QVBoxLayout(m_rail);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(2);
    for (const RailEntry& entry : kRail) {
        auto* button = new RailIconButton(
            tr(entry.text), IconRef { QString::fromLatin1(entry.icon) }, m_theme, m_rail);
        button->setProperty("section", int(entry.section));
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(QStringLiteral("videoRail%1").arg(int(entry.section)));
        const Section section = entry.section;
        connect(button, &QToolButton::clicked, this, [this, section] {
            m_panelVisible = true;
            applyChromeLayout();
            setSection(section);
        });
        layout->addWidget(button, 0, Qt::AlignHCenter);
        m_railButtons.append(button);
    }
    layout->addStretch(1);
}

void VideoEditWindow::buildBottomPanel()
{
    m_bottomPanel = new ShellPanel(this);
    m_bottomPanel->edge = ShellPanel::Top;
    m_bottomPanel->setObjectName(QStringLiteral("videoBottom"));
    auto* layout = new QVBoxLayout(m_bottomPanel);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(0);

    auto* transport = new QWidget(m_bottomPanel);
    transport->setObjectName(QStringLiteral("transport"));
    transport->setFixedHeight(56);
    auto* bar = new QHBoxLayout(transport);
    bar->setContentsMargins(14, 8, 14, 0);
    bar->setSpacing(4);
    auto group = [transport](int spacing) {
        auto* box = new QWidget(transport);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(spacing);
        return std::make_pair(box, row);
    };
    auto button = [this](QWidget* parent, const QString& text, const QString& tooltip, const char* icon,
                      const char* name) {
        auto* made = new ActionButton(
            text, IconRef { QString::fromLatin1(icon) }, ActionButton::Ghost, m_theme, parent);
        made->iconOnly = true;
        // Space and the arrows belong to the window's playback keys.
        made->setFocusPolicy(Qt::NoFocus);
        made->setToolTip(tooltip);
        made->setObjectName(QString::fromLatin1(name));
        made->updateGeometry();
        return made;
    };
    auto [left, leftRow] = group(2);
    m_undoButton = button(left, tr("撤销"), withShortcut(tr("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z)),
        "ed_undo", "videoUndo");
    m_redoButton = button(left, tr("重做"),
        withShortcut(tr("重做"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)), "ed_redo", "videoRedo");
    m_splitButton = button(left, tr("分割"), withShortcut(tr("分割"), QKeySequence(Qt::CTRL | Qt::Key_B)),
        "ed_split", "videoSplit");
    m_trashButton = button(left, tr("删除片段"),
        withShortcut(tr("删除片段"), QKeySequence(Qt::Key_Backspace)), "ed_trash", "videoTrash");
    leftRow->addWidget(m_undoButton);
    leftRow->addWidget(m_redoButton);
    leftRow->addSpacing(8);
    leftRow->addWidget(m_splitButton);
    leftRow->addWidget(m_trashButton);
    leftRow->addStretch(1);

    auto [middle, middleRow] = group(10);
    m_playButton = new ActionButton(
        tr("播放"), IconRef { QStringLiteral("ed_play") }, ActionButton::Primary, m_theme, middle);
    m_playButton->iconOnly = true;
    m_playButton->round = true;
    m_playButton->setFixedSize(40, 40);
    m_playButton->setFocusPolicy(Qt::NoFocus);
    m_playButton->setObjectName(QStringLiteral("videoPlay"));
    m_playButton->setToolTip(withShortcut(tr("播放 / 暂停"), QKeySequence(Qt::Key_Space)));
    m_timeLabel = new QLabel(QStringLiteral("0:00.0 / 0:00.0"), middle);
    m_timeLabel->setObjectName(QStringLiteral("videoTime"));
    m_timeLabel->setProperty("role", QStringLiteral("body"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    m_timeLabel->setFont(fixed);
    m_timeLabel->setMinimumWidth(104);
    middleRow->addWidget(m_playButton);
    middleRow->addWidget(m_timeLabel);

    auto [right, rightRow] = group(2);
    m_loopButton = button(right, tr("循环播放"), tr("循环播放"), "ed_loop", "videoLoop");
    m_speakerButton = button(right, tr("系统声音"), tr("系统声音"), "ed_speaker", "videoSpeaker");
    m_micButton = button(right, tr("麦克风"), tr("麦克风"), "ed_mic", "videoMic");
    for (ActionButton* toggle : { m_loopButton, m_speakerButton, m_micButton })
        toggle->setCheckable(true);
    m_zoomOutButton = button(right, tr("缩小时间轴"), tr("缩小时间轴"), "ed_minus", "videoZoomOut");
    m_zoomInButton = button(right, tr("放大时间轴"), tr("放大时间轴"), "ed_plus", "videoZoomIn");
    rightRow->addStretch(1);
    rightRow->addWidget(m_loopButton);
    rightRow->addWidget(m_speakerButton);
    rightRow->addWidget(m_micButton);
    rightRow->addSpacing(8);
    rightRow->addWidget(m_zoomOutButton);
    rightRow->addWidget(m_zoomInButton);

    bar->addWidget(left, 1);
    bar->addWidget(middle, 0);
    bar->addWidget(right, 1);
    layout->addWidget(transport);

    m_timeline = new VideoTimeline(m_bottomPanel);
    m_timeline->setFocusPolicy(Qt::NoFocus);
    m_timeline->setZoomSegments(laneZoomSegments());
    layout->addWidget(m_timeline);
    layout->addStretch(1);

    bool ok = false;
    const int stored = appSettings().value(kBottomHeightKey, kBaseBottomHeight).toInt(&ok);
    m_bottomHeight = std::clamp(ok ? stored : kBaseBottomHeight, kBaseBottomHeight, kMaxBottomHeight);
    m_bottomPanel->setFixedHeight(m_bottomHeight);
    m_bottomPanel->installEventFilter(this);
}

void VideoEditWindow::connectInput()
{
    connect(m_playButton, &QToolButton::clicked, this, [this] { togglePlay(); });
    connect(m_loopButton, &QToolButton::clicked, this, [this] {
        m_loop = !m_loop;
        refreshTransport();
    });
    connect(m_speakerButton, &QToolButton::clicked, this,
        [this] { setAudioEnabled(!m_effects.sysAudio.on, m_effects.micAudio.on); });
    connect(m_micButton, &QToolButton::clicked, this,
        [this] { setAudioEnabled(m_effects.sysAudio.on, !m_effects.micAudio.on); });
    connect(m_zoomOutButton, &QToolButton::clicked, this,
        [this] { m_timeline->setViewZoom(m_timeline->viewZoom() / 1.5); });
    connect(m_zoomInButton, &QToolButton::clicked, this,
        [this] { m_timeline->setViewZoom(m_timeline->viewZoom() * 1.5); });
    connect(m_timeline, &VideoTimeline::seeked, this, [this](double srcMs) { seekTo(srcMs); });
    connectEditInput();
}

void VideoEditWindow::setSection(Section s)
{
    m_section = s;
    if (m_pagesInOldTheme.contains(s))
        rebuildPanel(s);
    m_panelStack->setCurrentIndex(int(s));
    for (RailIconButton* button : std::as_const(m_railButtons))
        button->setChecked(button->property("section").toInt() == int(s));
    if (s != Zoom && m_selectedSegment >= 0) {
        m_selectedSegment = -1;
        m_timeline->setSelectedSegment(-1);
        m_canvas->setEditingSegment(-1);
        rebuildPanel(Zoom);
    }
    m_canvas->setDragTarget(s == Camera ? VideoCanvas::Camera
            : s == Keys                 ? VideoCanvas::Keys
                                        : VideoCanvas::None);
}

void VideoEditWindow::setPanelVisible(bool visible)
{
    m_panelVisible = visible;
    applyChromeLayout();
}

void VideoEditWindow::applyChromeLayout()
{
    if (!m_grid || !m_sideHeader)
        return;
    m_sideHeader->setVisible(m_panelVisible);
    m_sidePanel->setVisible(m_panelVisible);
    m_titleLabel->setVisible(!m_panelVisible);
    m_expandButton->setVisible(!m_panelVisible);
    const int wantedSpan = m_panelVisible ? 1 : 3;
    const int wantedColumn = m_panelVisible ? 2 : 0;
    const int index = m_grid->indexOf(m_topBar);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    if (index >= 0)
        m_grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (index < 0 || column != wantedColumn || columnSpan != wantedSpan) {
        m_grid->removeWidget(m_topBar);
        m_grid->addWidget(m_topBar, 0, wantedColumn, 1, wantedSpan);
    }
    // The window manager draws the window buttons, so the bar's content
    // starts at the same spot with the panel shown or hidden.
    QMargins margins = m_topLayout->contentsMargins();
    margins.setLeft(16);
    margins.setRight(14);
    m_topLayout->setContentsMargins(margins);
}

int VideoEditWindow::minBottomHeight() const
{
    if (!m_timeline)
        return kBaseBottomHeight;
    return kBaseBottomHeight + VideoTimeline::kLaneStep * int(m_timeline->trackLanes().size());
}

void VideoEditWindow::setBottomHeight(int h)
{
    applyBottomHeight(h);
}

void VideoEditWindow::applyBottomHeight(int wanted)
{
    const int limit = height() < 852 ? height() - 292 : kMaxBottomHeight;
    const int needed = minBottomHeight();
    const int next = needed > wanted ? needed : std::min(std::max(limit, needed), wanted);
    if (next == m_bottomHeight)
        return;
    m_bottomHeight = next;
    m_bottomPanel->setFixedHeight(next);
    placeBottomHandle();
}

void VideoEditWindow::placeBottomHandle()
{
    if (!m_bottomHandle || !m_bottomPanel)
        return;
    const bool shown = m_bottomPanel->isVisibleTo(this);
    m_bottomHandle->setVisible(shown);
    if (!shown)
        return;
    const QPoint top = m_bottomPanel->mapTo(this, QPoint(0, 0));
    m_bottomHandle->setGeometry(top.x(), top.y() - 4, m_bottomPanel->width(), 8);
    m_bottomHandle->raise();
}

bool VideoEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bottomPanel && m_bottomHandle) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            QTimer::singleShot(0, this, [this] { placeBottomHandle(); });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VideoEditWindow::restyle()
{
    m_chrome->setTheme(m_theme);
    if (m_exportMenu)
        m_exportMenu->setTheme(m_theme);
    m_canvas->setTheme(m_theme);
    m_timeline->setTheme(m_theme);
    styleStudioShell({ this, m_topBar, m_sideHeader, { m_rail, m_sidePanel } }, m_theme);
    m_bottomPanel->fill = m_theme.dark ? m_theme.sunkenSurface : m_theme.surface;
    m_bottomPanel->line = m_theme.surfaceBorder;
    m_bottomPanel->update();
    m_bottomHandle->colour = m_theme.accent;
    m_bottomHandle->update();
    refreshTransport();
    update();
}

void VideoEditWindow::selectAspectChip()
{
    if (!m_aspectChips)
        return;
    const int index = int(m_aspectKeys.indexOf(m_effects.bg.aspectRatio));
    // Directly: neither animated nor reported back.
    m_aspectChips->setSegments(m_aspectChips->segments, index);
}

void VideoEditWindow::chooseAspect(int index)
{
    if (index < 0 || index >= m_aspectKeys.size())
        return;
    m_effects.bg.aspectRatio = m_aspectKeys.at(index);
    if (m_effects.bg.type == edit::BackgroundType::Generated)
        m_generatedBackground = QImage();
    effectsChanged(false);
    persistPrefs();
}

void VideoEditWindow::closeEvent(QCloseEvent* event)
{
    cancelExport();
    stopSources();
    persistPrefs();
    saveState(true);
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

void VideoEditWindow::stopSources()
{
    if (m_frameSource)
        m_frameSource->pause();
    if (m_cameraSource)
        m_cameraSource->pause();
    if (m_audioPlayer)
        m_audioPlayer->pause();
    m_playing = false;
}

} // namespace kivrel::ui
