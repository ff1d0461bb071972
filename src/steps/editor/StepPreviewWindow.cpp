#include "steps/editor/StepPreviewWindow.h"

#include "edit/CanvasBackdrop.h"
#include "platform/GuiThread.h"
#include "platform/HandOver.h"
#include "steps/RichText.h"
#include "steps/StepDocExporter.h"
#include "ui/ActionButton.h"
#include "ui/MenuPanel.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"
#include "ui/WindowDragBar.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QPointer>
#include <QSet>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace kivrel::ui {

namespace {

const QColor kInk(0x1D, 0x1D, 0x1F);
const QColor kSubtle(0x6E, 0x6E, 0x73);
const QColor kFrame(0xE5, 0xE5, 0xEA);
// A picture's place until a worker has made it.
const QColor kPlaceholder(0xF2, 0xF2, 0xF5);
constexpr int kItemGap = 24;
constexpr int kPageTop = 24;
// The backdrop's dot spacing.
constexpr int kDotGrid = 20;
// Room for the page's shadow beside it.
constexpr int kShadowRoom = 16;

QFont sized(const QFont& base, double pixels, int minimum, int weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(std::max(minimum, int(std::lround(pixels))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

double wrapped(const QString& text, const QFont& font, double width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 1000000), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

void drawWrapped(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour)
{
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
    p.restore();
}

class TopBar : public WindowDragBar {
public:
    TopBar(const Theme& theme, QWidget* parent)
        : WindowDragBar(parent)
        , theme(theme)
    { }
    Theme theme;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), theme.sunkenSurface);
    }
};

// Where a picture made on a worker is sent; shared by the canvas and its
// jobs, so that a job outliving its canvas finds it gone.
struct PictureJobs {
    std::atomic<bool> closed { false };
};

// A picture scaled to `box` device pixels over the page's white, so that
// painting it is a plain copy.
QImage onWhitePage(const QImage& picture, const QSize& box)
{
    QImage page(box, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture.size() == box)
        p.drawImage(0, 0, picture);
    else
        p.drawImage(
            QRect(QPoint(0, 0), box), picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return page;
}

// The page. Its texts are painted once into pixmaps and its pictures come
// from workers scaled to the page in device pixels, so that a scrolled frame
// only copies them; both are let go far out of sight.
class PreviewCanvas : public QWidget {
public:
    PreviewCanvas(StepPreviewWindow* owner, const Theme& theme, const QString& title,
        const QList<steps::ExportItem>& items, const steps::ExportOptions& options,
        const PreviewPictures& pictures, QWidget* parent)
        : QWidget(parent)
        , owner(owner)
        , theme(theme)
        , title(title)
        , items(items)
        , options(options)
        , sizes(pictures.sizes)
        , load(pictures.load)
    {
        for (steps::ExportItem& item : this->items)
            item.image = QImage();
        sizes.resize(this->items.size());
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            if (this->items.at(i).callout != steps::Callout::Plain || !load)
                sizes[i] = QSize();
        }
        made.resize(this->items.size());
        texts.resize(this->items.size());
        setObjectName(QStringLiteral("previewCanvas"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }

    ~PreviewCanvas() override { jobs->closed = true; }

    struct Layout {
        double pw = 0, k = 0, m = 0, tw = 0;
        double coverHeight = 0, titleTop = 0, titleHeight = 0, countTop = 0, headerHeight = 0;
        QList<std::pair<double, double>> itemBoxes;
        // Per item, in page coordinates: its texts, and its picture (empty
        // when it has none).
        QList<QRectF> textBoxes;
        QList<QRectF> pictureBoxes;
        // Per item, its description laid out at its width, and where the
        // description's top is in page coordinates; made with the layout so
        // that painting only draws them.
        std::vector<std::unique_ptr<QTextDocument>> documents;
        QList<double> documentHeights;
        QList<QPointF> documentTops;
        QString documentFont; // the font they were laid out in
        double total = 0;
    };

    // The layout of the page for `width`, made again only when the width,
    // the font, the device pixel ratio or a picture's size changes:
    // scrolling repaints with the one made before.
    const Layout& layoutFor(int width)
    {
        const QString fontKey = font().key();
        const double ratio = devicePixelRatioF();
        if (width != laidOutWidth || fontKey != laidOutFont || ratio != laidOutRatio) {
            layout = makeLayout(width);
            laidOutWidth = width;
            laidOutFont = fontKey;
            laidOutRatio = ratio;
            header = QPixmap();
            texts.fill(QPixmap());
            const int key = int(std::lround(layout.pw * ratio));
            if (key != picturesFor) {
                // Made for another width: made again, nearest first.
                picturesFor = key;
                ++generation;
                made.fill(QPixmap());
                loading.clear();
            }
        }
        return layout;
    }

    void relayout()
    {
        laidOutWidth = -1;
        const Layout& l = layoutFor(width());
        const int wanted = int(std::ceil(l.total + 2 * kPageTop));
        if (minimumHeight() != wanted)
            setMinimumHeight(wanted);
        update();
    }

    Layout makeLayout(int width)
    {
        Layout l;
        l.pw = StepPreviewWindow::pageWidthFor(width);
        l.k = l.pw / 860;
        l.m = 56 * l.k;
        l.tw = l.pw - 2 * l.m;
        const double k = l.k;
        double y = l.m;
        if (options.cover) {
            double block = wrapped(title, sized(font(), 34 * k, 12, QFont::Bold), l.tw) + 37 * k;
            if (!options.logo.isNull())
                block += 26 * k + std::max(1.0, std::round(options.logo.height() * logoFactor(k)));
            if (!options.subtitle.trimmed().isEmpty())
                block += 8 * k + wrapped(options.subtitle.trimmed(), sized(font(), 16 * k, 9), l.tw);
            if (!metaLine().isEmpty())
                block += QFontMetricsF(sized(font(), 12 * k, 8)).height();
            l.coverHeight = block;
            y += 42 * k + block;
        }
        l.titleTop = y;
        l.titleHeight = wrapped(title, sized(font(), 26 * k, 12, QFont::Bold), l.tw);
        y += 6 * k + l.titleHeight;
        l.countTop = y;
        const double countHeight = QFontMetricsF(sized(font(), 11.5 * k, 8)).height();
        l.headerHeight = y + countHeight + 1;
        y += 30 * k + countHeight;
        const QFont body = sized(font(), 13 * k, 9);
        // The descriptions depend on the page width and the font only: a
        // layout for another canvas width with the same page, or for a
        // picture of another shape, takes them over from the one before.
        l.documentFont = font().key();
        const bool keep = layout.pw == l.pw && layout.documentFont == l.documentFont
            && layout.documents.size() == std::size_t(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const steps::ExportItem& item = items.at(i);
            double height = 0;
            QRectF picture;
            std::unique_ptr<QTextDocument> document;
            double bodyHeight = 0;
            const auto prepared = [&](double width, const QColor& colour) {
                if (keep) {
                    document = std::move(layout.documents[std::size_t(i)]);
                    return layout.documentHeights.at(i);
                }
                document = std::make_unique<QTextDocument>();
                return steps::rich::prepareDocument(
                    *document, description(item), body, width, colour, accent(), this);
            };
            QPointF documentTop;
            // The text pixmap reaches a little above the item, where the
            // badge's ring is drawn, and down to the description's end.
            double textTop = y;
            double textBottom = y;
            if (item.callout == steps::Callout::Plain) {
                const double indent = item.sub >= 1 ? 24 * k : 0;
                const double badge = item.sub >= 1 ? 24 * k : 26 * k;
                const double iw = l.tw - indent - badge - 9 * k;
                const double titleHeight = wrapped(item.title, sized(font(), 16 * k, 10, QFont::Bold), iw);
                bodyHeight = prepared(iw, kSubtle);
                height = std::max(titleHeight + (bodyHeight > 0 ? 6 * k + bodyHeight : 0), badge);
                documentTop = QPointF(l.m + indent + badge + 9 * k, y + 4 * k + std::max(badge, titleHeight));
                textTop = y - 2;
                textBottom = y + height;
                const QSize source = sizes.at(i);
                if (source.isValid()) {
                    picture = QRectF(l.m + indent + badge + 9 * k, y + height + 10 * k, iw,
                        iw * source.height() / std::max(1, source.width()));
                    height += 10 * k + picture.height();
                    textBottom = picture.top();
                }
            } else {
                bodyHeight = prepared(l.tw - 36 * k, kInk);
                const double labelHeight = QFontMetricsF(sized(font(), 11 * k, 8, QFont::Bold)).height();
                height = (bodyHeight > 0 ? 6 * k + bodyHeight : 0) + 24 * k + labelHeight;
                documentTop = QPointF(l.m + 20 * k, y + 18 * k + labelHeight);
                textBottom = y + height;
            }
            if (bodyHeight > 0 && picture.isEmpty())
                textBottom = std::max(textBottom, documentTop.y() + bodyHeight);
            l.textBoxes.append(QRectF(l.m, textTop, l.tw, textBottom - textTop));
            l.documents.push_back(std::move(document));
            l.documentHeights.append(bodyHeight);
            l.documentTops.append(documentTop);
            l.itemBoxes.append({ y, height });
            l.pictureBoxes.append(picture);
            y += height + kItemGap;
        }
        y += l.m - (items.isEmpty() ? 0 : kItemGap);
        l.total = std::max(160.0, y);
        return l;
    }

    QString metaLine() const
    {
        QStringList parts;
        for (const QString& part : { options.author.trimmed(), options.dateText.trimmed() }) {
            if (!part.isEmpty())
                parts.append(part);
        }
        return parts.join(QStringLiteral(" · "));
    }

    double logoFactor(double k) const
    {
        return std::min(240 * k / options.logo.width(), 64 * k / options.logo.height());
    }

    QColor accent() const { return options.accent.isValid() ? options.accent : QColor(0x00, 0x7D, 0xFF); }

    static QString description(const steps::ExportItem& item)
    {
        const QString rich = steps::rich::sanitize(item.descRich);
        return steps::rich::toPlain(rich).trimmed().isEmpty() ? steps::rich::fromPlain(item.desc) : rich;
    }

    // A page rectangle moved onto the device pixel grid, where a pixmap of
    // it is copied without resampling.
    QRectF snapped(const QRectF& box) const
    {
        const double ratio = devicePixelRatioF();
        return QRectF(std::round(box.left() * ratio) / ratio, std::round(box.top() * ratio) / ratio,
            box.width(), box.height());
    }

    QSize devicePixels(const QRectF& box) const
    {
        const double ratio = devicePixelRatioF();
        return QSize(std::max(1, int(std::lround(box.width() * ratio))),
            std::max(1, int(std::lround(box.height() * ratio))));
    }

    // `box` of the page painted by `paint` (in page coordinates) into a
    // pixmap on white.
    template <typename Paint> QPixmap painted(const QRectF& box, Paint paint) const
    {
        const double ratio = devicePixelRatioF();
        QPixmap pixmap(QSize(int(std::ceil(box.width() * ratio)), int(std::ceil(box.height() * ratio))));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::white);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(-box.topLeft());
        paint(p);
        return pixmap;
    }

    void paintHeader(QPainter& p, const Layout& l) const
    {
        const double k = l.k;
        if (options.cover) {
            double y = l.m;
            if (!options.logo.isNull()) {
                const double f = logoFactor(k);
                const QImage logo
                    = options.logo.scaled(std::max(1, int(std::lround(f * options.logo.width()))),
                        std::max(1, int(std::lround(f * options.logo.height()))), Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
                p.drawImage(QPointF(l.m, y), logo);
                y += 26 * k + logo.height();
            }
            const QFont coverTitle = sized(font(), 34 * k, 12, QFont::Bold);
            const double th = wrapped(title, coverTitle, l.tw);
            drawWrapped(p, QRectF(l.m, y, l.tw, std::min(th, 3 * QFontMetricsF(coverTitle).lineSpacing())),
                title, coverTitle, kInk);
            y += 16 * k + th;
            p.setPen(Qt::NoPen);
            p.setBrush(accent());
            p.drawRoundedRect(QRectF(l.m, y, 64 * k, 5 * k), 2.5 * k, 2.5 * k);
            y += 21 * k;
            const QString subtitle = options.subtitle.trimmed();
            if (!subtitle.isEmpty()) {
                const QFont font16 = sized(font(), 16 * k, 9);
                const double sh = wrapped(subtitle, font16, l.tw);
                drawWrapped(p, QRectF(l.m, y, l.tw, sh), subtitle, font16, kSubtle);
                y += 8 * k + sh;
            }
            const QFont meta = sized(font(), 12 * k, 8);
            drawWrapped(p, QRectF(l.m, y, l.tw, QFontMetricsF(meta).height()), metaLine(), meta, kSubtle);
            const double line = l.m + l.coverHeight + 21 * k;
            p.setPen(QPen(kFrame, 1));
            p.drawLine(QPointF(l.m, line), QPointF(l.pw - l.m, line));
        }
        drawWrapped(p, QRectF(l.m, l.titleTop, l.tw, l.titleHeight), title,
            sized(font(), 26 * k, 12, QFont::Bold), kInk);
        const QFont small = sized(font(), 11.5 * k, 8);
        drawWrapped(p, QRectF(l.m, l.countTop, l.tw, QFontMetricsF(small).height() + 1),
            QCoreApplication::translate("kivrel::ui::StepEditorWindow", "共 %1 步")
                .arg(steps::exportdetail::stepCount(items)),
            small, kSubtle);
    }

    // An item's badge, title and description, or its whole text block.
    void paintItemText(QPainter& p, const Layout& l, qsizetype i) const
    {
        const double k = l.k;
        const steps::ExportItem& item = items.at(i);
        const auto [top, height] = l.itemBoxes.at(i);
        if (item.callout != steps::Callout::Plain) {
            QColor fill;
            QColor border;
            steps::StepDocExporter::calloutColors(item.callout, &fill, &border);
            const QRectF box(l.m, top, l.tw, height);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(box, 10 * k, 10 * k);
            // The bar follows the box's rounded corners.
            QPainterPath rounded;
            rounded.addRoundedRect(box, 10 * k, 10 * k);
            p.save();
            p.setClipPath(rounded, Qt::IntersectClip);
            p.setBrush(border);
            p.drawRect(QRectF(l.m, top, 4 * k, height));
            p.restore();
            const QFont label = sized(font(), 11 * k, 8, QFont::Bold);
            const QString title = item.title.trimmed();
            const QString head = title.isEmpty() ? steps::StepDocExporter::calloutLabel(item.callout) : title;
            const double lh = QFontMetricsF(label).height();
            drawWrapped(p, QRectF(l.m + 20 * k, top + 12 * k, l.tw - 36 * k, lh), head, label, border);
            paintDocument(p, l, i, l.tw - 36 * k);
            return;
        }
        const double indent = item.sub >= 1 ? 24 * k : 0;
        const double badge = item.sub >= 1 ? 24 * k : 26 * k;
        const double x = l.m + indent + badge + 9 * k;
        const double iw = l.tw - indent - badge - 9 * k;
        const QRectF badgeBox(l.m + indent, top, badge, badge);
        // A step's badge is filled with the accent; a sub-step's is a ring.
        if (item.sub >= 1) {
            p.setPen(QPen(accent(), std::max(1.0, 1.2 * k)));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(accent());
        }
        p.drawEllipse(badgeBox);
        p.setFont(sized(font(), (item.sub >= 1 ? 10 : 12) * k, 8, QFont::Bold));
        p.setPen(item.sub >= 1 ? accent() : QColor(Qt::white));
        p.drawText(badgeBox, Qt::AlignCenter, item.label());
        const QFont stepTitle = sized(font(), 16 * k, 10, QFont::Bold);
        const double th = wrapped(item.title, stepTitle, iw);
        drawWrapped(p, QRectF(x, top, iw, th), item.title, stepTitle, kInk);
        paintDocument(p, l, i, iw);
    }

    // An item's description as laid out with the page.
    static void paintDocument(QPainter& p, const Layout& l, qsizetype i, double width)
    {
        const double height = l.documentHeights.at(i);
        if (height <= 0)
            return;
        p.save();
        p.translate(l.documentTops.at(i));
        l.documents.at(std::size_t(i))->drawContents(&p, QRectF(0, 0, width, height));
        p.restore();
    }

    // The part of the canvas the scroll area shows.
    QRect seen() const
    {
        const QWidget* viewport = parentWidget();
        return QRect(QPoint(0, -y()), viewport ? viewport->size() : size());
    }

    // Lets go of what is far out of sight and starts the pictures wanted
    // near it, nearest first, a few at a time.
    void schedule()
    {
        scheduled = false;
        if (!load || width() <= 0)
            return;
        const Layout& l = layoutFor(width());
        const QRect view = seen().translated(0, -kPageTop);
        const int h = std::max(1, view.height());
        const double keepTop = view.top() - 2.0 * h;
        const double keepBottom = view.bottom() + 2.0 * h;
        QList<std::pair<double, int>> wanted;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto [top, height] = l.itemBoxes.at(i);
            if (top + height < keepTop || top > keepBottom) {
                made[i] = QPixmap();
                texts[i] = QPixmap();
                continue;
            }
            if (l.pictureBoxes.at(i).isEmpty() || !made.at(i).isNull() || loading.contains(int(i)))
                continue;
            if (top + height < view.top() - h || top > view.bottom() + h)
                continue;
            const double middle = top + height / 2;
            wanted.append({ std::abs(middle - view.center().y()), int(i) });
        }
        std::sort(wanted.begin(), wanted.end());
        const int most = std::clamp(QThread::idealThreadCount() - 1, 1, 3);
        for (const auto& [distance, index] : wanted) {
            if (running >= most)
                break;
            start(index, devicePixels(l.pictureBoxes.at(index)));
        }
    }

    void scheduleSoon()
    {
        if (scheduled || !load)
            return;
        scheduled = true;
        QTimer::singleShot(0, this, [this] { schedule(); });
    }

    void start(int index, const QSize& box)
    {
        loading.insert(index);
        ++running;
        const QPointer<PreviewCanvas> canvas(this);
        QThreadPool::globalInstance()->start([canvas, load = load, jobs = jobs, index, box,
                                                 generation = generation, mark = platform::HandOverMark()] {
            mark.take();
            QImage full;
            QImage page;
            if (!jobs->closed) {
                full = load(index);
                if (!full.isNull() && !jobs->closed) {
                    // A picture of another shape than its header said
                    // keeps the width and takes its own height.
                    const QSize shaped(box.width(),
                        std::max(1,
                            int(std::lround(
                                double(box.width()) * full.height() / std::max(1, full.width())))));
                    page = onWhitePage(full, shaped);
                }
            }
            if (jobs->closed)
                return;
            platform::onGuiThread(canvas, [index, generation, size = full.size(), page](PreviewCanvas* c) {
                c->arrived(index, generation, size, page);
            });
        });
    }

    void arrived(int index, int madeFor, const QSize& size, const QImage& page)
    {
        --running;
        if (madeFor == generation && index < items.size()) {
            loading.remove(index);
            const QSize actual = page.isNull() ? QSize() : size;
            if (actual != sizes.at(index)) {
                // Unreadable after all, or of another shape: laid out again
                // (an unreadable one without its box, never asked again).
                sizes[index] = actual;
                made[index] = QPixmap();
                relayout();
            }
            if (!page.isNull() && sizes.at(index).isValid()) {
                QPixmap pixmap = QPixmap::fromImage(page);
                pixmap.setDevicePixelRatio(devicePixelRatioF());
                made[index] = pixmap;
                const QRectF box = layoutFor(width()).pictureBoxes.at(index);
                update(box.translated(pageLeft(layout), kPageTop).toAlignedRect().adjusted(-1, -1, 1, 1));
                Q_EMIT owner->pictureShown(index);
            }
        }
        schedule();
    }

    double pageLeft(const Layout& l) const { return std::floor((width() - l.pw) / 2); }

    StepPreviewWindow* owner;
    Theme theme;
    QString title;
    QList<steps::ExportItem> items; // without images
    steps::ExportOptions options;
    QList<QSize> sizes; // each item's picture as rendered; invalid: none
    std::function<QImage(int)> load;
    std::shared_ptr<PictureJobs> jobs = std::make_shared<PictureJobs>();
    QList<QPixmap> made; // the pictures as painted; null: not made (yet)
    QSet<int> loading; // items whose picture a worker makes for this generation
    int running = 0; // jobs not come back, of any generation
    int generation = 0; // bumped when the pictures are made for another width
    int picturesFor = -1;
    bool scheduled = false;
    QPixmap tile; // the backdrop's
    QPixmap slice; // the page's middle
    QPixmap header; // cover, title and count line
    QList<QPixmap> texts; // each item's texts
    Layout layout;
    int laidOutWidth = -1;
    QString laidOutFont;
    double laidOutRatio = 0;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const Layout& l = layoutFor(width());
        const int wanted = int(std::ceil(l.total + 2 * kPageTop));
        if (minimumHeight() != wanted)
            setMinimumHeight(wanted);
        scheduleSoon();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        scheduleSoon();
    }

    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        scheduleSoon();
    }

    // The backdrop, one tile of its dot grid repeated.
    const QPixmap& backdropTile()
    {
        const double ratio = devicePixelRatioF();
        if (tile.isNull() || tile.devicePixelRatio() != ratio) {
            constexpr int kTile = 10 * kDotGrid;
            tile = QPixmap(QSize(kTile, kTile) * ratio);
            tile.setDevicePixelRatio(ratio);
            QPainter q(&tile);
            paintCanvasBackdrop(q, QRectF(0, 0, kTile, kTile), theme, 0);
        }
        return tile;
    }

    // A slice of the page's middle with its shadow on either side, over
    // nothing: repeated down the page wherever its ends are out of sight.
    const QPixmap& pageSlice(const Layout& l)
    {
        const double ratio = devicePixelRatioF();
        const QSizeF size(l.pw + 2 * kShadowRoom, 32);
        if (slice.isNull() || slice.devicePixelRatio() != ratio || slice.deviceIndependentSize() != size) {
            slice = QPixmap((size * ratio).toSize());
            slice.setDevicePixelRatio(ratio);
            slice.fill(Qt::transparent);
            QPainter q(&slice);
            paintPage(
                q, QRectF(kShadowRoom, -100, l.pw, size.height() + 200), QRect(QPoint(0, 0), slice.size()));
        }
        return slice;
    }

    // The page as a white rounded sheet with its outline and shadow.
    void paintPage(QPainter& p, const QRectF& page, const QRect& exposed) const
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The shadow's layers only around the page: its inside is covered.
        p.setClipRegion(QRegion(exposed) - QRegion(page.adjusted(12, 12, -12, -12).toAlignedRect()));
        paintSoftShadow(p, page, 10, 14, 3, QColor(0, 0, 0, theme.dark ? 68 : 26));
        p.setClipping(false);
        p.setPen(QPen(QColor(15, 23, 42, theme.dark ? 120 : 26), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(page, 10, 10);
        p.restore();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QRect exposed = event->rect();
        const QPixmap& dots = backdropTile();
        const QSizeF tileSize = dots.deviceIndependentSize();
        p.drawTiledPixmap(exposed, dots,
            QPointF(
                std::fmod(exposed.left(), tileSize.width()), std::fmod(exposed.top(), tileSize.height())));
        const Layout& l = layoutFor(width());
        const QRectF page(pageLeft(l), kPageTop, l.pw, l.total);
        if (exposed.top() > page.top() + kShadowRoom && exposed.bottom() < page.bottom() - kShadowRoom) {
            const QPixmap& middle = pageSlice(l);
            p.drawTiledPixmap(QRectF(page.left() - kShadowRoom, exposed.top(),
                                  middle.deviceIndependentSize().width(), exposed.height()),
                middle);
        } else {
            // The page's ends: painted for the exposed part, cut to a band a
            // little taller so that the band's own corners stay out of
            // sight.
            const QRectF band
                = page.intersected(QRectF(0, exposed.top() - 40, width(), exposed.height() + 80));
            paintPage(p, band, exposed);
        }

        // The rest is copied from pixmaps, on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(page.topLeft());
        const double top = exposed.top() - page.top();
        const double bottom = exposed.bottom() + 1 - page.top();
        const auto inSight = [&](const QRectF& box) { return box.bottom() >= top && box.top() <= bottom; };
        // The cover, the title and the count line, within the margins: the
        // page's outline stays as painted.
        const QRectF headerBox = snapped(QRectF(l.m, l.m / 2, l.tw, std::max(1.0, l.headerHeight - l.m / 2)));
        if (inSight(headerBox)) {
            if (header.isNull())
                header = painted(headerBox, [&](QPainter& q) { paintHeader(q, l); });
            p.drawPixmap(headerBox.topLeft(), header);
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto [itemTop, itemHeight] = l.itemBoxes.at(i);
            if (itemTop > bottom)
                break;
            // Every item, the last too, is followed by a hairline.
            const double rule = std::floor(itemTop + itemHeight + 12 * l.k);
            if (rule >= top && rule <= bottom) {
                p.setPen(QPen(kFrame, 1));
                p.drawLine(QPointF(l.m, rule), QPointF(l.m + l.tw, rule));
            }
            if (itemTop + itemHeight < top)
                continue;
            const QRectF textBox = snapped(l.textBoxes.at(i));
            if (inSight(textBox)) {
                if (texts.at(i).isNull())
                    texts[i] = painted(textBox, [&](QPainter& q) { paintItemText(q, l, i); });
                p.drawPixmap(textBox.topLeft(), texts.at(i));
            }
            const QRectF box = snapped(l.pictureBoxes.at(i));
            if (box.isEmpty() || !inSight(box))
                continue;
            if (made.at(i).isNull())
                p.fillRect(box, kPlaceholder);
            else
                p.drawPixmap(box.topLeft(), made.at(i));
            p.setPen(QPen(kFrame, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        }
    }
};

} // namespace

int StepPreviewWindow::pageWidthFor(int width)
{
    return width - 80 < 380 ? 380 : std::min(860, width - 80);
}

namespace {

// The items' own images as the pictures of a preview.
PreviewPictures picturesOf(const QList<steps::ExportItem>& items)
{
    PreviewPictures pictures;
    QList<QImage> images;
    for (const steps::ExportItem& item : items) {
        pictures.sizes.append(item.image.isNull() ? QSize() : item.image.size());
        images.append(item.image);
    }
    pictures.load = [images](int index) { return images.value(index); };
    return pictures;
}

} // namespace

StepPreviewWindow::StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover& cover,
    const QList<steps::ExportItem>& items, const steps::ExportOptions& options, QWidget* parent)
    : StepPreviewWindow(theme, title, cover, items, options, picturesOf(items), parent)
{ }

StepPreviewWindow::StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover&,
    const QList<steps::ExportItem>& items, const steps::ExportOptions& options,
    const PreviewPictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("exportPreview"));
    setWindowTitle(tr("预览 - %1").arg(title));
    setContentsMargins(0, 0, 0, 0);
    m_chrome = new WindowChrome(this, theme, 52, false);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    resize(1040, 820);
    setMinimumSize(720, 520);
    setStyleSheet(QStringLiteral("QWidget#exportPreview { background: %1; }")
                      .arg(cssRgba(theme.dark ? theme.sunkenSurface : theme.surface))
        + panelStyleSheet(theme));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new TopBar(theme, this);
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    // The chrome's window buttons sit at the bar's right end.
    const int buttonsRoom = m_chrome->buttons ? m_chrome->buttons->sizeHint().width() + 8 : 0;
    row->setContentsMargins(16, 0, 14 + buttonsRoom, 0);
    row->setSpacing(8);
    auto* heading = new QLabel(tr("预览"), bar);
    heading->setProperty("role", QStringLiteral("title"));
    row->addWidget(heading);
    auto* name = new QLabel(title, bar);
    name->setProperty("role", QStringLiteral("hint"));
    row->addWidget(name);
    row->addStretch(1);
    auto* back = new ActionButton(
        tr("返回编辑"), IconRef { QStringLiteral("ed_chevronLeft") }, ActionButton::Variant(1), theme, bar);
    back->setObjectName(QStringLiteral("previewBack"));
    connect(back, &QToolButton::clicked, this, &QWidget::close);
    row->addWidget(back);
    row->addSpacing(4);
    auto* exportButton = new ActionButton(
        tr("导出"), IconRef { QStringLiteral("ed_export") }, ActionButton::Variant(3), theme, bar);
    exportButton->setObjectName(QStringLiteral("previewExport"));
    exportButton->dropDown = true;
    row->addWidget(exportButton);
    column->addWidget(bar);

    m_menu = new MenuPanel(theme, this);
    const std::pair<const char*, int> formats[] = { { QT_TR_NOOP("PDF 文档…"), 1 },
        { QT_TR_NOOP("Word 文档…"), 3 }, { QT_TR_NOOP("PowerPoint 演示文稿…"), 4 },
        { QT_TR_NOOP("HTML 文档…"), 0 }, { QT_TR_NOOP("Markdown…"), 2 },
        { QT_TR_NOOP("SCORM 1.2 课件包…"), 5 }, { QT_TR_NOOP("JSON…"), 6 } };
    QList<MenuPanel::Item> entries;
    for (const auto& [text, format] : formats) {
        MenuPanel::Item item;
        item.text = tr(text);
        item.id = QStringLiteral("previewExport%1").arg(format);
        item.action = [this, format = format] { Q_EMIT exportRequested(format); };
        entries.append(item);
    }
    m_menu->setItems(entries);
    connect(exportButton, &QToolButton::clicked, this,
        [this, exportButton] { m_menu->toggleAt(exportButton, 1); });

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_canvas = new PreviewCanvas(this, theme, title, items, options, pictures, m_scroll);
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll, 1);
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

StepPreviewWindow::~StepPreviewWindow() = default;

QList<QImage> StepPreviewWindow::pageImages() const
{
    QList<QImage> images;
    for (const QPixmap& picture : static_cast<PreviewCanvas*>(m_canvas)->made)
        images.append(picture.toImage());
    return images;
}

QList<QRectF> StepPreviewWindow::pictureBoxes() const
{
    auto* canvas = static_cast<PreviewCanvas*>(m_canvas);
    const PreviewCanvas::Layout& layout = canvas->layoutFor(canvas->width());
    QList<QRectF> boxes;
    for (const QRectF& box : layout.pictureBoxes) {
        boxes.append(
            box.isEmpty() ? QRectF() : canvas->snapped(box).translated(canvas->pageLeft(layout), kPageTop));
    }
    return boxes;
}

QList<QRectF> StepPreviewWindow::itemBoxes() const
{
    auto* canvas = static_cast<PreviewCanvas*>(m_canvas);
    const PreviewCanvas::Layout& layout = canvas->layoutFor(canvas->width());
    const double left = canvas->pageLeft(layout) + layout.m;
    QList<QRectF> boxes;
    for (const auto& [top, height] : layout.itemBoxes)
        boxes.append(QRectF(left, kPageTop + top, layout.tw, height));
    return boxes;
}

int StepPreviewWindow::picturesInFlight() const
{
    return static_cast<PreviewCanvas*>(m_canvas)->running;
}

bool StepPreviewWindow::picturesInSightShown() const
{
    auto* canvas = static_cast<PreviewCanvas*>(m_canvas);
    const QRect seen = canvas->seen();
    const QList<QRectF> boxes = pictureBoxes();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (!boxes.at(i).isEmpty() && boxes.at(i).intersects(seen) && canvas->made.at(i).isNull())
            return false;
    }
    return true;
}

} // namespace kivrel::ui
