#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace kivrel::ui {

// The in-place editor of text annotations: every glyph is stroked with an
// outline under the normal text, so typing looks like the finished
// annotation, and the input method's pre-edit text is exposed so the owner
// can size the editor while a word is being composed.
class OutlinedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OutlinedTextEdit(QWidget* parent = nullptr);
    ~OutlinedTextEdit() override;

    // Room the outline needs around the text: ceil(width / 2) + 1, or 0
    // without outline.
    int outlinePad() const;
    // Pre-edit text of the block holding the cursor.
    QString preeditText() const;
    // A negative width counts as 0 (no outline). Equal values change nothing.
    void setOutline(const QColor& colour, double width);

    QColor outlineColour() const { return m_outlineColour; }
    double outlineWidth() const { return m_outlineWidth; }

Q_SIGNALS:
    void preeditChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QColor m_outlineColour = Qt::black;
    double m_outlineWidth = 0;
};

} // namespace kivrel::ui
