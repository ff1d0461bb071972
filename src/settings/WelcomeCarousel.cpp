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
#include <utility>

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
// The card pictures frame their shot inside this part of their 1400 x 1500
// (as fractions of their size): at most 1230 wide and 1060 high, centred a
// little above their middle. A card keeps that part in view: covering the
// card where it can, else scaled down to it with the picture's own edge
// carried out to the card's sides.
constexpr QRectF kPictureShot(85.0 / 1400, 130.0 / 1500, 1230.0 / 1400, 1060.0 / 1500);
// Making a backdrop ahead gives way to the start-up's and the GUI's work.
constexpr int kAheadNiceSteps = 5;

const QColor kLightPlaceholder(0xE6, 0xEB, 0xF5);
const QColor kDarkPlaceholder(0x2A, 0x2B, 0x31);

} // namespace

// The picture scaled to cover a card at `logical` size and `ratio` device
// pixels a point (as far as its framed shot stays whole), and where it
// lies on the card. A null picture gives a null one. Any thread.
WelcomeCarousel::Fitted WelcomeCarousel::fitPicture(const QImage& picture, const QSize& logical, qreal ratio)
{
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    if (picture.isNull() || device.isEmpty())
        return {};
    const double cover
        = std::max(double(device.width()) / picture.width(), double(device.height()) / picture.height());
    const double holdShot = std::min(double(device.width()) / (kPictureShot.width() * picture.width()),
        double(device.height()) / (kPictureShot.height() * picture.height()));
    const double scale = std::min(cover, holdShot);
    const QSize scaledSize(std::max(1, int(std::ceil(picture.width() * scale))),
        std::max(1, int(std::ceil(picture.height() * scale))));
    Fitted fitted;
    fitted.image = picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.image.setDevicePixelRatio(ratio);
    const QSizeF size = fitted.image.deviceIndependentSize();
    // The shot's middle at the card's middle, as far as the picture
    // reaches past the card's sides.
    const auto place = [](double middle, double focus, double length, double extent) {
        return std::clamp(
            middle - focus * length, std::min(extent - length, 0.0), std::max(extent - length, 0.0));
    };
    const QRectF area(QPointF(0, 0), QSizeF(logical));
    const QPointF focus = kPictureShot.center();
    fitted.at = QRectF(place(area.center().x(), focus.x(), size.width(), area.width()),
        place(area.center().y(), focus.y(), size.height(), area.height()), size.width(), size.height());
    return fitted;
}

// A card's rounded background in `fill` with the fitted picture and the
// shade, at `logical` size and `ratio` device pixels a point. Any thread.
QImage WelcomeCarousel::composeBackdrop(
    const Fitted& fitted, const QSize& logical, qreal ratio, const QColor& fill)
{
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    QImage backdrop(device.isEmpty() ? QSize(1, 1) : device, QImage::Format_ARGB32_Premultiplied);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(logical));
    QPainterPath clip;
    clip.addRoundedRect(area, kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    painter.fillRect(area, fill);
    // A picture that cannot be read leaves the card its background.
    if (!fitted.image.isNull() && !device.isEmpty()) {
        const QImage& scaled = fitted.image;
        const QRectF& at = fitted.at;
        painter.drawImage(at.topLeft(), scaled);
        // Where the picture is narrower or flatter than the card, its
        // outermost pixels are stretched over the rest.
        const double w = scaled.width();
        const double h = scaled.height();
        if (at.left() > 0) {
            painter.drawImage(QRectF(0, at.top(), at.left(), at.height()), scaled, QRectF(0, 0, 1, h));
            painter.drawImage(QRectF(at.right(), at.top(), area.width() - at.right(), at.height()), scaled,
                QRectF(w - 1, 0, 1, h));
        }
        if (at.top() > 0) {
            painter.drawImage(QRectF(at.left(), 0, at.width(), at.top()), scaled, QRectF(0, 0, w, 1));
            painter.drawImage(QRectF(at.left(), at.bottom(), at.width(), area.height() - at.bottom()), scaled,
                QRectF(0, h - 1, w, 1));
        }
    }
    const double bottom = area.bottom();
    const double shade = std::min<double>(kShadeHeight, area.height());
    QLinearGradient gradient(0, bottom - shade, 0, bottom);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 199));
    painter.fillRect(QRectF(0, bottom - shade, area.width(), shade), gradient);
    painter.end();
    return backdrop;
}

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

void WelcomeCarousel::setCards(const QList<Card>& cards)
{
    m_cards = cards;
    if (m_cards.isEmpty())
        runTimers();
    setCurrentIndex(0);
}

void WelcomeCarousel::setCurrentIndex(int index)
{
    if (m_cards.isEmpty())
        return;
    const int n = static_cast<int>(m_cards.size());
    m_current = ((index % n) + n) % n;
    m_alternate = false;
    // Only the card on show keeps its scaled pictures: the others' are made
    // again ahead of them, and a scaled picture is as large as a backdrop.
    const Card& card = m_cards[m_current];
    m_fitted.removeIf([&card](const std::pair<const QString&, Fitted&>& entry) {
        return entry.first != card.imagePath && entry.first != card.altImagePath;
    });
    // A card chosen by hand gets its full time before the next one.
    runTimers();
    update();
    Q_EMIT indexChanged(m_current);
}

void WelcomeCarousel::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    runTimers();
}

void WelcomeCarousel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // The backdrops carry the background: made again in the new one, from
    // the pictures already scaled (scaling is most of a backdrop's making).
    // Those being made ahead give their scaled pictures when taken.
    m_scaled.clear();
    update();
}

QColor WelcomeCarousel::placeholderColour() const
{
    return m_dark ? kDarkPlaceholder : kLightPlaceholder;
}

void WelcomeCarousel::runTimers()
{
    if (m_paused || m_cards.isEmpty()) {
        m_advanceTimer.stop();
        m_frameTimer.stop();
        return;
    }
    m_advanceTimer.start();
    if (m_cards[m_current].altImagePath.isEmpty())
        m_frameTimer.stop();
    else
        m_frameTimer.start();
}

WelcomeCarousel::~WelcomeCarousel() = default;

QImage WelcomeCarousel::loadImage(const QString& path)
{
    auto it = m_images.constFind(path);
    if (it == m_images.constEnd()) {
        if (takeMadeAhead(path))
            return m_images.value(path);
        it = m_images.insert(path, QImage(path));
    }
    return *it;
}

bool WelcomeCarousel::takeMadeAhead(const QString& path)
{
    const auto making = m_making.constFind(path);
    if (making == m_making.constEnd())
        return false;
    const Backdrop made = making->get();
    m_making.remove(path);
    m_images.insert(path, made.picture);
    m_fitted.insert(path, made.fitted);
    if (made.dark == m_dark)
        m_scaled.insert(path, made.image);
    return true;
}

const QImage& WelcomeCarousel::backdrop(const QString& path)
{
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    if (device != m_scaledFor) {
        m_scaled.clear();
        m_fitted.clear();
        m_making.clear();
        m_scaledFor = device;
    }
    if (!m_scaled.contains(path))
        takeMadeAhead(path);
    if (!m_scaled.contains(path)) {
        auto fitted = m_fitted.constFind(path);
        if (fitted == m_fitted.constEnd())
            fitted = m_fitted.insert(path, fitPicture(loadImage(path), size(), ratio));
        m_scaled.insert(path, composeBackdrop(*fitted, size(), ratio, placeholderColour()));
    }
    return *m_scaled.constFind(path);
}

void WelcomeCarousel::makeBackdropsAhead()
{
    if (m_cards.isEmpty() || m_scaledFor.isEmpty())
        return;
    const Card& current = m_cards[m_current];
    const Card& next = m_cards[(m_current + 1) % m_cards.size()];
    for (const QString& path : { current.altImagePath, next.imagePath, next.altImagePath }) {
        if (path.isEmpty() || m_scaled.contains(path) || m_making.contains(path))
            continue;
        const bool known = m_images.contains(path);
        auto make = [path, known, picture = m_images.value(path), logical = size(),
                        ratio = devicePixelRatioF(), fill = placeholderColour(), dark = m_dark] {
            platform::lowerThisThreadPriority(kAheadNiceSteps);
            Backdrop made;
            made.picture = known ? picture : QImage(path);
            made.fitted = fitPicture(made.picture, logical, ratio);
            made.image = composeBackdrop(made.fitted, logical, ratio, fill);
            made.dark = dark;
            return made;
        };
        m_making.insert(path, std::async(std::launch::async, std::move(make)).share());
    }
}

bool WelcomeCarousel::backdropMade(const QString& path) const
{
    if (m_scaled.contains(path))
        return true;
    const auto making = m_making.constFind(path);
    return making != m_making.constEnd()
        && making->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
        painter.setBrush(placeholderColour());
        painter.drawRoundedRect(area, kCornerRadius, kCornerRadius);
        return;
    }

    // The picture, its rounded corners and the shade come from one copy
    // made for this size; only the texts and dots are drawn each time.
    const Card& card = m_cards[m_current];
    const bool alternate
        = !card.altImagePath.isEmpty() && m_alternate && !loadImage(card.altImagePath).isNull();
    painter.drawImage(QPointF(0, 0), backdrop(alternate ? card.altImagePath : card.imagePath));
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
    makeBackdropsAhead();
}

} // namespace kivrel::ui
