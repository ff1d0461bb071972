#include "capture/overlay/RecordPanel.h"

#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kivrel::ui {

RecordPanel::RecordPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recordPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    m_sizeLabel = new QLabel(this);
    layout->addWidget(m_sizeLabel);
    auto* video = new QPushButton(tr("录制视频"), this);
    video->setObjectName(QStringLiteral("recordStartVideo"));
    auto* gif = new QPushButton(tr("录制 GIF"), this);
    gif->setObjectName(QStringLiteral("recordStartGif"));
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("recordClose"));
    layout->addWidget(video);
    layout->addWidget(gif);
    layout->addWidget(close);
    connect(video, &QPushButton::clicked, this,
        [this] { Q_EMIT startRequested(record::RecordKind::Video, record::RecordMode::Quick); });
    connect(gif, &QPushButton::clicked, this,
        [this] { Q_EMIT startRequested(record::RecordKind::Gif, record::RecordMode::Quick); });
    connect(close, &QPushButton::clicked, this, &RecordPanel::closeRequested);
    setTheme(m_theme);
}

void RecordPanel::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_sizeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(cssRgba(theme.text)));
    update();
}

void RecordPanel::setSizeText(const QString& text)
{
    m_sizeLabel->setText(text);
}

void RecordPanel::setPrefs(const record::RecordPrefs& prefs)
{
    m_prefs = prefs;
}

void RecordPanel::setMicAvailable(bool available)
{
    m_micAvailable = available;
}

void RecordPanel::setCameraAvailable(bool available)
{
    m_cameraAvailable = available;
}

void RecordPanel::setFullscreen(bool fullscreen)
{
    m_fullscreen = fullscreen;
}

void RecordPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintPanelBackground(p, QRectF(0, 0, width(), height()), m_theme);
}

} // namespace kivrel::ui
