#pragma once

#include "ui/Theme.h"

#include <QColor>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kivrel::ui {

// A compact colour chooser: preview of the old and the new colour, the
// preset colours, a hex field and an eyedropper button. Escape on the
// board or in its field asks to close it; the board takes every key press
// it gets.
class ColorBoard : public QWidget {
    Q_OBJECT
public:
    explicit ColorBoard(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    // "#RRGGBB" or "#AARRGGBB" (trimmed); any other text sets #F93442.
    void setColor(const QString& text, bool alsoOld);
    void setEyedropperVisible(bool visible);
    // "#RRGGBB" when opaque, else "#AARRGGBB"; upper case.
    QString colorHex() const;

Q_SIGNALS:
    // The user is changing the colour (typing a hex value): a preview.
    void colorChanged(const QString& colour);
    // The user settled on a colour (a preset, or Return in the hex field).
    void colorCommitted(const QString& colour);
    void closeRequested();
    void eyedropperRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setCurrent(const QColor& colour, bool updateField);
    void restyle();
    QRectF previewRect() const;

    Theme m_theme = Theme::light();
    QColor m_color;
    QColor m_oldColor;
    QLineEdit* m_hexField = nullptr;
    QToolButton* m_eyedropper = nullptr;
    QList<QToolButton*> m_swatches;
};

} // namespace kivrel::ui
