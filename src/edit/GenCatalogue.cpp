#include "edit/GenCatalogue.h"

#include "edit/BackgroundSettings.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kivrel::edit {

namespace {

QStringList colours(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

GenPreset preset(const char* key, const char* label, std::initializer_list<const char*> texts)
{
    return GenPreset { QString::fromLatin1(key), QString::fromUtf8(label), colours(texts) };
}

} // namespace

const QList<GenStyle>& genStyles()
{
    static const QList<GenStyle> styles {
        { QStringLiteral("blur-dot"), QString::fromUtf8(QT_TRANSLATE_NOOP("BackgroundGenerator", "柔光点")),
            4, colours({ "#F00911", "#F3AA00", "#F6EE0B", "#39E90D" }) },
        { QStringLiteral("blur-gradient"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("BackgroundGenerator", "流光渐变")), 4,
            colours({ "#667eea", "#764ba2", "#f093fb", "#f5576c" }) },
        { QStringLiteral("aesthetic-fluid"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("BackgroundGenerator", "美学流体")), 6,
            colours({ "#D1ADFF", "#98D69B", "#FAE390", "#FFACD8", "#7DD5FF", "#D1ADFF" }) },
        { QStringLiteral("grid-array"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("BackgroundGenerator", "网格阵列")), 6,
            colours({ "#F00911", "#F3AA00", "#F6EE0B", "#39E90D", "#195ED2", "#F00911" }) },
    };
    return styles;
}

const GenStyle* genStyle(const QString& key)
{
    const QList<GenStyle>& styles = genStyles();
    for (const GenStyle& style : styles) {
        if (style.key == key)
            return &style;
    }
    return nullptr;
}

QList<GenPreset> genPresets(const QString& style)
{
    if (style == QLatin1String("blur-dot")) {
        return {
            preset("bd-macaron", QT_TRANSLATE_NOOP("BackgroundGenerator", "马卡龙"),
                { "#FFD3E0", "#FAD0C4", "#FFE5B4", "#C7E9C0" }),
            preset("bd-starry", QT_TRANSLATE_NOOP("BackgroundGenerator", "星空紫"),
                { "#DCD3FF", "#A6C1FF", "#C3BEF7", "#F6C6EA" }),
            preset("bd-peach", QT_TRANSLATE_NOOP("BackgroundGenerator", "蜜桃"),
                { "#FFDEE9", "#FFC9DE", "#FFE6C7", "#B5FFFC" }),
            preset("bd-sea", QT_TRANSLATE_NOOP("BackgroundGenerator", "海盐"),
                { "#BDE0FE", "#A2D2FF", "#CDB4DB", "#FFC8DD" }),
            preset("bd-sulvane", QT_TRANSLATE_NOOP("BackgroundGenerator", "sulvane"),
                { "#D5CFE1", "#C8D8D4", "#E8DCCB", "#B8B8D1" }),
            preset("bd-sunset", QT_TRANSLATE_NOOP("BackgroundGenerator", "落日"),
                { "#FFC3A0", "#FFAFCC", "#FFD6A5", "#CDB4DB" }),
        };
    }
    if (style == QLatin1String("blur-gradient")) {
        return {
            preset("bg-sunset", QT_TRANSLATE_NOOP("BackgroundGenerator", "晚霞"),
                { "#FF9A9E", "#FAD0C4", "#A18CD1", "#FBC2EB" }),
            preset("bg-mint", QT_TRANSLATE_NOOP("BackgroundGenerator", "薄荷"),
                { "#43E97B", "#38F9D7", "#4FACFE", "#00F2FE" }),
            preset("bg-lavender", QT_TRANSLATE_NOOP("BackgroundGenerator", "薰衣草"),
                { "#E0C3FC", "#8EC5FC", "#FBC2EB", "#A1C4FD" }),
            preset("bg-aurora", QT_TRANSLATE_NOOP("BackgroundGenerator", "极光"),
                { "#00C9FF", "#92FE9D", "#F6D242", "#FF6B95" }),
            preset("bg-coral", QT_TRANSLATE_NOOP("BackgroundGenerator", "珊瑚"),
                { "#FF9966", "#FF5E62", "#FBD786", "#C6FFDD" }),
            preset("bg-purple", QT_TRANSLATE_NOOP("BackgroundGenerator", "紫夜"),
                { "#667EEA", "#764BA2", "#F093FB", "#F5576C" }),
        };
    }
    if (style == QLatin1String("aesthetic-fluid")) {
        return {
            preset("af-aurora", QT_TRANSLATE_NOOP("BackgroundGenerator", "极光"),
                { "#D1ADFF", "#98D69B", "#FAE390", "#FFACD8", "#7DD5FF", "#D1ADFF" }),
            preset("af-peach", QT_TRANSLATE_NOOP("BackgroundGenerator", "蜜桃"),
                { "#FFB3BA", "#FFDFBA", "#FFFFBA", "#BAFFC9", "#BAE1FF", "#FFB3BA" }),
            preset("af-ocean", QT_TRANSLATE_NOOP("BackgroundGenerator", "海洋"),
                { "#A1C4FD", "#C2E9FB", "#89F7FE", "#66A6FF", "#4FACFE", "#A1C4FD" }),
            preset("af-sunset", QT_TRANSLATE_NOOP("BackgroundGenerator", "日落"),
                { "#FF9966", "#FF5E62", "#FFD93D", "#FF9A9E", "#FECFEF", "#FF9966" }),
            preset("af-forest", QT_TRANSLATE_NOOP("BackgroundGenerator", "森林"),
                { "#A8E6CF", "#DCEDC1", "#FFD3B6", "#96E6A1", "#D4FC79", "#A8E6CF" }),
            preset("af-cyber", QT_TRANSLATE_NOOP("BackgroundGenerator", "赛博"),
                { "#F953C6", "#B91D73", "#FC00FF", "#00DBDE", "#9B59B6", "#F953C6" }),
        };
    }
    if (style == QLatin1String("grid-array")) {
        return {
            preset("ga-night", QT_TRANSLATE_NOOP("BackgroundGenerator", "夜幕"),
                { "#0F2027", "#FDCB6E", "#E17055", "#6C5CE7", "#00B894", "#74B9FF" }),
            preset("ga-mist", QT_TRANSLATE_NOOP("BackgroundGenerator", "晨雾"),
                { "#F0F2F5", "#74B9FF", "#A29BFE", "#FD79A8", "#55EFC4", "#FAB1A0" }),
            preset("ga-retro", QT_TRANSLATE_NOOP("BackgroundGenerator", "复古"),
                { "#2C3E50", "#E67E22", "#F1C40F", "#1ABC9C", "#E74C3C", "#8E44AD" }),
            preset("ga-forest", QT_TRANSLATE_NOOP("BackgroundGenerator", "森林"),
                { "#134E5E", "#71B280", "#36D1DC", "#5B86E5", "#B4EC51", "#134E5E" }),
            preset("ga-candy", QT_TRANSLATE_NOOP("BackgroundGenerator", "糖果"),
                { "#FFE3EC", "#FF6B9D", "#C44569", "#F8A5C2", "#FFD93D", "#6BCB77" }),
            preset("ga-ocean", QT_TRANSLATE_NOOP("BackgroundGenerator", "海洋"),
                { "#DFF6FF", "#4FACFE", "#00F2FE", "#2E3192", "#1BFFFF", "#4D96FF" }),
        };
    }
    return {};
}

const QStringList& genMainColors()
{
    static const QStringList list = colours({ "#FF6B6B", "#FF9F43", "#FFD93D", "#6BCB77", "#4D96FF",
        "#6C5CE7", "#A29BFE", "#FD79A8", "#00CEC9", "#E17055", "#636E72", "#2D3436" });
    return list;
}

QList<GenParam> genParams(const QString& style)
{
    const auto param = [](const char* key, const char* label, double lo, double hi, double step, double def) {
        return GenParam { QString::fromLatin1(key), QCoreApplication::translate("QObject", label), lo, hi,
            step, def };
    };
    if (style == QLatin1String("grid-array")) {
        return {
            param("scale", QT_TRANSLATE_NOOP("QObject", "缩放"), 20, 200, 5, 100),
            param("cellW", QT_TRANSLATE_NOOP("QObject", "格宽"), 0.2, 1.0, 0.05, 0.8),
            param("cellH", QT_TRANSLATE_NOOP("QObject", "格高"), 0.2, 1.0, 0.05, 0.8),
            param("amplitude", QT_TRANSLATE_NOOP("QObject", "振幅"), 0, 1.0, 0.05, 0.5),
            param("radius", QT_TRANSLATE_NOOP("QObject", "圆角"), 0, 0.5, 0.02, 0.1),
            param("borderwidth", QT_TRANSLATE_NOOP("QObject", "描边"), 0, 0.1, 0.005, 0.01),
            param("rotateCanvas", QT_TRANSLATE_NOOP("QObject", "画布旋转"), 0, 180, 5, 0),
            param("rotateUnit", QT_TRANSLATE_NOOP("QObject", "单元旋转"), 0, 90, 5, 0),
            param("noise", QT_TRANSLATE_NOOP("QObject", "噪点"), 0, 0.5, 0.01, 0),
        };
    }
    if (style == QLatin1String("blur-gradient"))
        return { param("noise", QT_TRANSLATE_NOOP("QObject", "噪点"), 0, 0.5, 0.01, 0.1) };
    if (style == QLatin1String("aesthetic-fluid"))
        return { param("wave", QT_TRANSLATE_NOOP("QObject", "波动"), 0, 0.5, 0.01, 0.15) };
    return {};
}

QStringList harmonize(const QString& base, const QString& mode, int n)
{
    QColor colour = QColor::fromString(base);
    if (!colour.isValid())
        colour = QColor::fromString(QStringLiteral("#4D96FF"));
    float h = 0;
    float s = 0;
    float v = 0;
    colour.getHsvF(&h, &s, &v);
    if (!(h > 0))
        h = 0;
    QStringList out;
    if (n < 1)
        return out;
    for (int i = 0; i < n; ++i) {
        const double t = n == 1 ? 0.0 : double(i) / (n - 1);
        double hue = h;
        double sat = s;
        double val = v;
        if (mode == QLatin1String("complementary")) {
            hue = h + (i % 2 == 1 ? 0.5 : 0.0) + (i / 2) * 0.03;
        } else if (mode == QLatin1String("triadic")) {
            hue = h + (i % 3) / 3.0 + (i / 3) * 0.02;
        } else if (mode == QLatin1String("mono")) {
            sat = s * (1 - 0.35 * t);
            val = 0.35 + 0.6 * t;
        } else {
            hue = h + (t - 0.5) * 0.25;
        }
        hue -= std::floor(hue);
        const QColor result = QColor::fromHsvF(
            float(hue), float(std::clamp(sat, 0.0, 1.0)), float(std::clamp(val, 0.0, 1.0)), 1.0f);
        out.append(result.name(QColor::HexRgb).toUpper());
    }
    return out;
}

QStringList effectivePalette(const BackgroundSettings& settings)
{
    const GenStyle* style = genStyle(settings.genStyle);
    if (!style)
        style = &genStyles().first();
    QStringList list = settings.genColors;
    while (list.size() < style->colorCount)
        list.append(style->defaultColors.at(list.size() % style->defaultColors.size()));
    return list.mid(0, style->colorCount);
}

} // namespace kivrel::edit
