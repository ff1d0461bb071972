#include "settings/WelcomeCarousel.h"
#include "platform/ThreadPlacement.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKivrelGuideResources()
{
    Q_INIT_RESOURCE(kivrel_guide);
}

namespace kivrel::ui {
namespace {

constexpr int kCornerRadius = 20;
constexpr int kShadeHeight = 150;
constexpr int kDotSize = 6;
constexpr int kCurrentDotWidth = 16;
constexpr int kDotGap = 6;
constexpr int kLaterPicturesNiceSteps = 5;

} // namespace

WelcomeCarousel::WelcomeCarousel(QWidget* parent)
    : QWidget(parent)
{
    // The card pictures live in a static library: nothing else would keep
    // their resource object linked in.
    static std::once_flag once;
    std::call_once(once, initKivrelGuideResources);
    setMinimumSize(280, 180);
    setCursor(Qt::PointingHandCursor);
    m_advanceTimer.setInterval(kAdvanceIntervalMs);
    m_frameTimer.setInterval(kFrameIntervalMs);
    connect(&m_advanceTimer, &QTimer::timeout, this, [this] {
        if (!m_cards.isEmpty())
            setCurrentIndex((m_current + 1) % m_cards.size());
    });
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        m_alternate = !m_alternate;
        update();
    });
}

WelcomeCarousel::~WelcomeCarousel()
{
    stopReading();
}

void WelcomeCarousel::stopReading()
{
    if (m_reader.joinable()) {
        m_reader.request_stop();
        m_reader.join();
    }
}

void WelcomeCarousel::setCards(const QList<Card>& cards)
{
    // Each picture is a JPEG of about a megapixel: reading one on the GUI
    // thread, as each card comes up, held that thread for tens of
    // milliseconds every few seconds in the first start's first seconds,
    // just when a first screenshot is likely. A thread of the carousel's own
    // reads them all once, in the order they show.
    stopReading();
    m_reading.clear();
    std::vector<std::packaged_task<QImage()>> reads;
    for (const Card& card : cards) {
        for (const QString& path : { card.imagePath, card.altImagePath }) {
            if (path.isEmpty() || m_images.contains(path) || m_reading.contains(path))
                continue;
            std::packaged_task<QImage()> read([path] { return QImage(path); });
            m_reading.insert(path, read.get_future().share());
            reads.push_back(std::move(read));
        }
    }
    if (!reads.empty()) {
        m_reader = std::jthread([reads = std::move(reads)](std::stop_token stop) mutable {
            for (std::packaged_task<QImage()>& read : reads) {
                if (stop.stop_requested())
                    return;
                read();
                // The first card shows at once; the others have seconds, and
                // the start-up's own work goes first.
                platform::lowerThisThreadPriorityOnce(kLaterPicturesNiceSteps);
            }
        });
    }
    m_cards = cards;
    if (!m_cards.isEmpty())
        m_advanceTimer.start();
    else
        m_advanceTimer.stop();
    setCurrentIndex(0);
}

void WelcomeCarousel::setCurrentIndex(int index)
{
    if (m_cards.isEmpty())
        return;
    const int n = static_cast<int>(m_cards.size());
    m_current = ((index % n) + n) % n;
    m_alternate = false;
    if (m_cards[m_current].altImagePath.isEmpty())
        m_frameTimer.stop();
    else
        m_frameTimer.start();
    // A card chosen by hand gets its full time before the next one.
    m_advanceTimer.start();
    update();
    Q_EMIT indexChanged(m_current);
}

QImage WelcomeCarousel::loadImage(const QString& path)
{
    auto it = m_images.constFind(path);
    if (it == m_images.constEnd()) {
        const auto reading = m_reading.constFind(path);
        it = m_images.insert(path, reading != m_reading.constEnd() ? reading->get() : QImage(path));
    }
    return *it;
}

bool WelcomeCarousel::pictureRead(const QString& path) const
{
    if (m_images.contains(path))
        return true;
    const auto reading = m_reading.constFind(path);
    return reading != m_reading.constEnd()
        && reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const QPixmap& WelcomeCarousel::backdrop(const QString& path)
{
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    if (device != m_scaledFor) {
        m_scaled.clear();
        m_scaledFor = device;
    }
    auto it = m_scaled.constFind(path);
    if (it != m_scaled.constEnd())
        return *it;

    QPixmap pixmap(device.isEmpty() ? QSize(1, 1) : device);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath clip;
    clip.addRoundedRect(area, kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    painter.fillRect(area, QColor(0xE6, 0xEB, 0xF5));
    // A picture that cannot be read leaves the card its background.
    const QImage image = loadImage(path);
    if (!image.isNull() && !device.isEmpty()) {
        const double scale
            = std::max(double(device.width()) / image.width(), double(device.height()) / image.height());
        const QSize cover(std::max(1, int(std::ceil(image.width() * scale))),
            std::max(1, int(std::ceil(image.height() * scale))));
        QImage scaled = image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        const QSizeF logical = scaled.deviceIndependentSize();
        painter.drawImage(
            QPointF(area.center().x() - logical.width() / 2.0, area.center().y() - logical.height() / 2.0),
            scaled);
    }
    const double bottom = area.bottom();
    const double shade = std::min<double>(kShadeHeight, area.height());
    QLinearGradient gradient(0, bottom - shade, 0, bottom);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 199));
    painter.fillRect(QRectF(0, bottom - shade, area.width(), shade), gradient);
    painter.end();
    return *m_scaled.insert(path, pixmap);
}

void WelcomeCarousel::mousePressEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    if (x < width() / 3.0)
        setCurrentIndex(m_current - 1);
    else if (x > width() * 2.0 / 3.0)
        setCurrentIndex(m_current + 1);
    event->accept();
}

void WelcomeCarousel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    if (m_cards.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE6, 0xEB, 0xF5));
        painter.drawRoundedRect(area, kCornerRadius, kCornerRadius);
        return;
    }

    // The picture, its rounded corners and the shade come from one copy
    // made for this size; only the texts and dots are drawn each time.
    const Card& card = m_cards[m_current];
    const bool alternate
        = !card.altImagePath.isEmpty() && m_alternate && !loadImage(card.altImagePath).isNull();
    painter.drawPixmap(QPointF(0, 0), backdrop(alternate ? card.altImagePath : card.imagePath));
    const double bottom = area.bottom();

    QFont titleFont = font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::Bold);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(24, bottom - 82, width() - 48, 30), Qt::AlignLeft | Qt::AlignVCenter, card.title);

    QFont textFont = font();
    textFont.setPixelSize(14);
    painter.setFont(textFont);
    painter.setPen(QColor(255, 255, 255, 224));
    const QString text
        = painter.fontMetrics().elidedText(card.text, Qt::ElideRight, std::max(0, width() - 48));
    painter.drawText(QRectF(24, bottom - 50, width() - 48, 22), Qt::AlignLeft | Qt::AlignVCenter, text);

    const int n = static_cast<int>(m_cards.size());
    const double rowWidth = kCurrentDotWidth + (n - 1) * kDotSize + (n - 1) * kDotGap;
    double x = (area.width() - rowWidth) / 2.0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const double w = i == m_current ? kCurrentDotWidth : kDotSize;
        painter.setBrush(i == m_current ? QColor(Qt::white) : QColor(255, 255, 255, 128));
        painter.drawRoundedRect(QRectF(x, bottom - 17, w, kDotSize), 3, 3);
        x += w + kDotGap;
    }
}

} // namespace kivrel::ui
