#pragma once

#include "annotate/AnnotationTypes.h"
#include "ui/Theme.h"

#include <QToolButton>

namespace kivrel::ui {

// A 62 x 56 checkable tile with a tool icon above a small caption, for
// the tool grids of the editors.
class ToolTile : public QToolButton {
public:
    ToolTile(const QString& text, ToolType tool, QWidget* parent = nullptr);
    ~ToolTile() override;

    // Caption font for the text at this tile's width: 9 px, or 8 px when
    // the caption is wider than width - 2 at 9 px.
    QFont captionFont() const;

    Theme theme = Theme::light();
    ToolType tool = ToolType::None;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
