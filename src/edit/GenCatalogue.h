#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel::edit {

struct BackgroundSettings;

// One generated-background style offered in the editors' background panels.
struct GenStyle {
    QString key;
    QString label; // Chinese source text; the panels translate it ("BackgroundGenerator")
    int colorCount = 0;
    QStringList defaultColors;
};

// A named palette of one style.
struct GenPreset {
    QString key;
    QString label; // Chinese source text; the panels translate it ("BackgroundGenerator")
    QStringList colors;
};

// A tunable parameter of a style, edited with a slider of `step` increments.
struct GenParam {
    QString key;
    QString label; // already translated
    double minValue = 0;
    double maxValue = 0;
    double step = 0;
    double defaultValue = 0;
};

// The offered styles, built once; lives until process exit.
const QList<GenStyle>& genStyles();
// The offered style with exactly this key, or null.
const GenStyle* genStyle(const QString& key);
// The six presets of a style; empty for any other key.
QList<GenPreset> genPresets(const QString& style);
// The twelve colours random palettes are drawn from.
const QStringList& genMainColors();
// The tunable parameters of a style; empty for "blur-dot" and unknown keys.
QList<GenParam> genParams(const QString& style);
// n colours around `base` ("complementary", "triadic", "mono", anything else
// is analogous) as "#RRGGBB"; an unreadable base counts as #4D96FF.
QStringList harmonize(const QString& base, const QString& mode, int n);
// The colours the background of `settings` is drawn with: its own colours
// completed by, or cut to, its style's default palette (blur-dot's for a style
// the catalogue does not offer).
QStringList effectivePalette(const BackgroundSettings& settings);

} // namespace kivrel::edit
