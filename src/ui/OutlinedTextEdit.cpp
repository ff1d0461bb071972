#include "ui/OutlinedTextEdit.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace kivrel::ui {

OutlinedTextEdit::OutlinedTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{ }

OutlinedTextEdit::~OutlinedTextEdit() = default;

int OutlinedTextEdit::outlinePad() const
{
    return m_outlineWidth > 0 ? int(std::ceil(m_outlineWidth / 2)) + 1 : 0;
}

QString OutlinedTextEdit::preeditText() const
{
    const QTextLayout* layout = textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

void OutlinedTextEdit::setOutline(const QColor& colour, double width)
{
    const double corrected = width < 0 ? 0.0 : width;
    if (colour == m_outlineColour && corrected == m_outlineWidth)
        return;
    m_outlineColour = colour;
    m_outlineWidth = corrected;
    document()->setDocumentMargin(outlinePad());
    viewport()->update();
}

void OutlinedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QPlainTextEdit::inputMethodEvent(event);
    Q_EMIT preeditChanged();
}

void OutlinedTextEdit::paintEvent(QPaintEvent* event)
{
    if (m_outlineWidth > 0) {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(m_outlineColour, m_outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF offset = contentOffset();
        const double viewportHeight = viewport()->height();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout || !block.isVisible())
                continue;
            const QRectF g = blockBoundingGeometry(block);
            const double top = g.y() + offset.y();
            const double left = g.x() + offset.x();
            if (top + g.height() < 0 || top > viewportHeight)
                continue;
            for (int l = 0; l < layout->lineCount(); ++l) {
                const QList<QGlyphRun> runs = layout->lineAt(l).glyphRuns(-1, -1);
                for (const QGlyphRun& run : runs) {
                    const QRawFont raw = run.rawFont();
                    const QList<quint32> indexes = run.glyphIndexes();
                    const QList<QPointF> positions = run.positions();
                    for (qsizetype i = 0; i < positions.size() && i < indexes.size(); ++i) {
                        QPainterPath path = raw.pathForGlyph(indexes.at(i));
                        if (path.isEmpty())
                            continue;
                        path.translate(positions.at(i).x() + left, positions.at(i).y() + top);
                        p.drawPath(path);
                    }
                }
            }
        }
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace kivrel::ui
