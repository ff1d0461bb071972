#pragma once

#include "ui/IconCache.h"
#include "ui/Theme.h"

#include <QToolButton>

namespace kivrel::ui {

// A 40 x 40 checkable icon button of a window's section rail; the text is
// its tooltip and never drawn.
class RailIconButton : public QToolButton {
public:
    RailIconButton(const QString& text, const IconRef& icon, const Theme& theme, QWidget* parent = nullptr);
    ~RailIconButton() override;

    QSize sizeHint() const override;

    Theme theme;
    IconRef icon;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
