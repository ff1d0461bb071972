// The history window's viewer page: one record large, with its details.
#include "history/browser/HistoryWindow.h"

#include "config/AppInfo.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "net/ui/CloudErrorText.h"
#include "history/browser/HistoryTexts.h"
#include "history/browser/HistoryUploadsCard.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/TimelineRail.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ocr/PpOcrEngine.h"
#include "ui/FieldWidth.h"
#include "ui/ActionButton.h"
#include "ui/Clipboard.h"
#include "ui/FlowLayout.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

constexpr int kNoteMaxLength = 2000;

// Steps closer together than this are a run (a held arrow key repeats every
// 25 to 40 ms): the information panel waits until the run pauses this long.
constexpr int kPanelAfterStepsMs = 90;
// The full render of the record a run of steps reached starts once no step
// followed for this long.
constexpr int kRenderAfterStepsMs = 50;

QFrame* hairline(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("role", QStringLiteral("hairline"));
    line->setFixedSize(1, 18);
    return line;
}

// Lays out the widgets' contents at once, outermost first, rather than on
// the next turn of the event loop: the header row's leaving moves the page
// up, and a page moved after its first paint is painted twice.
void layOutNow(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        if (QLayout* layout = widget ? widget->layout() : nullptr)
            layout->activate();
    }
}

// The layouts the new texts asked for and the repaints the widgets just
// shown posted are taken now, so that the next paint draws the page once
// at its final geometry instead of twice.
void settlePage()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("section"));
    return label;
}

} // namespace

QWidget* HistoryWindow::buildViewer()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("historyViewer"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_viewerHeader = new FlatBar(page);
    m_viewerHeader->fill = contentColor();
    m_viewerHeader->setFixedHeight(52);
    auto* head = new QHBoxLayout(m_viewerHeader);
    head->setContentsMargins(18, 0, 16 + 138, 0);
    head->setSpacing(6);
    m_viewerExpandSidebar = headerButton(
        tr("显示侧栏"), QStringLiteral("ed_sidebar"), QStringLiteral("historyDetailExpandSidebar"), 34);
    m_viewerExpandSidebar->hide();
    head->addWidget(m_viewerExpandSidebar);
    auto* back = headerButton(
        tr("返回网格（Esc）"), QStringLiteral("ed_chevronLeft"), QStringLiteral("historyBack"), 30);
    head->addWidget(back);
    head->addSpacing(4);
    m_counter = new QLabel(m_viewerHeader);
    m_counter->setObjectName(QStringLiteral("historyCounter"));
    m_counter->setProperty("role", QStringLiteral("body"));
    head->addWidget(m_counter);
    head->addStretch(1);
    m_saveButton
        = headerButton(tr("下载（另存为…）"), QStringLiteral("ed_save"), QStringLiteral("historySave"), 30);
    m_editButton = headerButton(tr("编辑"), QStringLiteral("ed_edit"), QStringLiteral("historyEdit"), 30);
    auto* remove = headerButton(tr("删除"), QStringLiteral("ed_trash"), QStringLiteral("historyDelete"), 30);
    head->addWidget(m_saveButton);
    head->addWidget(m_editButton);
    head->addWidget(remove);
    head->addSpacing(4);
    head->addWidget(hairline(m_viewerHeader));
    head->addSpacing(4);
    auto* prev = headerButton(
        tr("上一张（←）"), QStringLiteral("ed_chevronLeft"), QStringLiteral("historyPrev"), 30);
    auto* next = headerButton(
        tr("下一张（→）"), QStringLiteral("ed_chevronRight"), QStringLiteral("historyNext"), 30);
    m_prevButton = prev;
    m_nextButton = next;
    head->addWidget(prev);
    head->addWidget(next);
    head->addSpacing(4);
    head->addWidget(hairline(m_viewerHeader));
    head->addSpacing(4);
    m_infoToggle = headerButton(tr("信息面板"),
        m_infoPanelVisible ? QStringLiteral("ed_sidebar") : QStringLiteral("ed_sidebarOff"),
        QStringLiteral("historyInfoToggle"), 30);
    head->addWidget(m_infoToggle);
    column->addWidget(m_viewerHeader);

    m_renderPool = new QThreadPool(this);
    m_renderPool->setMaxThreadCount(1);
    // Its thread keeps the buffers of file reading (see readImageFile).
    m_renderPool->setExpiryTimeout(-1);

    m_viewerSplit = new QSplitter(Qt::Horizontal, page);
    m_viewerSplit->setChildrenCollapsible(false);
    m_viewerSplit->setHandleWidth(5);
    column->addWidget(m_viewerSplit, 1);

    auto* left = new QWidget(m_viewerSplit);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(18, 4, 18, 18);
    m_zoom = new ZoomView(m_theme, left);
    m_zoom->setObjectName(QStringLiteral("historyPreview"));
    m_zoom->setMinimumSize(240, 180);
    m_zoom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_zoom->setShowPill(false);
    // The render waiting for the picture's first paint starts on the next
    // turn of the event loop, once the frame is on its way to the screen.
    m_zoom->onPainted = [this] {
        if (!m_pendingRender.key.isEmpty())
            QTimer::singleShot(0, this, [this, key = m_pendingRender.key] { startPendingRender(key); });
    };
    leftBox->addWidget(m_zoom, 1);
    m_media = new MediaPreview(m_theme, left);
    m_media->setObjectName(QStringLiteral("historyMedia"));
    m_media->setMinimumSize(240, 180);
    m_media->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_media->hide();
    leftBox->addWidget(m_media, 1);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 6, 0, 0);
    actions->setSpacing(8);
    m_zoomButton = new ActionButton(QStringLiteral("100%"), IconRef { QStringLiteral("ed_chevronDown") },
        ActionButton::Soft, m_theme, left);
    m_zoomButton->setObjectName(QStringLiteral("historyZoom"));
    m_zoomButton->setToolTip(tr("缩放"));
    m_zoomButton->setFixedSize(96, 34);
    m_zoom->onChanged
        = [this] { m_zoomButton->setText(QStringLiteral("%1%").arg(qRound(m_zoom->percent() * 100.0))); };
    actions->addWidget(m_zoomButton);
    actions->addStretch(1);
    m_dragPill = new DragPill(tr("拖拽"), m_theme, left);
    m_dragPill->setObjectName(QStringLiteral("historyDrag"));
    m_dragPill->setToolTip(tr("按住拖到其它应用或文件管理器里"));
    m_dragPill->onDragStart = [this] { dragViewedOut(); };
    actions->addWidget(m_dragPill);
    actions->addStretch(1);
    const auto actionButton = [&](const QString& text, const char* icon, const char* name) {
        auto* b = new ActionButton(
            text, IconRef { QString::fromLatin1(icon) }, ActionButton::Soft, m_theme, left);
        b->iconOnly = true;
        b->setToolTip(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(40, 34);
        actions->addWidget(b);
        return b;
    };
    m_pinButton = actionButton(tr("贴图"), "ed_pin", "historyPin");
    m_systemShareButton = actionButton(tr("分享…"), "ed_share", "historySystemShare");
    m_systemShareButton->hide();
    m_copyButton = actionButton(tr("复制图片"), "ed_copy", "historyCopy");
    m_cloudButton = actionButton(tr("上传到云并复制链接"), "ed_cloud", "historyShare");
    leftBox->addLayout(actions);

    m_infoPanel = new FlatPanel(m_viewerSplit);
    m_infoPanel->setObjectName(QStringLiteral("historyInfoPanel"));
    m_infoPanel->lineSide = 0;
    m_infoPanel->setMinimumWidth(220);
    m_infoPanel->setMaximumWidth(600);
    // The details scroll when a record has more of them than the panel
    // is high; the widgets below move into the scrolled page.
    auto* panelBox = new QVBoxLayout(m_infoPanel);
    panelBox->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(m_infoPanel);
    scroll->setObjectName(QStringLiteral("historyInfoScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#historyInfoScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* infoPage = new QWidget;
    infoPage->setObjectName(QStringLiteral("historyInfoPage"));
    infoPage->setAutoFillBackground(false);
    scroll->setWidget(infoPage);
    panelBox->addWidget(scroll);
    auto* info = new QVBoxLayout(infoPage);
    info->setContentsMargins(18, 11, 18, 16);
    info->setSpacing(10);
    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(10);
    m_appIcon = new QLabel(m_infoPanel);
    m_appIcon->setObjectName(QStringLiteral("historyAppIcon"));
    m_appIcon->setFixedSize(30, 30);
    m_appIcon->setScaledContents(true);
    m_appIcon->hide();
    headRow->addWidget(m_appIcon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = new ElidedLabel(m_infoPanel);
    m_title->setObjectName(QStringLiteral("historyTitle"));
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600;"));
    m_subtitle = new ElidedLabel(m_infoPanel);
    m_subtitle->setObjectName(QStringLiteral("historySubtitle"));
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 12px;"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    headRow->addLayout(titles, 1);
    m_favoriteButton
        = headerButton(tr("收藏"), QStringLiteral("ed_star"), QStringLiteral("historyFavorite"), 30);
    headRow->addWidget(m_favoriteButton, 0, Qt::AlignTop);
    info->addLayout(headRow);
    m_url = new ElidedLabel(m_infoPanel);
    m_url->setObjectName(QStringLiteral("historyUrl"));
    m_url->clickable = true;
    m_url->elideMode = Qt::ElideMiddle;
    m_url->setCursor(Qt::PointingHandCursor);
    m_url->hide();
    m_url->onClick = [this] {
        const QString url = viewedRecord().sourceUrl;
        if (isOpenableLink(url))
            QDesktopServices::openUrl(QUrl::fromUserInput(url.trimmed()));
    };
    info->addWidget(m_url);
    m_note = new QLineEdit(m_infoPanel);
    m_note->setObjectName(QStringLiteral("historyNote"));
    m_note->setPlaceholderText(tr("添加备注（可用于搜索）"));
    // The panel may be narrower than the hint in some languages.
    m_note->setToolTip(m_note->placeholderText());
    m_note->setFixedHeight(36);
    m_note->setMaxLength(kNoteMaxLength);
    info->addWidget(m_note);
    info->addSpacing(2);
    info->addWidget(sectionLabel(tr("标签"), m_infoPanel));
    m_tagChips = new QWidget(m_infoPanel);
    m_tagChips->setObjectName(QStringLiteral("historyTagChips"));
    auto* flow = new FlowLayout(m_tagChips, 6, 6);
    constexpr int kTagInputWidth = 132;
    constexpr int kWidestTagInput = 200;
    m_tagInput
        = new FittingLineEdit(kTagInputWidth, kWidestTagInput, FittingLineEdit::Fit::Placeholder, m_tagChips);
    m_tagInput->setObjectName(QStringLiteral("historyTagInput"));
    m_tagInput->setPlaceholderText(tr("＋ 添加标签"));
    m_tagInput->setFixedHeight(26);
    m_tagInput->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_tagInput->setMaxLength(64);
    flow->addWidget(m_tagInput);
    info->addWidget(m_tagChips);
    info->addSpacing(2);
    info->addWidget(sectionLabel(tr("基本信息"), m_infoPanel));
    m_infoCard = new InsetCard(m_infoPanel, m_theme);
    m_infoCard->setObjectName(QStringLiteral("historyInfoCard"));
    auto* cardBox = new QVBoxLayout(m_infoCard);
    cardBox->setContentsMargins(14, 10, 14, 10);
    cardBox->setSpacing(7);
    info->addWidget(m_infoCard);
    m_uploads = new HistoryUploadsCard(m_theme, this, m_infoPanel);
    info->addWidget(m_uploads);
    info->addSpacing(2);
    m_ocrBlock = new QWidget(m_infoPanel);
    auto* ocrBox = new QVBoxLayout(m_ocrBlock);
    ocrBox->setContentsMargins(0, 0, 0, 0);
    ocrBox->setSpacing(6);
    auto* ocrHead = new QHBoxLayout;
    ocrHead->addWidget(sectionLabel(tr("图中文字"), m_ocrBlock), 1);
    auto* copyText = new ActionButton(
        tr("复制文字"), IconRef { QStringLiteral("ed_copy") }, ActionButton::Ghost, m_theme, m_ocrBlock);
    copyText->iconOnly = true;
    copyText->setObjectName(QStringLiteral("historyCopyText"));
    copyText->setToolTip(tr("复制文字"));
    copyText->setFixedSize(30, 26);
    ocrHead->addWidget(copyText);
    ocrBox->addLayout(ocrHead);
    m_ocrText = new OcrTextEdit(m_ocrBlock);
    m_ocrText->setObjectName(QStringLiteral("historyOcrText"));
    m_ocrText->setReadOnly(true);
    m_ocrText->setMinimumHeight(120);
    m_ocrText->setPlaceholderText(tr("没有识别到文字"));
    m_ocrText->hint->setObjectName(QStringLiteral("historyOcrHint"));
    ocrBox->addWidget(m_ocrText, 1);
    const bool ocr = ocr::PpOcrEngine::isAvailable();
    info->addWidget(m_ocrBlock, 1);
    m_ocrBlock->setVisible(ocr);
    m_panelSpacer
        = new QSpacerItem(0, 0, QSizePolicy::Minimum, ocr ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    info->addSpacerItem(m_panelSpacer);
    m_infoPanel->setVisible(m_infoPanelVisible);

    connect(m_viewerSplit, &QSplitter::splitterMoved, this, [this] {
        if (m_infoPanelVisible) {
            const QList<int> sizes = m_viewerSplit->sizes();
            m_infoWidth = sizes.size() > 1 ? sizes.at(1) : 0;
            appSettings().setValue(QStringLiteral("history/infoWidth"), m_infoWidth);
        }
        m_zoom->update();
    });
    connect(m_infoToggle, &QToolButton::clicked, this, [this] {
        m_infoPanelVisible = !m_infoPanelVisible;
        m_infoPanel->setVisible(m_infoPanelVisible);
        m_infoToggle->icon
            = IconRef { m_infoPanelVisible ? QStringLiteral("ed_sidebar") : QStringLiteral("ed_sidebarOff") };
        m_infoToggle->update();
        appSettings().setValue(QStringLiteral("history/infoPanel"), m_infoPanelVisible);
        applyViewerSplit();
        QTimer::singleShot(0, this, [this] { m_zoom->update(); });
    });
    connect(m_viewerExpandSidebar, &QToolButton::clicked, this, [this] { setSidebarVisible(true); });
    connect(copyText, &QToolButton::clicked, this, [this] {
        const QString text = m_ocrText->toPlainText();
        if (!text.isEmpty())
            setClipboardText(text);
    });
    connect(back, &QToolButton::clicked, this, [this] { closeViewer(); });
    connect(prev, &QToolButton::clicked, this, [this] { stepViewer(-1); });
    m_viewerPanelTimer.setSingleShot(true);
    m_viewerPanelTimer.setInterval(kPanelAfterStepsMs);
    connect(&m_viewerPanelTimer, &QTimer::timeout, this, [this] {
        m_nextViewerPanelPart = 0;
        fillNextViewerPanelPart();
    });
    m_viewerPanelPartTimer.setSingleShot(true);
    m_viewerPanelPartTimer.setInterval(0);
    connect(&m_viewerPanelPartTimer, &QTimer::timeout, this, [this] { fillNextViewerPanelPart(); });
    m_runPauseTimer.setSingleShot(true);
    m_runPauseTimer.setInterval(kRenderAfterStepsMs);
    connect(&m_runPauseTimer, &QTimer::timeout, this, [this] { releaseHeldRender(); });
    connect(next, &QToolButton::clicked, this, [this] { stepViewer(1); });
    connect(m_uploads, &HistoryUploadsCard::settingsRequested, this, &HistoryWindow::uploadSettingsRequested);
    connect(m_uploads, &HistoryUploadsCard::revokeRequested, this, &HistoryWindow::uploadRevokeRequested);
    connect(m_uploads, &HistoryUploadsCard::deleteRequested, this, &HistoryWindow::uploadDeleteRequested);
    connect(m_uploads, &HistoryUploadsCard::forgetRequested, this, &HistoryWindow::uploadForgetRequested);
    connect(m_uploads, &HistoryUploadsCard::renameRequested, this, &HistoryWindow::uploadRenameRequested);
    connect(m_editButton, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(viewedRecord()); });
    connect(m_pinButton, &QToolButton::clicked, this, [this] { Q_EMIT pinRequested(viewedRecord()); });
    connect(m_copyButton, &QToolButton::clicked, this, [this] { Q_EMIT copyRequested(viewedRecord()); });
    connect(m_saveButton, &QToolButton::clicked, this, [this] {
        const HistoryRecord record = viewedRecord();
        if (record.id == 0)
            return;
        if (record.isMedia())
            saveMediaAs(record);
        else
            Q_EMIT saveRequested(record);
    });
    connect(m_cloudButton, &QToolButton::clicked, this, [this] {
        const HistoryRecord record = viewedRecord();
        if (record.id != 0)
            Q_EMIT shareRequested({ record });
    });
    connect(m_zoomButton, &QToolButton::clicked, this,
        [this] { m_zoom->showZoomMenu(m_zoomButton->mapToGlobal(QPoint(0, -6)), true); });
    connect(m_systemShareButton, &QToolButton::clicked, this, [this] {
        const QRect anchor(m_systemShareButton->mapTo(this, QPoint(0, 0)), m_systemShareButton->size());
        Q_EMIT systemShareRequested(viewedRecord(), anchor);
    });
    connect(m_favoriteButton, &QToolButton::clicked, this, [this] {
        if (m_viewedId != 0)
            toggleFavorite({ m_viewedId });
    });
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_viewedId != 0)
            deleteIds({ m_viewedId });
    });
    connect(m_tagInput, &QLineEdit::returnPressed, this, [this] {
        if (m_viewedId != 0)
            addTag({ m_viewedId }, m_tagInput->text());
        m_tagInput->clear();
    });
    connect(m_note, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field unchanged writes nothing.
        if (m_fillingViewer || m_viewedId == 0 || !m_note->isModified())
            return;
        const QString text = m_note->text();
        m_note->setModified(false);
        if (text == viewedRecord().note)
            return;
        mutate({ m_viewedId }, [text](HistoryRecord& r) { r.note = text; });
    });
    return page;
}

void HistoryWindow::prepareViewerPage(int step)
{
    QWidget* page = m_pages->widget(1);
    // Opening a record does the rest itself; a window hidden meanwhile
    // prepares the page when it is shown again.
    if (!isVisible()) {
        m_viewerPrepared = false;
        m_prepareScratch = QImage();
        return;
    }
    if (!page || m_pages->currentIndex() == 1) {
        m_prepareScratch = QImage();
        return;
    }
    // A window waiting for its turn in a theme switch has its updates off:
    // drawing the page now would make its styles in the theme being left
    // and paint a window the switch holds back. The step waits for the
    // window's turn.
    if (!updatesEnabled()) {
        constexpr int kHeldStepRetryMs = 50;
        QTimer::singleShot(kHeldStepRetryMs, this, [this, step] { prepareViewerPage(step); });
        return;
    }
    // Styles, fonts, glyphs, icons and the page's layout are made on first
    // use: the page filled with the first screenshot shown and drawn once
    // into a scratch picture makes them now rather than on the click that
    // opens the first record. Each step is its own turn of the event loop
    // and draws one band of one part, so no step holds the window up for
    // long.
    QWidget* left = m_zoom->parentWidget();
    const QList<QWidget*> parts { m_viewerHeader, left, m_infoPanel };
    const int partCount = int(parts.size());
    if (step < partCount) {
        parts.at(step)->ensurePolished();
    } else if (step == partCount) {
        page->ensurePolished();
        const auto& shown = m_model->records;
        const auto screenshot = std::find_if(shown.cbegin(), shown.cend(),
            [](const kivrel::HistoryRecord& record) { return !record.isMedia(); });
        if (screenshot != shown.cend()) {
            // New lines of the information card are polished and laid out
            // here too; an open fills every part again.
            fillViewerDetails(*screenshot);
            m_viewedPath.clear();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        }
        page->resize(m_pages->size());
        layOutNow({ page });
        settlePage();
    } else if (!prepareBand(parts, step - partCount - 1)) {
        m_prepareScratch = QImage();
        m_viewerPageReady = true;
        // The memory of the first full render, for a screenshot of the
        // newest one's size.
        const auto screenshot = std::find_if(m_records.cbegin(), m_records.cend(),
            [](const kivrel::HistoryRecord& record) { return !record.isMedia(); });
        if (screenshot != m_records.cend()) {
            readyRenderMemory(QSize(screenshot->sourceW, screenshot->sourceH),
                QFileInfo(CaptureHistory(m_dir).imagePath(*screenshot)).size());
        }
        return;
    }
    QTimer::singleShot(0, this, [this, step] { prepareViewerPage(step + 1); });
}

bool HistoryWindow::prepareBand(const QList<QWidget*>& parts, int band)
{
    // Bands of a few dozen lines: a whole part at once took 10 ms and more,
    // most of it first touching a scratch picture of its size.
    constexpr int kBandHeight = 64;
    int width = 0;
    for (QWidget* part : parts)
        width = std::max(width, part->width());
    const double ratio = devicePixelRatioF();
    for (QWidget* part : parts) {
        const int bands = (part->height() + kBandHeight - 1) / kBandHeight;
        if (band >= bands) {
            band -= bands;
            continue;
        }
        const QSize pixels = (QSizeF(width, kBandHeight) * ratio).toSize();
        if (m_prepareScratch.size() != pixels)
            m_prepareScratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (!m_prepareScratch.isNull()) {
            m_prepareScratch.setDevicePixelRatio(ratio);
            part->render(
                &m_prepareScratch, QPoint(), QRegion(0, band * kBandHeight, part->width(), kBandHeight));
        }
        return true;
    }
    return false;
}

void HistoryWindow::openViewer(qint64 id)
{
    m_rendersHeld = false;
    m_runPauseTimer.stop();
    m_viewedId = id;
    m_viewerImage = QImage();
    m_lastRenderedId = 0;
    m_grid->clearSelection();
    m_pages->setCurrentIndex(1);
    m_headerStack->hide();
    // The window laid out now, so that the full render is made for the size
    // the picture will have on screen and the first paint is the only one.
    layOutNow({ this, m_pages->parentWidget(), m_pages->currentWidget() });
    applyViewerSplit();
    QTimer::singleShot(0, this, [this] { applyViewerSplit(); });
    m_rail->hide();
    updateViewer();
    updateBatchBar();
    Q_EMIT cloudStatusWanted();
    settlePage();
}

namespace {

// A path as the user reads it: native separators, the home folder as "~".
QString displayPath(const QString& path)
{
    const QString text = QDir::toNativeSeparators(path);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // Only the home folder itself: "/home/ann2" is not inside "/home/ann".
    if (!home.isEmpty() && text.startsWith(home)
        && (text.size() == home.size() || text.at(home.size()) == QDir::separator()))
        return QLatin1Char('~') + text.mid(home.size());
    return text;
}

} // namespace

void HistoryWindow::updateViewer()
{
    if (m_viewedId == 0)
        return;
    const HistoryRecord record = viewedRecord();
    if (record.id == 0) {
        closeViewer();
        return;
    }
    fillViewerDetails(record);
    renderViewerImage(record);
}

void HistoryWindow::fillViewerDetails(const HistoryRecord& record)
{
    fillViewerHeader(record);
    fillViewerPanel(record);
}

void HistoryWindow::fillViewerHeader(const HistoryRecord& record)
{
    m_fillingViewer = true;
    const int index = m_model->recordIndexOfId(record.id);
    const int count = int(m_model->records.size());
    m_prevButton->setEnabled(index >= 1);
    m_nextButton->setEnabled(index >= 0 && index <= count - 2);
    m_counter->setText(QStringLiteral("%1 / %2").arg(index + 1).arg(count));
    applyViewerKind(record);
    m_fillingViewer = false;
}

void HistoryWindow::fillViewerPanel(const HistoryRecord& record)
{
    endViewerPanelWait();
    for (int part = 0; part < kViewerPanelParts; ++part)
        fillViewerPanelPart(record, part);
}

void HistoryWindow::fillViewerPanelPart(const HistoryRecord& record, int part)
{
    m_fillingViewer = true;
    switch (part) {
    case 0: {
        QString title;
        if (record.isMedia())
            title = record.sourceTitle.isEmpty() ? historyKindText(record) : record.sourceTitle;
        else
            title = record.sourceApp.isEmpty() ? tr("截图") : record.sourceApp;
        m_title->color = *m_theme.colorAt(30);
        m_title->setFullText(title);
        const QDateTime shown = historyEffectiveTime(record);
        m_subtitle->color = *m_theme.colorAt(31);
        m_subtitle->setFullText(shown.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

        const QPixmap icon = m_model->appIcon(record.sourceApp);
        if (!icon.isNull()) {
            m_appIcon->setPixmap(icon);
            m_appIcon->setToolTip(record.sourceApp);
        }
        m_appIcon->setVisible(!icon.isNull());

        if (record.sourceUrl.isEmpty()) {
            m_url->hide();
        } else {
            m_url->color = *m_theme.colorAt(6);
            m_url->setFullText(record.sourceUrl);
            m_url->show();
        }
        if (!m_note->hasFocus()) {
            // A longer note written elsewhere is shown and kept whole.
            m_note->setMaxLength(std::max(kNoteMaxLength, int(record.note.size())));
            m_note->setText(record.note);
        }
        m_cloudButton->setToolTip(tr("上传到云并复制链接（内容没变就直接复制已有链接）"));
        m_favoriteButton->setText(record.favorite ? tr("取消收藏") : tr("收藏"));
        m_favoriteButton->setToolTip(m_favoriteButton->text());
        m_favoriteButton->icon
            = IconRef { record.favorite ? QStringLiteral("ed_starFill") : QStringLiteral("ed_star") };
        m_favoriteButton->update();
        break;
    }
    case 1:
        fillInfoCard(record);
        break;
    case 2:
        refreshUploads(record);
        break;
    case 3:
        updateTagChips(record);
        break;
    default:
        fillOcrSection(record);
        break;
    }
    m_fillingViewer = false;
}

void HistoryWindow::endViewerPanelWait()
{
    m_viewerPanelTimer.stop();
    m_viewerPanelPartTimer.stop();
    m_nextViewerPanelPart = kViewerPanelParts;
    if (m_panelFilter) {
        qApp->removeEventFilter(this);
        m_panelFilter = false;
    }
}

int HistoryWindow::viewerPanelPartsLeft() const
{
    if (!m_panelFilter)
        return 0;
    return m_viewerPanelTimer.isActive() ? kViewerPanelParts : kViewerPanelParts - m_nextViewerPanelPart;
}

void HistoryWindow::fillPendingViewerPanel()
{
    const int left = viewerPanelPartsLeft();
    endViewerPanelWait();
    if (m_viewedId == 0 || left == 0)
        return;
    const HistoryRecord record = viewedRecord();
    if (record.id == 0)
        return;
    for (int part = kViewerPanelParts - left; part < kViewerPanelParts; ++part)
        fillViewerPanelPart(record, part);
    settlePage();
    // The uploads card's state, as an open asks for it.
    Q_EMIT cloudStatusWanted();
}

void HistoryWindow::fillNextViewerPanelPart()
{
    const HistoryRecord record = m_viewedId != 0 ? viewedRecord() : HistoryRecord();
    if (record.id == 0 || m_nextViewerPanelPart >= kViewerPanelParts) {
        endViewerPanelWait();
        return;
    }
    fillViewerPanelPart(record, m_nextViewerPanelPart++);
    // Laid out now, so that the part's paint is the only one.
    settlePage();
    if (m_nextViewerPanelPart < kViewerPanelParts) {
        m_viewerPanelPartTimer.start();
        return;
    }
    endViewerPanelWait();
    Q_EMIT cloudStatusWanted();
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // Arrow keys go on stepping; other keys and clicks see the panel of
        // the record they act on.
        if (m_panelFilter) {
            const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
            if (!key || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right))
                fillPendingViewerPanel();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryWindow::fillInfoCard(const HistoryRecord& record)
{
    // The card's lines are kept from record to record and only their texts
    // change: new labels on every arrow key cost the key its frame.
    auto* box = static_cast<QVBoxLayout*>(m_infoCard->layout());
    int at = 0;
    bool added = false;
    QList<ElidedLabel*> labels;
    // The line at `at` when it is of the kind wanted, else a new one put
    // there; the lines after it move down and go at the end if unused.
    const auto lineAt = [&](bool problem, const std::function<QWidget*()>& make) {
        QLayoutItem* item = box->itemAt(at);
        QWidget* line = item ? item->widget() : nullptr;
        if (!line || (line->objectName() == QLatin1String("historyInfoProblem")) != problem) {
            line = make();
            box->insertWidget(at, line);
            added = true;
        }
        ++at;
        return line;
    };
    const auto rowLabel = [&](QWidget* line) {
        auto* label = new ElidedLabel(line);
        label->color = *m_theme.colorAt(31);
        label->setFixedWidth(46);
        return label;
    };
    const auto row = [&](const QString& key, const QString& value, Qt::TextElideMode elide,
                         std::function<void()> action = {}) {
        QWidget* line = lineAt(false, [&] {
            auto* made = new QWidget(m_infoCard);
            auto* h = new QHBoxLayout(made);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(10);
            h->addWidget(rowLabel(made));
            auto* v = new ElidedLabel(made);
            v->setObjectName(QStringLiteral("historyInfoValue"));
            h->addWidget(v, 1);
            return made;
        });
        auto* label = line->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly);
        auto* v = line->findChild<ElidedLabel*>(QStringLiteral("historyInfoValue"));
        label->setText(key);
        labels << label;
        v->elideMode = elide;
        v->setFullText(value);
        v->color = *m_theme.colorAt(action ? 6 : 30);
        v->clickable = bool(action);
        if (action)
            v->setCursor(Qt::PointingHandCursor);
        else
            v->unsetCursor();
        v->onClick = std::move(action);
        v->update();
    };
    const bool media = record.isMedia();
    if (media)
        row(tr("类型"), historyKindText(record), Qt::ElideRight);
    if (record.kind == QLatin1String("steps"))
        row(tr("步骤"), tr("%1 步").arg(record.stepCount), Qt::ElideRight);
    if (media && record.durationMs >= 1)
        row(tr("时长"), historyDurationText(record.durationMs), Qt::ElideRight);
    if (!media && !record.sourceTitle.isEmpty() && record.sourceTitle != record.sourceApp)
        row(tr("窗口"), record.sourceTitle, Qt::ElideRight);
    if (record.outW >= 1 && record.outH >= 1)
        row(tr("尺寸"), QStringLiteral("%1 × %2").arg(record.outW).arg(record.outH), Qt::ElideRight);
    qint64 newestUpload = 0;
    for (const HistoryUpload& upload : record.uploads)
        newestUpload = std::max(newestUpload, upload.createdAt);
    if (!record.uploadError.isEmpty() && record.uploadErrorAt >= newestUpload) {
        QWidget* line = lineAt(true, [&] {
            auto* made = new QWidget(m_infoCard);
            made->setObjectName(QStringLiteral("historyInfoProblem"));
            auto* h = new QHBoxLayout(made);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(10);
            h->addWidget(rowLabel(made), 0, Qt::AlignTop);
            auto* v = new QLabel(made);
            v->setObjectName(QStringLiteral("historyInfoValue"));
            v->setTextFormat(Qt::PlainText);
            v->setWordWrap(true);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            v->setStyleSheet(
                QStringLiteral("QLabel { color: #FF453A; font-size: 12px; background: transparent; }"));
            h->addWidget(v, 1);
            return made;
        });
        auto* label = line->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly);
        label->setText(tr("失败"));
        labels << label;
        const QString brief = cloudErrorBrief(record.uploadError);
        auto* v = line->findChild<QLabel*>(QStringLiteral("historyInfoValue"));
        v->setText(brief);
        v->setToolTip(brief.toHtmlEscaped());
    }
    if (media) {
        m_viewedPath = record.mediaPath;
    } else {
        const CaptureHistory history(m_dir);
        m_viewedPath = !record.savedPath.isEmpty() && QFileInfo::exists(record.savedPath)
            ? record.savedPath
            : history.imagePath(record);
    }
    row(tr("位置"), displayPath(m_viewedPath), Qt::ElideMiddle, [this] { revealViewedPath(); });
    // Lines the previous record had beyond this one's.
    while (QLayoutItem* item = box->takeAt(at)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The lines in the card's list of children in the order shown, as
    // readers of the window's widgets take them.
    if (added) {
        for (int i = 0; i < box->count(); ++i)
            box->itemAt(i)->widget()->raise();
    }

    int width = 46;
    for (ElidedLabel* label : std::as_const(labels))
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + 2);
    for (ElidedLabel* label : std::as_const(labels))
        label->setFixedWidth(width);
    box->activate();
}

void HistoryWindow::fillOcrSection(const HistoryRecord& record)
{
    const bool shown = !record.isMedia() && ocr::PpOcrEngine::isAvailable();
    m_ocrBlock->setVisible(shown);
    m_panelSpacer->changeSize(
        0, 0, QSizePolicy::Minimum, shown ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    m_panelSpacer->invalidate();
    if (QWidget* page = findChild<QWidget*>(QStringLiteral("historyInfoPage")))
        page->layout()->invalidate();
    if (!shown)
        return;
    QLabel* hint = m_ocrText->hint;
    if (record.ocrState == QLatin1String("failed")) {
        m_ocrText->clear();
        hint->setText(tr("识别失败"));
        hint->show();
    } else if (record.ocrState == QLatin1String("done")) {
        m_ocrText->setPlainText(record.ocrText);
        hint->setText(tr("%1 个字符").arg(record.ocrText.size()));
        hint->setVisible(!record.ocrText.isEmpty());
    } else {
        m_ocrText->clear();
        hint->setText(tr("正在识别…"));
        hint->show();
    }
    m_ocrText->placeHint();
}

void HistoryWindow::updateTagChips(const HistoryRecord& record)
{
    auto* flow = static_cast<FlowLayout*>(m_tagChips->layout());
    while (QLayoutItem* item = flow->takeAt(0)) {
        QWidget* w = item->widget();
        if (w && w != m_tagInput) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const QString& tag : record.tags) {
        auto* chip = new TagChip(tag, m_theme, m_tagChips);
        chip->setToolTip(QObject::tr("点击移除标签「%1」").arg(tag.toHtmlEscaped()));
        connect(chip, &QToolButton::clicked, this, [this, tag] {
            if (m_viewedId != 0)
                removeTag({ m_viewedId }, tag);
        });
        flow->addWidget(chip);
        chip->show();
    }
    flow->addWidget(m_tagInput);
    m_tagInput->show();
    flow->invalidate();
    flow->activate();
    m_tagChips->updateGeometry();
}

void HistoryWindow::applyViewerKind(const HistoryRecord& record)
{
    const bool image = !record.isMedia();
    const bool steps = record.kind == QLatin1String("steps");
    const bool gif = record.kind == QLatin1String("gif");
    m_zoomButton->setVisible(image);
    m_pinButton->setVisible(image);
    m_copyButton->setVisible(image);
    m_dragPill->setVisible(!steps);
    m_saveButton->setVisible(!steps);
    m_systemShareButton->setVisible(!steps && m_systemShareSupported);
    m_editButton->setVisible(!gif);
    m_editButton->setToolTip(record.kind == QLatin1String("video") ? tr("在视频编辑页中打开")
            : steps                                                ? tr("在指南编辑页中打开")
                                                                   : tr("编辑"));
    m_saveButton->setToolTip(image ? tr("下载（另存为…）") : tr("另存为…"));
    m_cloudButton->setVisible(true);
}

void HistoryWindow::closeViewer()
{
    if (m_viewedId == 0 && m_pages->currentIndex() == 0)
        return;
    m_viewedId = 0;
    m_rendersHeld = false;
    m_runPauseTimer.stop();
    fillPendingViewerPanel();
    m_model->readThumbnailsAhead({});
    m_viewerImage = QImage();
    m_zoom->setImage(QImage(), false);
    ++m_viewerGeneration;
    m_renderWanted->store(++m_renderSerial);
    m_wantedRenderKey.clear();
    m_lastRenderedId = 0;
    m_media->clear();
    m_pages->setCurrentIndex(0);
    m_headerStack->show();
    layOutNow({ this, m_pages->parentWidget() });
    updateBatchBar();
    updateRail();
}

void HistoryWindow::applyViewerSplit()
{
    if (!m_viewerSplit || !m_infoPanelVisible || m_viewerSplit->width() < 400)
        return;
    const int panel = std::clamp(m_infoWidth, 220, 600);
    m_viewerSplit->setSizes({ m_viewerSplit->width() - panel, panel });
}

void HistoryWindow::stepViewer(int delta)
{
    const int index = m_model->recordIndexOfId(m_viewedId);
    const int target = index >= 0 ? index + delta : 0;
    if (target < 0 || target >= m_model->records.size())
        return;
    const qint64 id = m_model->records.at(target).id;
    const bool inRun = m_pages->currentIndex() == 1 && m_viewedId != 0 && m_sinceStep.isValid()
        && m_sinceStep.elapsed() < kPanelAfterStepsMs;
    m_sinceStep.start();
    if (inRun) {
        // Within a run of steps the key shows the picture and the header;
        // the panel follows once the run pauses.
        m_viewedId = id;
        m_viewerImage = QImage();
        m_lastRenderedId = 0;
        const HistoryRecord record = viewedRecord();
        if (record.id == 0) {
            closeViewer();
            return;
        }
        fillViewerHeader(record);
        // A panel being filled part by part is of the record left behind.
        m_viewerPanelPartTimer.stop();
        m_nextViewerPanelPart = kViewerPanelParts;
        m_rendersHeld = true;
        m_runPauseTimer.start();
        renderViewerImage(record);
        if (!m_panelFilter) {
            qApp->installEventFilter(this);
            m_panelFilter = true;
        }
        m_viewerPanelTimer.start();
        settlePage();
    } else {
        openViewer(id);
    }
    // The next keys most likely go on the same way: their thumbnails are
    // read now, so that those keys read no file.
    QList<HistoryRecord> ahead;
    for (int step = 1; step <= kThumbnailsAhead; ++step) {
        const int at = target + step * delta;
        if (at < 0 || at >= m_model->records.size())
            break;
        ahead << m_model->records.at(at);
    }
    m_model->readThumbnailsAhead(ahead);
}

void HistoryWindow::fitViewerPixmap()
{
    if (m_zoom)
        m_zoom->update();
}

void HistoryWindow::refreshCloudUploads()
{
    if (m_viewedId != 0)
        refreshUploads(viewedRecord());
}

void HistoryWindow::refreshUploads(const HistoryRecord& record)
{
    m_uploads->refresh(record);
}

void HistoryWindow::revealViewedPath()
{
    fillPendingViewerPanel();
    revealInFileManager(m_viewedPath);
}

} // namespace kivrel::ui
