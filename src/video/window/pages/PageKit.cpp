#include "video/window/pages/PageKit.h"

#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/ActionButton.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "video/editor/TimeText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrel::ui::pages {

const QStringList kCursorPalette
    = { QStringLiteral("#FFFFFF"), QStringLiteral("#000000"), QStringLiteral("#F44336"),
          QStringLiteral("#4CAF50"), QStringLiteral("#007DFF"), QStringLiteral("#FFEB3B") };
const QStringList kClickPalette = { QStringLiteral("#007DFF"), QStringLiteral("#FFFFFF"),
    QStringLiteral("#F44336"), QStringLiteral("#FF9500"), QStringLiteral("#4CAF50") };
const QStringList kKeyPalette = { QStringLiteral("#FFFFFF"), QStringLiteral("#1A1A1A"),
    QStringLiteral("#007DFF"), QStringLiteral("#F44336"), QStringLiteral("#4CAF50") };

namespace {

constexpr std::array<double, 3> kStrengthLevels = { 0.8, 0.67, 0.5 };

} // namespace

QWidget* newPage(
    QWidget* window, const QString& title, const QString& hint, const Theme& theme, QVBoxLayout** column)
{
    auto* page = new QWidget(window);
    page->setObjectName(QStringLiteral("sidePanel"));
    *column = makePanelPage(page, title, theme, hint);
    return page;
}

GroupCard* toggleCard(const QList<ToggleRecord>& rows, const Theme& theme, QWidget* parent)
{
    auto* card = new GroupCard(theme, parent);
    for (const ToggleRecord& record : rows)
        card->addRow(makeToggleRow(record.label, record.on, theme, card, record.onToggled), true);
    return card;
}

GroupCard* sliderCard(const QList<SliderRecord>& rows, const Theme& theme, QWidget* parent)
{
    auto* card = new GroupCard(theme, parent);
    for (const SliderRecord& record : rows)
        card->addRow(sliderRow(record.label, record.min, record.max, record.value, record.suffix, theme, card,
                         record.onChange),
            false);
    return card;
}

ActionButton* wideButton(
    const QString& text, const IconRef& icon, int variant, int minHeight, const Theme& theme, QWidget* parent)
{
    auto* button = new ActionButton(text, icon, ActionButton::Variant(variant), theme, parent);
    button->setMinimumHeight(minHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QWidget* buttonPair(ActionButton* left, ActionButton* right, QWidget* parent)
{
    return makeButtonRow({ left, right }, parent);
}

QLabel* blockLabel(const QString& pattern, int index, int count, double startMs, double endMs,
    const char* role, QWidget* parent)
{
    auto* label
        = new QLabel(pattern.arg(index + 1).arg(count).arg(timeText(startMs), timeText(endMs)), parent);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

PositionPicker* makeAnchorPicker(const Theme& theme, QWidget* parent, double fx, double fy,
    const std::function<void(double, double, bool)>& onPick)
{
    auto* picker = new PositionPicker(theme, parent);
    picker->position = edit::BackgroundPosition::Custom;
    picker->fx = fx;
    picker->fy = fy;
    picker->onChanged = [onPick](edit::BackgroundPosition position, double x, double y, bool final) {
        if (position != edit::BackgroundPosition::Custom) {
            // The nine anchors: corners, edge middles and the centre.
            const QPointF anchor = edit::positionAnchor(position, 0.5, 0.5);
            x = anchor.x();
            y = anchor.y();
        }
        if (onPick)
            onPick(x, y, final);
    };
    return picker;
}

int keyPositionSegment(double fx, double fy)
{
    if (!(fy > 0.75))
        return -1;
    if (fx < 0.25)
        return 0;
    if (fx > 0.75)
        return 2;
    return 1;
}

int zoomStrengthSegment(double level)
{
    int best = 0;
    for (int i = 1; i < int(kStrengthLevels.size()); ++i) {
        if (std::abs(kStrengthLevels[size_t(i)] - level) < std::abs(kStrengthLevels[size_t(best)] - level))
            best = i;
    }
    return best;
}

double zoomStrengthLevel(int segment)
{
    return kStrengthLevels[size_t(std::clamp(segment, 0, int(kStrengthLevels.size()) - 1))];
}

} // namespace kivrel::ui::pages
