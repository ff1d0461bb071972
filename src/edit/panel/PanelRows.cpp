// Row builders shared by the background panel and the video editor's panels.

#include "edit/panel/PanelRows.h"

#include "edit/ColorBgTheme.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/FlowLayout.h"
#include "ui/ModernSlider.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace kivrel::ui {

namespace {

// One colour of a swatch row: a filled circle, ringed in the accent when it
// is the current colour.
class Swatch : public QToolButton {
public:
    Swatch(const QColor& colour, bool isCurrent, const Theme& theme, QWidget* parent)
        : QToolButton(parent)
        , color(colour)
        , checked(isCurrent)
        , theme(theme)
    {
        setObjectName(QStringLiteral("colorSwatch"));
        setProperty("current", isCurrent);
        setFixedSize(26, 26);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

    QColor color;
    bool checked = false;
    Theme theme;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double w = width();
        const double h = height();
        if (checked) {
            p.setPen(QPen(theme.accent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
        }
        const double inset = checked ? 4.5 : (underMouse() ? 2.5 : 3.5);
        QColor outline = theme.primaryText;
        outline.setAlphaF(theme.surfaceBorder.alpha() != 0 ? 0.14f : 0.0f);
        p.setPen(QPen(outline, 1));
        p.setBrush(color);
        p.drawEllipse(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
    }
};

// Entries of the main-colour cache before it is emptied.
constexpr qsizetype kMainColourCacheSize = 33;
// Below this HSL saturation every colour a picture yields reads as grey.
constexpr double kMinPaletteSaturation = 0.12;

QHash<QPair<qint64, int>, QStringList>& mainColourCache()
{
    static QHash<QPair<qint64, int>, QStringList> cache;
    return cache;
}

int g_mainColourAnalyses = 0;

} // namespace

QWidget* makeColorSwatches(const QStringList& colors, const QString& current, const Theme& theme,
    QWidget* parent, const std::function<void(const QString&)>& onPick, bool withDefaultButton,
    const QString& defaultLabel)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("colorSwatches"));
    auto* flow = new FlowLayout(row, 4, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& c : colors) {
        auto* swatch
            = new Swatch(QColor::fromString(c), current.compare(c, Qt::CaseInsensitive) == 0, theme, row);
        swatch->setToolTip(c);
        QObject::connect(swatch, &QToolButton::clicked, row, [onPick, c] {
            if (onPick)
                onPick(c);
        });
        flow->addWidget(swatch);
    }

    auto* custom = new ActionButton(
        QObject::tr("自定义颜色"), IconRef { QStringLiteral("ed_plus") }, ActionButton::Soft, theme, row);
    custom->setObjectName(QStringLiteral("customColor"));
    custom->setToolTip(custom->text());
    custom->iconOnly = true;
    custom->updateGeometry();
    custom->setFixedSize(26, 26);
    QObject::connect(custom, &QToolButton::clicked, row, [row, theme, current, onPick] {
        dialogs::pickColor(
            row, theme, current,
            [onPick](const QString& picked) {
                if (onPick)
                    onPick(picked.toUpper());
            },
            row);
    });
    flow->addWidget(custom);

    if (withDefaultButton) {
        auto* plain = new ActionButton(defaultLabel.isEmpty() ? QObject::tr("原色") : defaultLabel,
            IconRef {}, ActionButton::Soft, theme, row);
        plain->setObjectName(QStringLiteral("defaultColor"));
        plain->setFixedHeight(26);
        QObject::connect(plain, &QToolButton::clicked, row, [onPick] {
            if (onPick)
                onPick(QString());
        });
        flow->addWidget(plain);
    }
    return row;
}

QWidget* sliderRow(const QString& label, int min, int max, int value, const QString& suffix,
    const Theme& theme, QWidget* parent, const std::function<void(int, bool)>& onChange)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("sliderRow"));
    row->setProperty("label", label);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 6);
    layout->setSpacing(4);

    auto* header = new QWidget(row);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(label, header);
    name->setProperty("role", QStringLiteral("body"));
    auto* valueLabel = new QLabel(QString::number(value) + suffix, header);
    valueLabel->setObjectName(QStringLiteral("sliderValue"));
    valueLabel->setProperty("role", QStringLiteral("value"));
    headerLayout->addWidget(name);
    headerLayout->addStretch(1);
    headerLayout->addWidget(valueLabel);
    layout->addWidget(header);

    auto* slider = new ModernSlider(theme, row);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(min, max);
    slider->setValue(std::clamp(value, min, std::max(min, max)));
    layout->addWidget(slider);

    QObject::connect(slider, &QSlider::valueChanged, row, [slider, valueLabel, suffix, onChange](int v) {
        valueLabel->setText(QString::number(v) + suffix);
        if (onChange)
            onChange(v, slider->isSliderDown());
    });
    QObject::connect(slider, &QSlider::sliderReleased, row, [slider, onChange] {
        if (onChange)
            onChange(slider->value(), false);
    });
    return row;
}

std::pair<QWidget*, QVBoxLayout*> collapsibleSection(const QString& title, bool expanded, const Theme& theme,
    QWidget* parent, const std::function<void(bool)>& onToggle)
{
    const auto chevron = [](bool open) {
        return IconRef { open ? QStringLiteral("ed_chevronUp") : QStringLiteral("ed_chevronDown") };
    };
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("collapsibleSection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);

    auto* header = new ActionButton(title, chevron(expanded), ActionButton::Ghost, theme, section);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setMinimumHeight(34);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(header);

    auto* body = new QWidget(section);
    body->setObjectName(QStringLiteral("sectionBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(10);
    body->setVisible(expanded);
    layout->addWidget(body);

    QObject::connect(header, &QToolButton::clicked, section, [header, body, chevron, onToggle] {
        const bool open = body->isHidden();
        body->setVisible(open);
        header->icon = chevron(open);
        header->update();
        if (onToggle)
            onToggle(open);
    });
    return { section, bodyLayout };
}

QImage palettePreview(const QStringList& colors, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QLinearGradient gradient(0, 0, size.width(), 0);
    if (colors.size() == 1)
        gradient.setColorAt(0, QColor::fromString(colors.first()));
    for (qsizetype i = 0; colors.size() > 1 && i < colors.size(); ++i)
        gradient.setColorAt(double(i) / double(colors.size() - 1), QColor::fromString(colors.at(i)));
    QPainter p(&image);
    p.fillRect(image.rect(), gradient);
    return image;
}

QStringList imageMainColors(const QImage& image, int count)
{
    if (count < 1 || image.isNull())
        return {};
    auto& cache = mainColourCache();
    const QPair<qint64, int> key(image.cacheKey(), count);
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return hit.value();

    ++g_mainColourAnalyses;
    QImage work = image;
    if (std::max(work.width(), work.height()) >= 257)
        work = work.scaled(256, 256, Qt::KeepAspectRatio, Qt::FastTransformation);
    work = work.convertToFormat(QImage::Format_RGBA8888);
    QStringList colours;
    std::vector<std::string> found;
    // Rows of a 4-byte format are never padded, so the pixels are one block.
    if (ColorBg::ExtractThemeColors(work.constBits(), work.width(), work.height(), count, 3, &found) == 0
        && !found.empty()) {
        for (int i = 0; i < count; ++i)
            colours.append(QString::fromStdString(found.at(size_t(i) % found.size())));
    }
    // A picture without colour (black text on white, a grey dialog) yields only
    // greys, and every style drawn from greys looks dull: such a picture
    // offers no palette of its own, so the styles keep their default colours.
    const bool colourless = std::all_of(colours.cbegin(), colours.cend(), [](const QString& text) {
        return QColor::fromString(text).hslSaturationF() < kMinPaletteSaturation;
    });
    if (colourless)
        colours.clear();
    if (cache.size() >= kMainColourCacheSize)
        cache.clear();
    cache.insert(key, colours);
    return colours;
}

int imageMainColorsAnalyses()
{
    return g_mainColourAnalyses;
}

QLineEdit* makeRatioField(
    QWidget* parent, const QString& placeholder, const QString& text, const QString& objectName)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setFixedSize(56, 32);
    field->setAlignment(Qt::AlignCenter);
    // A regular expression rather than a number validator: the locale's own
    // separator is not always the one typed, and a number validator keeps
    // "1,5" unfinished in locales with a '.' separator. The range is checked
    // when the ratio is read.
    static const QRegularExpression pattern(QStringLiteral("\\d{0,3}([.,]\\d{0,2})?"));
    field->setValidator(new QRegularExpressionValidator(pattern, field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

QString ratioFromFields(const QString& widthText, const QString& heightText)
{
    const auto read = [](const QString& text, bool* ok) {
        QString t = text.trimmed();
        t.replace(u',', u'.');
        return QLocale::c().toDouble(t, ok);
    };
    bool wOk = false;
    bool hOk = false;
    const double w = read(widthText, &wOk);
    const double h = read(heightText, &hOk);
    if (!wOk || !hOk || !(w >= 0.1 && w <= 100) || !(h >= 0.1 && h <= 100))
        return {};
    return QStringLiteral("%1:%2").arg(w, 0, 'g', 6).arg(h, 0, 'g', 6);
}

} // namespace kivrel::ui
