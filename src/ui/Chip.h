#pragma once

#include "ui/Theme.h"

#include <QColor>
#include <QImage>
#include <QToolButton>

namespace kivrel::ui {

// A checkable chip of a side panel with an optional colour dot or image
// above its text (the image wins when both are set).
class Chip : public QToolButton {
public:
    explicit Chip(const QString& text, QWidget* parent = nullptr);
    ~Chip() override;

    Theme theme = Theme::light();
    QColor swatch; // invalid: no colour dot
    QImage swatchImage; // null: no image

    // Where the text goes in the present look.
    QRectF textRect() const;
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
