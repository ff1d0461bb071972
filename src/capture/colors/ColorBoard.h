#pragma once

#include "ui/ColorChooser.h"
#include "ui/Theme.h"

#include <QColor>

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

namespace kivrel::ui {

class ColorAlphaBar;
class ColorChipRow;
class ColorHueBar;
class ColorPreview;
class ColorSvArea;
class EyedropperButton;

// The checkerboard behind transparent colours, clipped to `rect` rounded
// with min(12, height / 2).
void paintChecker(QPainter& painter, const QRectF& rect, double cell, bool dark);

// The HSV colour chooser: a saturation/value square, a hue bar, an opacity
// bar with its percentage, the old and the new colour side by side, a
// hexadecimal field, an eyedropper button and the saved colours of the
// ColorLibrary. Drags report colorChanged() as they go and colorCommitted()
// once on release; the board never closes itself (closeRequested()).
class ColorBoard : public ColorChooser {
    Q_OBJECT
public:
    explicit ColorBoard(QWidget* parent = nullptr);

    void setTheme(const Theme& theme) override;
    // "#RRGGBB", "#AARRGGBB", "#RGB" or a colour name; anything else gives
    // #F93442. Alpha is kept unless `asOld` (then it starts at 1) or the text
    // carries its own. Emits nothing.
    void setColor(const QString& text, bool asOld) override;
    void setEyedropperVisible(bool visible) override;
    // "#RRGGBB" when alpha >= 0.995, else "#AARRGGBB"; upper case.
    QString colorHex() const override;
    // "#RRGGBB" of the colour without alpha.
    QString rgbHex() const;
    // Takes a picked colour's hue, saturation and value, keeps alpha, and
    // reports it as changed and committed.
    void applyPicked(const QColor& colour);
    // Places the board in its parent below `anchor` (parent coordinates), or
    // above it when there is no room below, and raises it.
    void placeNear(const QRect& anchor);

    QWidget* svWidget() const;
    QWidget* hueWidget() const;
    QWidget* alphaWidget() const;
    ColorChipRow* chipRow() const { return m_chips; }

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double value() const { return m_value; }
    double alpha() const { return m_alpha; }
    QColor oldColor() const { return m_oldColor; }
    const Theme& theme() const { return m_theme; }
    // The colour with alpha, as painted by the parts.
    QColor currentColor() const;

    // The parts' side of a drag: positions in the part's coordinates.
    void dragSv(const QPointF& pos, const QSizeF& area, int phase);
    void dragHue(const QPointF& pos, double width, int phase);
    void dragAlpha(const QPointF& pos, double width, int phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A board that grows or shrinks once shown (its palette, its style)
    // is placed next to its anchor again.
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAt(const QRect& anchor);

    void restyle();
    void rebuildSaved();
    void setHsvFrom(const QColor& colour);
    void syncFromHsv();
    void updateHex();
    void applyHsv(bool commit);
    void afterDrag(int phase);

    Theme m_theme = Theme::light();
    double m_hue = 0;
    double m_saturation = 0;
    double m_value = 1;
    double m_alpha = 1;
    QColor m_oldColor;
    QRect m_anchor;
    bool m_placed = false;
    bool m_placing = false;
    ColorSvArea* m_sv = nullptr;
    ColorHueBar* m_hueBar = nullptr;
    ColorAlphaBar* m_alphaBar = nullptr;
    QLabel* m_alphaLabel = nullptr;
    ColorPreview* m_preview = nullptr;
    QLineEdit* m_hexField = nullptr;
    QLabel* m_paletteTitle = nullptr;
    ColorChipRow* m_chips = nullptr;
    QLabel* m_emptyHint = nullptr;
    QPushButton* m_reset = nullptr;
    EyedropperButton* m_eyedropper = nullptr;
};

// Makes pickColor of the dialog layer embed the board.
void installColorBoard();

} // namespace kivrel::ui
