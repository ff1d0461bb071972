#include "steps/editor/StepPreviewWindow.h"

#include "edit/CanvasBackdrop.h"
#include "steps/RichText.h"
#include "steps/StepDocExporter.h"
#include "ui/ActionButton.h"
#include "ui/MenuPanel.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"
#include "ui/WindowDragBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kInk(0x1D, 0x1D, 0x1F);
const QColor kSubtle(0x6E, 0x6E, 0x73);
const QColor kFrame(0xE5, 0xE5, 0xEA);
constexpr int kItemGap = 24;
constexpr int kPageTop = 24;
// A step's picture on the widest page (860 px, less margins and badge).
constexpr int kWidestPicture = 860 - 2 * 56 - 26 - 9;
// The backdrop's dot spacing.
constexpr int kDotGrid = 20;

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

// The page. The step pictures are kept scaled to the page's width in device
// pixels, made again only when that width changes: a guide of a hundred 4K
// steps would otherwise hold gigabytes and scale each on every paint.
class PreviewCanvas : public QWidget {
public:
    PreviewCanvas(const Theme& theme, const QString& title, const QList<steps::ExportItem>& items,
        const steps::ExportOptions& options, QWidget* parent)
        : QWidget(parent)
        , theme(theme)
        , title(title)
        , items(items)
        , options(options)
    {
        // The rendered pictures are kept no wider than the widest page
        // shows them: a hundred 4K steps would otherwise hold gigabytes.
        const double ratio = std::max(devicePixelRatioF(), qApp->devicePixelRatio());
        const int widest = int(std::ceil(kWidestPicture * ratio));
        for (steps::ExportItem& item : this->items) {
            sources.append(item.image.width() > widest
                    ? item.image.scaledToWidth(widest, Qt::SmoothTransformation)
                    : item.image);
            item.image = QImage();
        }
        setObjectName(QStringLiteral("previewCanvas"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }

    struct Layout {
        double pw = 0, k = 0, m = 0, tw = 0;
        double coverHeight = 0, titleTop = 0, titleHeight = 0, countTop = 0;
        QList<std::pair<double, double>> itemBoxes;
        double total = 0;
    };

    // The layout of the page for `width`, made again only when the width or
    // the font changes: scrolling repaints with the one made before.
    const Layout& layoutFor(int width)
    {
        const QString fontKey = font().key();
        if (width != laidOutWidth || fontKey != laidOutFont) {
            layout = makeLayout(width);
            laidOutWidth = width;
            laidOutFont = fontKey;
        }
        return layout;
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
        y += 30 * k + QFontMetricsF(sized(font(), 11.5 * k, 8)).height();
        for (const steps::ExportItem& item : items) {
            double height = 0;
            const QString body = steps::rich::toPlain(description(item)).trimmed();
            if (item.callout == steps::Callout::Plain) {
                const double indent = item.sub >= 1 ? 24 * k : 0;
                const double badge = item.sub >= 1 ? 24 * k : 26 * k;
                const double iw = l.tw - indent - badge - 9 * k;
                const double titleHeight = wrapped(item.title, sized(font(), 16 * k, 10, QFont::Bold), iw);
                const double bodyHeight = wrapped(body, sized(font(), 13 * k, 9), iw);
                height = std::max(titleHeight + (bodyHeight > 0 ? 6 * k + bodyHeight : 0), badge);
                const QImage& source = sources.at(&item - items.constData());
                if (!source.isNull())
                    height += 10 * k + iw * source.height() / std::max(1, source.width());
            } else {
                const double bodyHeight = wrapped(body, sized(font(), 13 * k, 9), l.tw - 36 * k);
                height = (bodyHeight > 0 ? 6 * k + bodyHeight : 0) + 24 * k
                    + QFontMetricsF(sized(font(), 11 * k, 8, QFont::Bold)).height();
            }
            l.itemBoxes.append({ y, height });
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

    static QString description(const steps::ExportItem& item)
    {
        const QString rich = steps::rich::sanitize(item.descRich);
        return steps::rich::toPlain(rich).trimmed().isEmpty() ? steps::rich::fromPlain(item.desc) : rich;
    }

    // The pictures scaled to the width a step's picture takes on the page,
    // in device pixels.
    void scaleImages(const Layout& l)
    {
        const double ratio = devicePixelRatioF();
        const int key = int(std::lround(l.pw * ratio));
        if (key == scaledFor)
            return;
        scaledFor = key;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QImage& source = sources.at(i);
            const steps::ExportItem& item = items.at(i);
            if (source.isNull() || item.callout != steps::Callout::Plain) {
                items[i].image = QImage();
                continue;
            }
            const double indent = item.sub >= 1 ? 24 * l.k : 0;
            const double badge = item.sub >= 1 ? 24 * l.k : 26 * l.k;
            const int pixels = std::max(1, int(std::lround((l.tw - indent - badge - 9 * l.k) * ratio)));
            QImage scaled
                = source.width() > pixels ? source.scaledToWidth(pixels, Qt::SmoothTransformation) : source;
            items[i].image = scaled;
        }
    }

    Theme theme;
    QString title;
    QList<steps::ExportItem> items; // images: the scaled copies
    QList<QImage> sources; // the rendered pictures, at most as wide as the widest page shows them
    steps::ExportOptions options;
    int scaledFor = -1;
    Layout layout;
    int laidOutWidth = -1;
    QString laidOutFont;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const Layout& l = layoutFor(width());
        scaleImages(l);
        const int wanted = int(std::ceil(l.total + 2 * kPageTop));
        if (minimumHeight() != wanted)
            setMinimumHeight(wanted);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The backdrop's dots of the exposed part only, on the canvas's grid.
        const QRect exposed = event->rect();
        const int gridTop = exposed.top() - exposed.top() % kDotGrid;
        paintCanvasBackdrop(p, QRectF(0, gridTop, width(), exposed.bottom() + 1 - gridTop), theme, 0);
        const Layout& l = layoutFor(width());
        scaleImages(l);
        const double k = l.k;
        const QRectF page((width() - l.pw) / 2, kPageTop, l.pw, l.total);
        // The page, its shadow and clip cut to a band a little taller than
        // the exposed part: the band's own corners stay out of sight, and a
        // page tens of thousands of pixels tall costs no more than a screen.
        const QRectF band = page.intersected(QRectF(0, exposed.top() - 40, width(), exposed.height() + 80));
        // The shadow's layers only around the page: its inside is covered.
        p.save();
        p.setClipRegion(QRegion(exposed) - QRegion(band.adjusted(12, 12, -12, -12).toAlignedRect()));
        paintSoftShadow(p, band, 10, 14, 3, QColor(0, 0, 0, theme.dark ? 68 : 26));
        p.restore();
        p.setPen(QPen(QColor(15, 23, 42, theme.dark ? 120 : 26), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(band, 10, 10);
        QPainterPath clip;
        clip.addRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.setClipPath(clip);
        p.translate(page.topLeft());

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
            p.setBrush(options.accent.isValid() ? options.accent : QColor(0x00, 0x7D, 0xFF));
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
        const QFont body = sized(font(), 13 * k, 9);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const steps::ExportItem& item = items.at(i);
            const auto [top, height] = l.itemBoxes.at(i);
            if (page.top() + top > exposed.bottom() + 1 || page.top() + top + height < exposed.top())
                continue;
            const QString text = steps::rich::toPlain(description(item)).trimmed();
            if (item.callout != steps::Callout::Plain) {
                QColor fill;
                QColor border;
                steps::StepDocExporter::calloutColors(item.callout, &fill, &border);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawRoundedRect(QRectF(l.m, top, l.tw, height), 10 * k, 10 * k);
                p.setBrush(border);
                p.drawRect(QRectF(l.m, top, 4 * k, height));
                const QFont label = sized(font(), 11 * k, 8, QFont::Bold);
                const QString head
                    = item.title.isEmpty() ? steps::StepDocExporter::calloutLabel(item.callout) : item.title;
                const double lh = QFontMetricsF(label).height();
                drawWrapped(p, QRectF(l.m + 20 * k, top + 12 * k, l.tw - 36 * k, lh), head, label, border);
                drawWrapped(
                    p, QRectF(l.m + 20 * k, top + 18 * k + lh, l.tw - 36 * k, height), text, body, kInk);
                continue;
            }
            const double indent = item.sub >= 1 ? 24 * k : 0;
            const double badge = item.sub >= 1 ? 24 * k : 26 * k;
            const double x = l.m + indent + badge + 9 * k;
            const double iw = l.tw - indent - badge - 9 * k;
            p.setPen(Qt::NoPen);
            p.setBrush(item.sub >= 1
                    ? QColor(options.accent.red(), options.accent.green(), options.accent.blue(), 40)
                    : options.accent);
            p.drawEllipse(QRectF(l.m + indent, top, badge, badge));
            p.setFont(sized(font(), 12 * k, 8, QFont::Bold));
            p.setPen(item.sub >= 1 ? options.accent : QColor(Qt::white));
            p.drawText(QRectF(l.m + indent, top, badge, badge), Qt::AlignCenter, item.label());
            const QFont stepTitle = sized(font(), 16 * k, 10, QFont::Bold);
            const double th = wrapped(item.title, stepTitle, iw);
            drawWrapped(p, QRectF(x, top, iw, th), item.title, stepTitle, kInk);
            double y = top + th;
            const double bh = wrapped(text, body, iw);
            if (bh > 0) {
                drawWrapped(p, QRectF(x, y + 6 * k, iw, bh), text, body, kSubtle);
                y += 6 * k + bh;
            }
            y = std::max(y, top + badge);
            if (!item.image.isNull()) {
                const QImage& source = sources.at(i);
                const QRectF box(x, y + 10 * k, iw, iw * source.height() / std::max(1, source.width()));
                p.drawImage(box, item.image);
                p.setPen(QPen(kFrame, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
            }
        }
    }
};

} // namespace

int StepPreviewWindow::pageWidthFor(int width)
{
    return width - 80 < 380 ? 380 : std::min(860, width - 80);
}

StepPreviewWindow::StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover&,
    const QList<steps::ExportItem>& items, const steps::ExportOptions& options, QWidget* parent)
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
    m_canvas = new PreviewCanvas(theme, title, items, options, m_scroll);
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll, 1);
    if (m_chrome->buttons)
        m_chrome->buttons->raise();
}

StepPreviewWindow::~StepPreviewWindow() = default;

QList<QImage> StepPreviewWindow::pageImages() const
{
    QList<QImage> images;
    for (const steps::ExportItem& item : static_cast<PreviewCanvas*>(m_canvas)->items)
        images.append(item.image);
    return images;
}

} // namespace kivrel::ui
