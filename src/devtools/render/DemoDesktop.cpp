#include "devtools/render/DemoDesktop.h"

#include "devtools/render/DemoText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace kivrel::render {
namespace {

QFont demoFont(int pixelSize, int weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QPen solidPen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A linear gradient from `from` to `to` over all of `area`.
void fillLinear(
    QPainter& painter, const QRect& area, const QPointF& from, const QPointF& to, const QGradientStops& stops)
{
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    painter.fillRect(area, gradient);
}

// A radial glow of `color` fading out at `radius`, over all of `area`.
void fillGlow(QPainter& painter, const QRect& area, const QPointF& centre, double radius, const QColor& color)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, color);
    QColor clear = color;
    clear.setAlpha(0);
    glow.setColorAt(1, clear);
    // Past `radius` the glow is clear: only the circle's square is blended.
    const QRect square = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
    painter.fillRect(area & square, glow);
}

void startPainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

const QColor kInk(0x1C, 0x20, 0x30);
const QColor kMuted(0x78, 0x80, 0x96);
const QColor kCardBorder(0xE4, 0xE7, 0xF0);

struct StatCard {
    const char* label;
    const char* value;
    const char* change;
};
constexpr std::array<StatCard, 3> kStatCards { { { "Revenue", "$48,290", "+24.5%" },
    { "Active users", "12,840", "+8.1%" }, { "Conversion", "3.2%", "+0.6%" } } };

struct Order {
    const char* name;
    const char* mail;
    const char* amount;
};
constexpr std::array<Order, 3> kOrders { { { "Nadia Okafor", "nadia@northwind-demo.com", "$1,999.00" },
    { "Tomas Lindqvist", "tomas@northwind-demo.com", "$39.00" },
    { "Priya Raman", "priya@northwind-demo.com", "$299.00" } } };

struct Feature {
    int hue;
    const char* title;
    const char* description;
};
constexpr std::array<Feature, 8> kFeatures { {
    { 212, "Capture anywhere", "Select any region, window or button with one shortcut." },
    { 18, "Annotate in seconds", "Arrows, text, numbers, mosaic and more, right on the shot." },
    { 140, "Pin to your desktop", "Keep a reference floating above every other window." },
    { 280, "Search your history", "Find any screenshot by the words that appear inside it." },
    { 340, "Record screen and GIF", "Capture clicks and keystrokes, then export as MP4 or GIF." },
    { 48, "Edit and polish", "Backgrounds, padding and shadows turn shots into visuals." },
    { 190, "Share with a link", "Upload and copy a private link, with expiry and password." },
    { 258, "Step-by-step guides", "Turn clicks into a polished how-to document automatically." },
} };

// Demo texts go through the demo's own table (demoTr), not Qt's catalogues.
QString desktopText(const char* text)
{
    return demoTr(QString::fromUtf8(text));
}

void paintAppChart(QPainter& p, const QColor& accent, int variant)
{
    const QRectF c(224, 232, 852, 208);
    p.setPen(kCardBorder);
    p.setBrush(Qt::white);
    p.drawRoundedRect(c, 16, 16);
    p.setPen(kInk);
    p.setFont(demoFont(17, 600));
    p.drawText(c.adjusted(24, 16, 0, 0), Qt::AlignLeft | Qt::AlignTop, desktopText("Revenue"));
    QList<QPointF> points;
    for (int i = 0; i < 24; ++i) {
        const double x = c.x() + 28 + (c.width() - 56) * i / 23.0;
        const double y = (c.bottom() - 28)
            - (c.height() - 84) * (0.28 + 0.55 * i / 23.0 + 0.1 * std::sin(0.9 * i + variant));
        points.append(QPointF(x, y));
    }
    QPainterPath area(QPointF(points.first().x(), c.bottom() - 24));
    QPainterPath line(points.first());
    for (const QPointF& point : points) {
        area.lineTo(point);
        if (&point != &points.first())
            line.lineTo(point);
    }
    area.lineTo(QPointF(points.last().x(), c.bottom() - 24));
    QLinearGradient fill(0, c.y(), 0, c.bottom());
    QColor top = accent;
    top.setAlpha(90);
    QColor bottom = accent;
    bottom.setAlpha(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(area);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
}

void paintAppOrders(QPainter& p)
{
    const QRectF o(224, 462, 852, 196);
    p.setPen(kCardBorder);
    p.setBrush(Qt::white);
    p.drawRoundedRect(o, 16, 16);
    p.setPen(kInk);
    p.setFont(demoFont(17, 600));
    p.drawText(o.adjusted(24, 14, 0, 0), Qt::AlignLeft | Qt::AlignTop, desktopText("Recent orders"));
    const int vcenter = Qt::AlignLeft | Qt::AlignVCenter;
    for (int r = 0; r < 3; ++r) {
        const double t = o.y() + 56 + 44 * r;
        p.setPen(QColor(0xEC, 0xEE, 0xF5));
        p.drawLine(QPointF(o.x() + 20, t), QPointF(o.right() - 20, t));
        p.setPen(kInk);
        p.setFont(demoFont(15, 600));
        p.drawText(QRectF(o.x() + 24, t, 200, 44), vcenter, QString::fromUtf8(kOrders[r].name));
        p.setPen(kMuted);
        p.setFont(demoFont(15, 400));
        p.drawText(QRectF(o.x() + 232, t, 260, 44), vcenter, QString::fromUtf8(kOrders[r].mail));
        p.setPen(kInk);
        p.drawText(QRectF(o.x() + 520, t, 140, 44), vcenter, QString::fromUtf8(kOrders[r].amount));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 160, 88, 30));
        const QRectF pill(o.right() - 120, t + 10, 72, 24);
        p.drawRoundedRect(pill, 12, 12);
        p.setPen(QColor(0x12, 0x82, 0x46));
        p.setFont(demoFont(13, 600));
        p.drawText(pill, Qt::AlignCenter, desktopText("Paid"));
    }
}

} // namespace

QImage paintDemoApp(QSize pixelSize, int variant, int highlightedCard, const QString& title)
{
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF6, 0xF7, 0xFB));
    if (image.isNull())
        return image;
    QPainter p(&image);
    startPainter(p);
    p.scale(pixelSize.width() / 1100.0, pixelSize.height() / 680.0);
    const QColor accent = QColor::fromHsv((variant * 38 + 215) % 360, 190, 235);
    const int vcenter = Qt::AlignLeft | Qt::AlignVCenter;

    p.fillRect(QRectF(0, 0, 200, 680), Qt::white);
    p.fillRect(QRectF(199, 0, 1, 680), QColor(0xE6, 0xE8, 0xF0));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(24, 22, 30, 30), 9, 9);
    p.setPen(kInk);
    p.setFont(demoFont(19, 700));
    p.drawText(QRectF(64, 20, 120, 34), vcenter, QStringLiteral("Acme"));

    const char* const navigation[] = { "Overview", "Reports", "Customers", "Billing", "Settings" };
    for (int i = 0; i < 5; ++i) {
        const QRectF item(14, 84 + 48 * i, 172, 40);
        const QRectF text(30, 84 + 48 * i, 156, 40);
        if (i == 0) {
            QColor box = accent;
            box.setAlpha(36);
            p.setPen(Qt::NoPen);
            p.setBrush(box);
            p.drawRoundedRect(item, 10, 10);
            p.setPen(accent.darker(125));
            p.setFont(demoFont(15, 600));
        } else {
            p.setPen(kMuted);
            p.setFont(demoFont(15, 400));
        }
        p.drawText(text, vcenter, desktopText(navigation[i]));
    }

    p.setPen(kInk);
    p.setFont(demoFont(26, 700));
    p.drawText(QRectF(232, 14, 400, 50), vcenter, title);

    p.setPen(QColor(0xE2, 0xE5, 0xEE));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(740, 18, 250, 40), 20, 20);
    p.setPen(kMuted);
    p.setFont(demoFont(14, 400));
    p.drawText(QRectF(766, 18, 200, 40), vcenter, desktopText("Search"));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((variant * 60 + 20) % 360, 120, 230));
    p.drawEllipse(QRectF(1020, 18, 40, 40));

    for (int i = 0; i < 3; ++i) {
        const QRectF card(224 + 290 * i, 92, 272, 118);
        p.setPen(i == highlightedCard ? solidPen(accent, 3) : solidPen(kCardBorder, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 16, 16);
        const int topLeft = Qt::AlignLeft | Qt::AlignTop;
        p.setPen(kMuted);
        p.setFont(demoFont(14, 400));
        p.drawText(card.adjusted(20, 16, 0, 0), topLeft, desktopText(kStatCards[i].label));
        p.setPen(kInk);
        p.setFont(demoFont(32, 700));
        p.drawText(card.adjusted(20, 40, 0, 0), topLeft, QString::fromUtf8(kStatCards[i].value));
        p.setPen(QColor(0x18, 0xA0, 0x58));
        p.setFont(demoFont(14, 600));
        p.drawText(card.adjusted(20, 86, 0, 0), topLeft,
            QStringLiteral("▲ ") + QString::fromUtf8(kStatCards[i].change));
    }
    paintAppChart(p, accent, variant);
    paintAppOrders(p);
    return image;
}

QImage paintDemoDesktop(double devicePixelRatio, DesktopLayout* layout)
{
    QImage image(
        qRound(1280 * devicePixelRatio), qRound(800 * devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    startPainter(p);
    const QRect all(0, 0, 1280, 800);

    fillLinear(p, all, QPointF(0, 0), QPointF(1280, 800),
        { { 0, QColor(0x26, 0x1C, 0x6E) }, { 0.5, QColor(0x62, 0x38, 0xC4) },
            { 1, QColor(0xEC, 0x70, 0xA0) } });
    fillGlow(p, all, QPointF(980, 120), 520, QColor(255, 210, 160, 150));

    p.fillRect(QRect(0, 0, 1280, 28), QColor(255, 255, 255, 46));
    p.setPen(Qt::white);
    p.setFont(demoFont(13, 600));
    p.drawText(QRect(18, 0, 400, 28), Qt::AlignLeft | Qt::AlignVCenter,
        desktopText("Safari     File     Edit     View     History"));
    p.setFont(demoFont(13, 400));
    p.drawText(QRect(1060, 0, 200, 28), Qt::AlignRight | Qt::AlignVCenter, desktopText("Thu 15 Oct   9:41"));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(46, 466, 380, 250), 14, 14);
    p.setBrush(QColor(0xFF, 0xF4, 0xCD));
    p.drawRoundedRect(QRectF(40, 458, 380, 250), 14, 14);
    p.setPen(QColor(0x6E, 0x5A, 0x1E));
    p.setFont(demoFont(15, 600));
    p.drawText(QRectF(62, 478, 340, 30), Qt::AlignLeft | Qt::AlignVCenter, desktopText("Launch checklist"));
    p.setFont(demoFont(14, 400));
    const QString note = desktopText("☑ Final copy review") + u'\n' + desktopText("☑ Pricing page live")
        + u'\n' + desktopText("☐ Update screenshots") + u'\n' + desktopText("☐ Send changelog");
    p.drawText(QRectF(62, 516, 340, 150), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note);

    const QRectF w(170, 64, 940, 678);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 10));
    for (int k = 0; k <= 5; ++k) {
        p.drawRoundedRect(QRectF(w.x() - 3 * k, w.y() - 2 * k, w.width() + 6 * k, w.height() + 7 * k),
            16 + 2 * k, 16 + 2 * k);
    }
    p.setBrush(QColor(0xEC, 0xED, 0xF2));
    p.drawRoundedRect(w, 14, 14);
    const QColor buttons[] = { QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40) };
    for (int j = 0; j < 3; ++j) {
        p.setBrush(buttons[j]);
        p.drawEllipse(QPointF(w.x() + 22 + 22 * j, w.y() + 19), 6.5, 6.5);
    }
    p.setPen(QColor(0x5A, 0x60, 0x73));
    p.setFont(demoFont(13, 600));
    p.drawText(QRectF(w.x(), w.y(), w.width(), 38), Qt::AlignCenter, desktopText("Acme — Dashboard"));
    const QImage app
        = paintDemoApp(QSize(int(w.width() * devicePixelRatio), int((w.height() - 38) * devicePixelRatio)), 0,
            -1, desktopText("Overview"));
    p.drawImage(QRectF(w.x(), w.y() + 38, w.width(), w.height() - 38), app);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(420, 728, 440, 62), 20, 20);
    const int hues[] = { 210, 12, 130, 280, 48, 330, 180 };
    for (int j = 0; j < 7; ++j) {
        p.setBrush(QColor::fromHsv(hues[j], 170, 240));
        p.drawRoundedRect(QRectF(436 + 60 * j, 738, 44, 44), 11, 11);
    }
    p.end();
    if (layout) {
        layout->window = w;
        layout->titleBar = 38;
        layout->scale = 940.0 / 1100.0;
    }
    return image;
}

void veilAround(
    QPainter& painter, const QRectF& region, const QColor& veil, const QColor& line, double lineOutset)
{
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(kDemoDesktopSize)));
    QPainterPath inside;
    inside.addRect(region);
    painter.fillPath(outside.subtracted(inside), veil);
    painter.setPen(QPen(line, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(region.adjusted(-lineOutset, -lineOutset, lineOutset, lineOutset));
}

QImage paintFeaturePage(int widthPx, double devicePixelRatio)
{
    QImage image(int(widthPx * devicePixelRatio), int(kFeaturePageHeight * devicePixelRatio),
        QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    startPainter(p);
    const double width = widthPx;
    p.fillRect(QRect(0, 0, widthPx, kFeaturePageHeight), QColor(0xF6, 0xF7, 0xFB));
    const int vcenter = Qt::AlignLeft | Qt::AlignVCenter;
    p.setPen(kInk);
    p.setFont(demoFont(30, 700));
    p.drawText(QRect(32, 22, widthPx - 64, 44), vcenter, QStringLiteral("Everything you need to capture"));
    const QColor grey(0x6E, 0x74, 0x87);
    p.setPen(grey);
    p.setFont(demoFont(15, 400));
    p.drawText(QRect(32, 66, widthPx - 64, 26), vcenter,
        QStringLiteral("One small app for screenshots, recordings and guides."));
    for (int i = 0; i < 8; ++i) {
        const double y = 112 + 358 * i;
        const int hue = kFeatures[i].hue;
        p.setPen(solidPen(kCardBorder, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(24, y, width - 48, 340), 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(hue, 160, 240));
        const QRectF badge(48, y + 26, 54, 54);
        p.drawRoundedRect(badge, 14, 14);
        p.setPen(QColor::fromHsv(hue, 40, 255));
        p.setFont(demoFont(22, 700));
        p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        p.setPen(kInk);
        p.setFont(demoFont(22, 600));
        p.drawText(QRectF(120, y + 22, width - 200, 34), vcenter, QString::fromUtf8(kFeatures[i].title));
        p.setPen(grey);
        p.setFont(demoFont(15, 400));
        p.drawText(
            QRectF(120, y + 56, width - 200, 26), vcenter, QString::fromUtf8(kFeatures[i].description));

        const QRectF panel(48, y + 104, width - 96, 150);
        QLinearGradient fill(48, y + 104, width - 48, y + 254);
        fill.setColorAt(0, QColor::fromHsv(hue, 70, 255));
        fill.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 120, 250));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(panel, 14, 14);
        p.setBrush(QColor(255, 255, 255, 190));
        for (int k = 0; k < 4; ++k)
            p.drawRoundedRect(
                QRectF(panel.x() + 22, panel.y() + 20 + 30 * k, ((53 * i + 97 * k) % 260) + 120, 16), 8, 8);
        p.setBrush(QColor(255, 255, 255, 230));
        const double disc = 68 + 6 * (i % 3);
        p.drawEllipse(QPointF(panel.right() - 70, panel.center().y()), disc / 2, disc / 2);
        p.setBrush(QColor(0xD2, 0xD6, 0xE4));
        for (int m = 0; m < 3; ++m)
            p.drawRoundedRect(QRectF(48, y + 272 + 18 * m, ((71 * i + 131 * m) % 460) + 200, 9), 4.5, 4.5);
    }
    return image;
}

QRectF promoCardRect(QSizeF cropSize)
{
    const double aspect = cropSize.width() / cropSize.height();
    const QSizeF card = 1230 / aspect > 1060 ? QSizeF(1060 * aspect, 1060) : QSizeF(1230, 1230 / aspect);
    return QRectF(QPointF(700 - card.width() / 2, 660 - card.height() / 2), card);
}

QImage framePromoShot(const QImage& shot, const QRectF& crop)
{
    const double dpr = shot.devicePixelRatio();
    const QRectF area = crop.isNull() ? QRectF(0, 0, shot.width() / dpr, shot.height() / dpr) : crop;
    const QImage piece
        = shot.copy(QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr).toRect());
    const QRectF card = promoCardRect(area.size());

    QImage poster(1400, 1500, QImage::Format_ARGB32_Premultiplied);
    poster.fill(Qt::transparent);
    {
        QPainter p(&poster);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect all(0, 0, 1400, 1500);
        fillLinear(p, all, QPointF(0, 0), QPointF(0, 1500),
            { { 0, QColor(0xF8, 0xC4, 0xEC) }, { 0.55, QColor(0xD2, 0xBE, 0xFA) },
                { 1, QColor(0xA0, 0xCA, 0xFC) } });
        fillGlow(p, all, QPointF(0, 1500), 900, QColor(140, 196, 255, 230));
        fillGlow(p, all, QPointF(1400, 0), 800, QColor(255, 190, 226, 200));
    }
    QPainter p(&poster);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 90, 7));
    for (int i = 0; i < 14; ++i) {
        p.drawRoundedRect(QRectF(card.x() - 2.4 * i, card.y() + 12 - 1.2 * i, card.width() + 4.8 * i,
                              card.height() + 4 + 4.6 * i),
            38 + 2 * i, 38 + 2 * i);
    }
    QPainterPath rounded;
    rounded.addRoundedRect(card, 36, 36);
    p.setClipPath(rounded);
    p.drawImage(card, piece);
    p.setClipping(false);
    p.setPen(solidPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, 36, 36);
    return poster;
}

} // namespace kivrel::render
