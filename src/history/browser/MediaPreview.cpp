#include "history/browser/MediaPreview.h"

#include "config/PictureBounds.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/ZoomView.h"
#include "platform/AudioPlayer.h"
#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"
#include "steps/StepDocument.h"
#include "ui/ActionButton.h"
#include "ui/FrameSource.h"
#include "ui/ModernSlider.h"
#include "ui/PanelStyle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// Step pictures are shown at most this wide.
constexpr int kStepPreviewWidth = 1400;

// A step's picture with its annotations at most kStepPreviewWidth wide; null
// for a missing, unreadable or too large picture. A picture without
// annotations is decoded scaled; annotations are placed in the picture's
// own pixels, so with them it is decoded whole (within the picture bounds).
QImage renderStepPreview(
    const QString& folder, const QString& name, const QString& annotations, const QString& sequence)
{
    const bool annotated = !annotations.trimmed().isEmpty() && annotations.trimmed() != QLatin1String("[]");
    const QSize fit = annotated ? QSize() : QSize(kStepPreviewWidth, kMaxPictureSide);
    QImage image = steps::StepDocStore::readImage(folder, name, fit);
    if (image.isNull())
        return {};
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QImage rendered = steps::StepDocExporter::renderStep(image, annotations, sequence);
    if (rendered.width() > kStepPreviewWidth)
        rendered = rendered.scaledToWidth(kStepPreviewWidth, Qt::SmoothTransformation);
    return rendered;
}

} // namespace

MediaPreview::MediaPreview(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_stack = new QStackedWidget(this);
    m_frameView = new ZoomView(m_theme, m_stack);
    m_frameView->setObjectName(QStringLiteral("historyMediaFrame"));
    m_frameView->setZoomEnabled(false);
    m_frameView->fit();
    m_frameView->setAllowUpscale(true);
    m_frameView->setShowPill(false);
    m_stack->addWidget(m_frameView);

    m_stepScroll = new QScrollArea(m_stack);
    m_stepScroll->setObjectName(QStringLiteral("historySteps"));
    m_stepScroll->setWidgetResizable(true);
    m_stepScroll->setFrameShape(QFrame::NoFrame);
    m_stepScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stepContent = new QWidget;
    m_stepContent->setObjectName(QStringLiteral("panelContent"));
    m_stepLayout = new QVBoxLayout(m_stepContent);
    m_stepLayout->setContentsMargins(26, 26, 26, 26);
    m_stepLayout->setSpacing(26);
    m_stepScroll->setWidget(m_stepContent);
    m_stack->addWidget(m_stepScroll);
    column->addWidget(m_stack, 1);

    m_transport = new QWidget(this);
    m_transport->setObjectName(QStringLiteral("historyTransport"));
    auto* bar = new QHBoxLayout(m_transport);
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(10);
    m_play = new ActionButton(
        tr("播放"), IconRef { QStringLiteral("ed_play") }, ActionButton::Soft, m_theme, m_transport);
    m_play->setObjectName(QStringLiteral("historyPlay"));
    m_play->iconOnly = true;
    m_play->round = true;
    m_play->setFixedSize(36, 36);
    bar->addWidget(m_play);
    m_seek = new ModernSlider(m_theme, m_transport);
    m_seek->setObjectName(QStringLiteral("historySeek"));
    m_seek->setRange(0, 1000);
    bar->addWidget(m_seek, 1);
    m_time = new QLabel(QStringLiteral("0:00 / 0:00"), m_transport);
    m_time->setObjectName(QStringLiteral("historyTime"));
    m_time->setProperty("role", QStringLiteral("hint"));
    m_time->setMinimumWidth(96);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_time);
    column->addWidget(m_transport, 0);
    m_transport->hide();

    setFocusPolicy(Qt::StrongFocus);

    connect(m_play, &QToolButton::clicked, this, &MediaPreview::togglePlay);
    connect(m_seek, &QSlider::valueChanged, this, [this](int value) {
        if (!m_syncingSlider)
            seekFraction(value / 1000.0);
    });
    updateTransport();
}

MediaPreview::~MediaPreview()
{
    stopAll();
}

void MediaPreview::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_frameView->setTheme(theme);
    m_play->theme = theme;
    m_play->update();
    m_seek->theme = theme;
    m_seek->update();
    applyStepColors();
}

QList<QLabel*> MediaPreview::stepImageLabels() const
{
    QList<QLabel*> labels;
    for (const StepRow& row : m_stepRows)
        labels << row.imageLabel;
    return labels;
}

QString MediaPreview::timeText(double ms) const
{
    const auto s = static_cast<qint64>(std::max(ms, 0.0) / 1000.0);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void MediaPreview::stopAll()
{
    if (m_source) {
        m_source->pause();
        delete m_source;
        m_source = nullptr;
    }
    if (m_audio) {
        m_audio->pause();
        m_audio.reset();
    }
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
        m_movie = nullptr;
    }
    m_playing = false;
    m_ready = false;
    m_durationMs = 0.0;
    m_positionMs = 0.0;
}

void MediaPreview::clear()
{
    stopAll();
    m_kind = None;
    m_path.clear();
    m_frameView->clear();
    while (QLayoutItem* item = m_stepLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_stepRows.clear();
    m_queuedRows.clear();
    ++m_stepGeneration;
    m_stepRenderRunning = false;
    m_transport->hide();
    m_stack->setCurrentWidget(m_frameView);
    updateTransport();
}

void MediaPreview::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    updateTransport();
    Q_EMIT playingChanged(playing);
}

void MediaPreview::updateTransport()
{
    m_play->icon = IconRef { m_playing ? QStringLiteral("ed_pause") : QStringLiteral("ed_play") };
    const QString label = m_playing ? tr("暂停") : tr("播放");
    m_play->setText(label);
    m_play->setToolTip(label);
    m_play->update();
    m_play->setEnabled(m_ready);
    m_seek->setEnabled(m_ready);

    if (m_kind == Video) {
        m_time->setText(positionText());
        m_syncingSlider = true;
        m_seek->setValue(m_durationMs > 0 ? int(m_positionMs / m_durationMs * 1000.0) : 0);
        m_syncingSlider = false;
    } else if (m_kind == Gif && m_movie) {
        const int n = m_movie->frameCount();
        const int current = m_movie->currentFrameNumber();
        m_time->setText(n > 0 ? QStringLiteral("%1 / %2").arg(current + 1).arg(n) : QString());
        m_syncingSlider = true;
        m_seek->setValue(n > 1 ? current * 1000 / (n - 1) : 0);
        m_syncingSlider = false;
    }
}

QString MediaPreview::positionText() const
{
    return QStringLiteral("%1 / %2").arg(timeText(m_positionMs), timeText(m_durationMs));
}

void MediaPreview::showFrameMedia(
    Kind kind, const QString& path, const QImage& poster, const QString& missingText)
{
    clear();
    m_kind = kind;
    m_path = path;
    m_stack->setCurrentWidget(m_frameView);
    m_transport->show();
    m_frameView->setEmptyText(missingText);
    if (!poster.isNull())
        m_frameView->setImage(poster, false);
}

void MediaPreview::showVideo(const QString& path, const QImage& poster, const QSize& sourceSize)
{
    m_frameView->setSourceSize(sourceSize);
    showFrameMedia(Video, path, poster, tr("视频文件缺失"));

    if (QFileInfo::exists(path)) {
        m_source = new FrameSource(path, this);
        if (m_source->info.ok) {
            m_ready = true;
            m_durationMs = m_source->info.duration * 1000.0;
            connect(m_source, &FrameSource::frame, this, &MediaPreview::onFrame);
            connect(m_source, &FrameSource::playbackFinished, this, &MediaPreview::onPlaybackFinished);
            auto audio = platform::createAudioPlayer();
            if (audio && audio->open(path))
                m_audio = std::move(audio);
            // Not the very first frame, which is often black or a window
            // still appearing.
            const double start = m_durationMs > 1000.0 ? std::min(0.25 * m_durationMs, 500.0) : 0.0;
            m_positionMs = start;
            m_source->seek(start);
        } else {
            delete m_source;
            m_source = nullptr;
            m_frameView->setEmptyText(tr("无法读取这个视频"));
        }
    }
    updateTransport();
}

void MediaPreview::onFrame(const QImage& image, double ms)
{
    m_positionMs = ms;
    if (!image.isNull())
        m_frameView->setImage(image, true);
    updateTransport();
}

void MediaPreview::onPlaybackFinished()
{
    if (m_audio)
        m_audio->pause();
    setPlaying(false);
    m_positionMs = 0.0;
    if (m_source)
        m_source->seek(0.0);
    updateTransport();
}

void MediaPreview::showGif(const QString& path, const QImage& poster)
{
    showFrameMedia(Gif, path, poster, tr("GIF 文件缺失"));

    if (QFileInfo(path).isFile()) {
        m_movie = new QMovie(path, QByteArray(), this);
        if (m_movie->isValid() && m_movie->jumpToFrame(0) && !m_movie->currentImage().isNull()) {
            m_ready = true;
            connect(m_movie, &QMovie::frameChanged, this, &MediaPreview::onMovieFrame);
            const QImage first = m_movie->currentImage();
            m_frameView->setSourceSize(first.size());
            m_frameView->setImage(first, false);
            m_movie->start();
            setPlaying(true);
            return;
        }
        delete m_movie;
        m_movie = nullptr;
        m_frameView->setEmptyText(tr("无法读取这个 GIF"));
    }
    updateTransport();
}

void MediaPreview::jumpMovieTo(int frame)
{
    // The GIF reader reads frames only in order: going back starts over at
    // the first frame, going forward reads the frames between.
    const int before = m_movie->currentFrameNumber();
    if (frame == before)
        return;
    {
        const QSignalBlocker quiet(m_movie);
        if (frame < before && !m_movie->jumpToFrame(0))
            return;
        while (m_movie->currentFrameNumber() < frame) {
            const int at = m_movie->currentFrameNumber();
            if (!m_movie->jumpToNextFrame() || m_movie->currentFrameNumber() <= at)
                break;
        }
    }
    onMovieFrame();
}

void MediaPreview::onMovieFrame()
{
    if (!m_movie)
        return;
    m_frameView->setImage(m_movie->currentImage(), true);
    updateTransport();
}

void MediaPreview::togglePlay()
{
    if (!m_ready)
        return;
    const bool play = !m_playing;
    if (m_kind == Gif && m_movie) {
        m_movie->setPaused(!play);
    } else if (m_kind == Video && m_source) {
        if (play) {
            // A finished video starts over.
            const double start = m_positionMs >= m_durationMs - 60.0 ? 0.0 : m_positionMs;
            m_source->play(start, m_durationMs);
            if (m_audio)
                m_audio->play(start / 1000.0);
        } else {
            m_source->pause();
            if (m_audio)
                m_audio->pause();
        }
    } else {
        return;
    }
    setPlaying(play);
}

void MediaPreview::seekFraction(double f)
{
    f = std::clamp(f, 0.0, 1.0);
    if (m_kind == Gif && m_movie) {
        const int n = m_movie->frameCount();
        if (n >= 2)
            jumpMovieTo(int(f * (n - 1)));
        return;
    }
    if (m_kind != Video || !m_source)
        return;
    m_positionMs = f * m_durationMs;
    if (m_playing) {
        m_source->play(m_positionMs, m_durationMs);
        if (m_audio)
            m_audio->play(m_positionMs / 1000.0);
    } else {
        m_source->seek(m_positionMs);
    }
    m_time->setText(positionText());
}

void MediaPreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && (m_kind == Video || m_kind == Gif)) {
        togglePlay();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MediaPreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closing the window (not minimising it) silences the recording.
    if (!event->spontaneous() && m_playing)
        togglePlay();
}

void MediaPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_kind == Steps)
        layoutSteps();
}

void MediaPreview::addStepHint(const QString& text, bool atTop)
{
    auto* hint = new QLabel(text, m_stepContent);
    hint->setAlignment(Qt::AlignCenter);
    hint->setProperty("role", QStringLiteral("hint"));
    hint->setObjectName(QStringLiteral("stepHint"));
    if (atTop)
        m_stepLayout->insertWidget(0, hint);
    else
        m_stepLayout->addWidget(hint);
}

void MediaPreview::showSteps(const QString& folder)
{
    clear();
    m_kind = Steps;
    m_path = folder;
    m_stack->setCurrentWidget(m_stepScroll);
    m_transport->hide();

    steps::StepDocument document;
    if (!steps::StepDocStore::load(folder, &document, nullptr)) {
        addStepHint(tr("操作指南缺失或已损坏"), false);
        return;
    }
    m_guideFolder = folder;
    applyStepColors();

    for (const steps::Step& step : std::as_const(document.steps)) {
        if (step.hidden)
            continue;
        auto* row = new QWidget(m_stepContent);
        auto* rowBox = new QVBoxLayout(row);
        rowBox->setContentsMargins(0, 0, 0, 0);
        rowBox->setSpacing(8);

        auto* header = new QHBoxLayout;
        header->setSpacing(10);
        auto* badge = new QLabel(QString::number(m_stepRows.size() + 1), row);
        badge->setObjectName(QStringLiteral("stepBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(26, 26);
        header->addWidget(badge, 0, Qt::AlignTop);
        auto* title = new QLabel(step.title.isEmpty() ? tr("（未命名）") : step.title, row);
        title->setObjectName(QStringLiteral("stepTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        header->addWidget(title, 1);
        rowBox->addLayout(header);

        if (!step.desc.trimmed().isEmpty()) {
            auto* desc = new QLabel(step.desc, row);
            desc->setObjectName(QStringLiteral("stepDesc"));
            desc->setTextFormat(Qt::PlainText);
            desc->setWordWrap(true);
            desc->setContentsMargins(36, 0, 0, 0);
            rowBox->addWidget(desc);
        }

        StepRow stepRow;
        stepRow.annotations = step.ann;
        stepRow.sequence = step.seq;
        if (!step.image.isEmpty()) {
            auto* image = new QLabel(row);
            image->setObjectName(QStringLiteral("stepImage"));
            image->setContentsMargins(0, 0, 0, 0);
            image->setFixedHeight(120);
            auto* imageRow = new QHBoxLayout;
            imageRow->setContentsMargins(36, 0, 0, 0);
            imageRow->addWidget(image, 0, Qt::AlignLeft);
            imageRow->addStretch(1);
            rowBox->addLayout(imageRow);
            m_queuedRows << int(m_stepRows.size());
            stepRow.imageLabel = image;
            stepRow.imageName = step.image;
        }
        m_stepRows << stepRow;
        m_stepLayout->addWidget(row);
    }
    m_stepLayout->addStretch(1);
    if (m_stepRows.isEmpty())
        addStepHint(tr("这份操作指南里还没有可见的步骤"), true);
    renderNextStep();
}

void MediaPreview::renderNextStep()
{
    if (m_stepRenderRunning || m_queuedRows.isEmpty() || m_kind != Steps)
        return;
    const int index = m_queuedRows.takeFirst();
    const StepRow& row = m_stepRows.at(index);
    m_stepRenderRunning = true;
    // Read and rendered on a thread of its own: a picture of the guide
    // folder may be anything up to the picture bounds, and one of the
    // largest takes seconds to decode.
    HistoryModel::thumbnailPool()->start(
        [self = QPointer<MediaPreview>(this), generation = m_stepGeneration, index, folder = m_guideFolder,
            name = row.imageName, annotations = row.annotations, sequence = row.sequence] {
            const QImage rendered = renderStepPreview(folder, name, annotations, sequence);
            QMetaObject::invokeMethod(
                qApp,
                [self, generation, index, rendered] {
                    if (self)
                        self->takeRenderedStep(generation, index, rendered);
                },
                Qt::QueuedConnection);
        });
}

void MediaPreview::takeRenderedStep(quint64 generation, int rowIndex, const QImage& rendered)
{
    if (generation != m_stepGeneration || rowIndex >= m_stepRows.size())
        return;
    m_stepRenderRunning = false;
    if (!rendered.isNull()) {
        m_stepRows[rowIndex].rendered = rendered;
        layoutSteps();
    }
    renderNextStep();
}

// Each image is scaled again only when the list's width changes, not for
// every resize or newly rendered step.
void MediaPreview::layoutSteps()
{
    const int w = m_stepScroll->viewport()->width();
    const int d = w >= 968 ? 880 : std::max(w, 328) - 88;
    const double dpr = devicePixelRatioF();
    for (StepRow& row : m_stepRows)
        layoutStepRow(row, d, dpr);
}

void MediaPreview::layoutStepRow(StepRow& row, int width, double dpr)
{
    if (!row.imageLabel || row.rendered.isNull())
        return;
    const QPixmap shown = row.imageLabel->pixmap();
    if (!shown.isNull() && row.imageLabel->minimumWidth() == width && shown.devicePixelRatio() == dpr)
        return;
    QImage scaled = row.rendered.scaledToWidth(int(width * dpr), Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(scaled);
    pixmap.setDevicePixelRatio(dpr);
    row.imageLabel->setPixmap(pixmap);
    row.imageLabel->setFixedSize(width, int(scaled.height() / dpr) + 2);
}

void MediaPreview::applyStepColors()
{
    if (!m_stepContent)
        return;
    m_stepContent->setStyleSheet(QStringLiteral(
        "QLabel#stepTitle { color: %1; font-size: 15px; font-weight: 600; background: transparent; }"
        "QLabel#stepDesc { color: %2; font-size: 13px; background: transparent; }"
        "QLabel#stepBadge { color: white; background: %3; font-size: 13px; font-weight: 700; "
        "border-radius: 13px; }"
        "QLabel#stepImage { background: transparent; border: 1px solid %4; border-radius: 10px; }")
                                     .arg(cssRgba(m_theme.primaryText), cssRgba(m_theme.secondaryText),
                                         cssRgba(m_theme.accent), cssRgba(m_theme.surfaceBorder)));
}

} // namespace kivrel::ui
