#include "capture/scroll/ScrollPages.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace kivrel::test {

namespace {

const QStringList kWords = { "the", "scroll", "capture", "window", "frame", "of", "and", "display", "page",
    "reads", "while", "moving", "content", "under", "a", "stitched", "image", "rows", "column", "fixed",
    "header", "with", "every", "offset", "light", "theme", "quietly", "stays", "where", "it", "belongs", "on",
    "screen", "grid", "photos", "in", "text", "people", "wheel", "fling" };

const QStringList kCode = { "if", "(", ")", "{", "}", "return", "const", "auto", "int", "count", "=", "0;",
    "for", "value", "index", "+=", "std::", "vector", "<int>", "size()", "->", "frame", "offset", "nullptr",
    "static", "void", "bool", "true;", "false", "width", "height", "//" };

const char16_t kHanzi[] = u"的一是不了人我在有他这为之大来以个中上们到说国和地也子时道出而要于就下得可你年生"
                          u"自会那后能对着事其里所去行过家十用发天如然作方成者多日都三小军二无同么经法当起与"
                          u"好看学进种将还分此心前面又定见只主没公从知";

QString randomText(std::mt19937& rng, int words)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kWords.size()) - 1);
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << kWords[pick(rng)];
    return out.join(QLatin1Char(' '));
}

QString randomHanzi(std::mt19937& rng, int count)
{
    const int n = static_cast<int>(sizeof(kHanzi) / sizeof(kHanzi[0])) - 1;
    std::uniform_int_distribution<int> pick(0, n - 1);
    QString out;
    for (int i = 0; i < count; ++i) {
        out += QChar(kHanzi[pick(rng)]);
        if (i % 23 == 22)
            out += QChar(u'，');
    }
    return out + QChar(u'。');
}

QFont font(const char* family, double pixels, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

// Logical-pixel painting helpers: every page is drawn in logical units on a
// physical image.
void drawCode(QPainter& p, double w, double h, std::mt19937& rng)
{
    p.fillRect(QRectF(0, 0, w, h), QColor(250, 250, 250));
    p.setFont(font("DejaVu Sans Mono", 13));
    const QColor colours[]
        = { QColor(80, 80, 80), QColor(0, 51, 179), QColor(6, 125, 23), QColor(160, 160, 160) };
    std::uniform_int_distribution<int> token(0, static_cast<int>(kCode.size()) - 1);
    std::uniform_int_distribution<int> tokens(2, 9);
    std::uniform_int_distribution<int> indent(0, 4);
    std::uniform_int_distribution<int> colour(0, 3);
    std::uniform_int_distribution<int> blank(0, 3);
    int line = 1;
    for (double y = 4; y < h; y += 18, ++line) {
        p.setPen(QColor(190, 190, 190));
        p.drawText(QPointF(6, y + 13), QString::number(line));
        if (blank(rng) == 0)
            continue;
        double x = 48 + 28 * indent(rng);
        const int n = tokens(rng);
        for (int i = 0; i < n && x < w; ++i) {
            const QString t = kCode[token(rng)];
            p.setPen(colours[colour(rng)]);
            p.drawText(QPointF(x, y + 13), t);
            x += 8 * (t.size() + 1);
        }
    }
}

void drawArticle(QPainter& p, double w, double h, std::mt19937& rng)
{
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    std::uniform_int_distribution<int> chance(0, 2);
    std::uniform_int_distribution<int> flat(300, 650);
    std::uniform_int_distribution<int> paragraphs(2, 5);
    std::uniform_int_distribution<int> words(30, 90);
    double y = 20;
    while (y < h) {
        if (chance(rng) == 0) {
            // A large blank section with one heading in it.
            const double gap = flat(rng);
            p.setPen(QColor(20, 20, 20));
            p.setFont(font("DejaVu Serif", 26, true));
            p.drawText(QRectF(32, y + gap / 2, w - 64, 40), Qt::AlignLeft, randomText(rng, 3));
            y += gap;
            continue;
        }
        p.setPen(QColor(20, 20, 20));
        p.setFont(font("DejaVu Serif", 22, true));
        p.drawText(QRectF(32, y, w - 64, 34), Qt::AlignLeft, randomText(rng, 4));
        y += 44;
        p.setFont(font("DejaVu Serif", 15));
        p.setPen(QColor(40, 40, 40));
        for (int i = paragraphs(rng); i > 0 && y < h; --i) {
            QRectF used;
            p.drawText(QRectF(32, y, w - 64, h), Qt::TextWordWrap, randomText(rng, words(rng)), &used);
            y += used.height() + 14;
        }
        y += 20;
    }
}

void drawSheet(QPainter& p, double w, double h, std::mt19937& rng)
{
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    const QStringList values = { "0", "12.50", "N/A", "TRUE", "", "1,000" };
    std::uniform_int_distribution<int> pick(0, static_cast<int>(values.size()) - 1);
    p.setFont(font("DejaVu Sans", 12));
    const double rowHeight = 22;
    const double colWidth = 96;
    int row = 1;
    for (double y = 0; y < h; y += rowHeight, ++row) {
        p.fillRect(QRectF(0, y, 48, rowHeight), QColor(243, 243, 243));
        p.setPen(QColor(90, 90, 90));
        p.drawText(QRectF(0, y, 44, rowHeight), Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
        p.setPen(QColor(30, 30, 30));
        for (double x = 48; x < w; x += colWidth)
            p.drawText(QRectF(x + 4, y, colWidth - 8, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                values[pick(rng)]);
        p.setPen(QColor(208, 208, 208));
        p.drawLine(QPointF(0, y + rowHeight - 0.5), QPointF(w, y + rowHeight - 0.5));
    }
    p.setPen(QColor(208, 208, 208));
    for (double x = 48; x < w; x += colWidth)
        p.drawLine(QPointF(x - 0.5, 0), QPointF(x - 0.5, h));
}

void drawChinese(QPainter& p, double w, double h, std::mt19937& rng)
{
    p.fillRect(QRectF(0, 0, w, h), QColor(255, 255, 253));
    std::uniform_int_distribution<int> length(40, 160);
    double y = 16;
    while (y < h) {
        p.setPen(QColor(10, 10, 10));
        p.setFont(font("Noto Serif CJK SC", 22, true));
        p.drawText(QRectF(24, y, w - 48, 34), Qt::AlignLeft, randomHanzi(rng, 8));
        y += 46;
        p.setFont(font("Noto Serif CJK SC", 15));
        p.setPen(QColor(50, 50, 50));
        for (int i = 0; i < 3 && y < h; ++i) {
            QRectF used;
            p.drawText(QRectF(24, y, w - 48, h), Qt::TextWordWrap, randomHanzi(rng, length(rng)), &used);
            y += used.height() + 12;
        }
        y += 16;
    }
}

// Smooth photos: a few soft waves and wide blobs, no grain, so neighbouring
// rows differ by well under one grey level.
void drawSmoothPhotos(QImage& image, double dpr, std::mt19937& rng)
{
    image.fill(Qt::white);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int gap = static_cast<int>(16 * dpr);
    const int photoW = (image.width() - 3 * gap) / 2;
    const int photoH = static_cast<int>(260 * dpr);
    QPainter p(&image);
    p.scale(dpr, dpr);
    p.setFont(font("DejaVu Sans", 13));
    p.setPen(QColor(60, 60, 60));
    for (int top = gap; top < image.height(); top += photoH + 2 * gap + static_cast<int>(20 * dpr)) {
        for (int col = 0; col < 2; ++col) {
            const int left = gap + col * (photoW + gap);
            double ph[6];
            for (double& v : ph)
                v = unit(rng) * 6.283;
            const double fx = (0.004 + 0.006 * unit(rng)) / dpr;
            const double fy = (0.004 + 0.006 * unit(rng)) / dpr;
            const double bx = left + unit(rng) * photoW;
            const double by = top + unit(rng) * photoH;
            const double br = (60 + 60 * unit(rng)) * dpr;
            for (int y = top; y < std::min(top + photoH, image.height()); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = left; x < left + photoW; ++x) {
                    const double blob
                        = std::exp(-((x - bx) * (x - bx) + (y - by) * (y - by)) / (2 * br * br));
                    const double r
                        = 120 + 70 * std::sin(x * fx + ph[0]) + 40 * std::sin(y * fy + ph[1]) + 50 * blob;
                    const double g = 110 + 60 * std::sin(x * fx * 0.7 + y * fy + ph[2])
                        + 30 * std::cos(y * fy * 1.3 + ph[3]);
                    const double b = 100 + 60 * std::sin(y * fy * 0.8 + ph[4]) + 40 * std::cos(x * fx + ph[5])
                        - 40 * blob;
                    row[x] = qRgb(std::clamp(static_cast<int>(std::lround(r)), 0, 255),
                        std::clamp(static_cast<int>(std::lround(g)), 0, 255),
                        std::clamp(static_cast<int>(std::lround(b)), 0, 255));
                }
            }
            p.drawText(QPointF(left / dpr, (top + photoH) / dpr + 16), randomText(rng, 4));
        }
    }
}

void drawDarkChat(QPainter& p, double w, double h, std::mt19937& rng)
{
    p.fillRect(QRectF(0, 0, w, h), QColor(30, 31, 34));
    p.setRenderHint(QPainter::Antialiasing);
    std::uniform_int_distribution<int> words(3, 40);
    std::uniform_int_distribution<int> side(0, 1);
    std::uniform_int_distribution<int> minute(0, 59);
    const QFont body = font("DejaVu Sans", 14);
    const QFont small = font("DejaVu Sans", 11);
    double y = 12;
    while (y < h) {
        const bool mine = side(rng) == 1;
        const QString text = randomText(rng, words(rng));
        p.setFont(body);
        const QRectF bound = p.boundingRect(QRectF(0, 0, w * 0.6, h), Qt::TextWordWrap, text);
        const double bw = bound.width() + 24;
        const double bh = bound.height() + 16;
        const double x = mine ? w - bw - 16 : 60;
        if (!mine) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(88, 101, 242));
            p.drawEllipse(QRectF(14, y, 34, 34));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(mine ? QColor(59, 91, 219) : QColor(49, 51, 56));
        p.drawRoundedRect(QRectF(x, y, bw, bh), 10, 10);
        p.setPen(QColor(230, 230, 232));
        p.drawText(QRectF(x + 12, y + 8, bound.width() + 1, bound.height() + 1), Qt::TextWordWrap, text);
        p.setFont(small);
        p.setPen(QColor(140, 142, 150));
        p.drawText(
            QPointF(x + 4, y + bh + 14), QStringLiteral("10:%1").arg(minute(rng), 2, 10, QLatin1Char('0')));
        y += bh + 30;
    }
}

} // namespace

QImage makeRealPage(RealPage kind, int width, int height, double dpr, std::uint32_t seed)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    std::mt19937 rng(seed);
    if (kind == RealPage::SmoothPhoto) {
        drawSmoothPhotos(page, dpr, rng);
        return page;
    }
    QPainter p(&page);
    p.scale(dpr, dpr);
    const double w = width / dpr;
    const double h = height / dpr;
    switch (kind) {
    case RealPage::Code:
        drawCode(p, w, h, rng);
        break;
    case RealPage::Article:
        drawArticle(p, w, h, rng);
        break;
    case RealPage::Sheet:
        drawSheet(p, w, h, rng);
        break;
    case RealPage::Chinese:
        drawChinese(p, w, h, rng);
        break;
    case RealPage::DarkChat:
        drawDarkChat(p, w, h, rng);
        break;
    case RealPage::SmoothPhoto:
        break;
    }
    return page;
}

std::vector<int> scrollOffsets(ScrollPattern pattern, int frameRows, int pageRows, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const int last = pageRows - frameRows;
    std::vector<int> offsets;
    int at = 0;
    const auto go = [&](int step) {
        at = std::clamp(at + step, 0, std::max(last, 0));
        offsets.push_back(at);
    };
    const auto fraction = [&](double lo, double hi) {
        return static_cast<int>(std::lround(frameRows * std::uniform_real_distribution<double>(lo, hi)(rng)));
    };
    switch (pattern) {
    case ScrollPattern::Wheel: {
        const int notch = std::max(1, frameRows / 10);
        std::uniform_int_distribution<int> notches(1, 3);
        go(0);
        for (int i = 0; i < 16; ++i)
            go(notch * (notches(rng) == 3 ? 2 : 1));
        break;
    }
    case ScrollPattern::Trackpad: {
        std::uniform_int_distribution<int> step(1, 10);
        go(0);
        for (int i = 0; i < 40; ++i)
            go(step(rng));
        break;
    }
    case ScrollPattern::Fling:
        go(0);
        for (int i = 0; i < 6; ++i)
            go(fraction(0.72, 0.8));
        break;
    case ScrollPattern::KineticAfterRest:
        for (int step : { 0, 0, 0, 1, 1, 1 })
            go(step);
        for (double f : { 0.6, 0.45, 0.3, 0.18, 0.1, 0.05 })
            go(fraction(f, f + 0.04));
        go(3);
        go(1);
        break;
    case ScrollPattern::DownThenUp:
        at = frameRows;
        go(0);
        for (int i = 0; i < 4; ++i)
            go(fraction(0.2, 0.35));
        for (int i = 0; i < 8; ++i)
            go(-fraction(0.2, 0.3));
        for (int i = 0; i < 12; ++i)
            go(fraction(0.25, 0.4));
        break;
    }
    return offsets;
}

} // namespace kivrel::test
