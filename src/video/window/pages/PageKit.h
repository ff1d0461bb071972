#pragma once
// Row builders the editor's side pages share: toggle and slider cards,
// full-width buttons, the position picker that reports fractions, and the
// colour lists of the colour rows.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace kivrel::ui {

class ActionButton;
class GroupCard;
class PositionPicker;
struct IconRef;
struct Theme;

namespace pages {

extern const QStringList kCursorPalette;
extern const QStringList kClickPalette;
extern const QStringList kKeyPalette;

struct ToggleRecord {
    QString label;
    bool on = false;
    std::function<void(bool)> onToggled;
};

struct SliderRecord {
    QString label;
    int min = 0;
    int max = 100;
    int value = 0;
    QString suffix;
    std::function<void(int, bool)> onChange;
};

// A page of the side panel: a plain widget (named "sidePanel" for the panel
// style sheet) with its title and hint; *column receives the rows.
QWidget* newPage(
    QWidget* window, const QString& title, const QString& hint, const Theme& theme, QVBoxLayout** column);
// One toggle row per record, hairlines between them.
GroupCard* toggleCard(const QList<ToggleRecord>& rows, const Theme& theme, QWidget* parent);
// One slider row per record, no hairlines.
GroupCard* sliderCard(const QList<SliderRecord>& rows, const Theme& theme, QWidget* parent);
// A button as wide as the page.
ActionButton* wideButton(const QString& text, const IconRef& icon, int variant, int minHeight,
    const Theme& theme, QWidget* parent);
// Two wide buttons side by side where both labels fit, else one above the
// other (ui::makeButtonRow).
QWidget* buttonPair(ActionButton* left, ActionButton* right, QWidget* parent);

// The header of the block being edited: `pattern` (片段 %1 / %2 · %3 – %4)
// with the block's number, the count and its times.
QLabel* blockLabel(const QString& pattern, int index, int count, double startMs, double endMs,
    const char* role, QWidget* parent);

// A position picker on the free point (fx, fy) that reports fractions: a
// click on one of the nine anchors gives that anchor's corner or middle
// (always a final report); a drag of the marker gives its free point, with
// `final` set on the release.
PositionPicker* makeAnchorPicker(const Theme& theme, QWidget* parent, double fx, double fy,
    const std::function<void(double, double, bool)>& onPick);

// The segment of the three caption positions (bottom left, middle, right)
// for an anchor; -1 when the caption is not at the bottom.
int keyPositionSegment(double fx, double fy);
// The strength segment (light, medium, strong) nearest to a zoom level; the
// lighter one on a tie.
int zoomStrengthSegment(double level);
// The level each strength segment writes.
double zoomStrengthLevel(int segment);

} // namespace pages
} // namespace kivrel::ui
