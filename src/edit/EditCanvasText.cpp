// The in-place editor of text boxes and marker descriptions.

#include "edit/EditCanvas.h"

#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "ui/OutlinedTextEdit.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kivrel::ui {

namespace {

QString editorStyle(const QString& colourText)
{
    return QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: %1; }")
        .arg(BaseShape::hexToColor(colourText).name(QColor::HexRgb));
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar(QChar::ParagraphSeparator));
    text.remove(QChar(QChar::LineSeparator));
    return text;
}

int roundedCoordinate(double value)
{
    const double rounded = std::round(value);
    return int(std::clamp(rounded, double(INT_MIN), double(INT_MAX)));
}

} // namespace

void EditCanvas::startEditing(TextShape* text)
{
    if (!text)
        return;
    finishEditing(false);
    editingText = text;
    editingRevision = qint64(annotations.generation);
    text->editing = true;
    text->selected = true;
    {
        const QSignalBlocker blocker(textEditor);
        textEditor->setPlainText(text->text);
    }
    textEditor->setStyleSheet(editorStyle(text->color));
    positionEditor();
    textEditor->show();
    textEditor->setFocus(Qt::OtherFocusReason);
    textEditor->moveCursor(QTextCursor::End);
    update();
}

void EditCanvas::startEditingSequence(SequenceShape* marker)
{
    if (!marker)
        return;
    finishEditing(false);
    editingSequence = marker;
    editingRevision = qint64(annotations.generation);
    marker->editing = true;
    {
        const QSignalBlocker blocker(textEditor);
        textEditor->setPlainText(marker->seqText);
    }
    textEditor->setStyleSheet(editorStyle(marker->color));
    positionEditor();
    textEditor->show();
    textEditor->setFocus(Qt::OtherFocusReason);
    update();
}

void EditCanvas::dropEditingReferences()
{
    editingText = nullptr;
    editingSequence = nullptr;
    widthBeforePreedit = -1;
    textEditor->hide();
}

void EditCanvas::finishEditing(bool keepSelection)
{
    if (!editingText && !editingSequence)
        return;
    if (quint64(editingRevision) != annotations.generation) {
        // The shapes were rebuilt meanwhile: the edited one is gone.
        dropEditingReferences();
        return;
    }
    if (TextShape* text = editingText) {
        editingText = nullptr;
        if (widthBeforePreedit >= 0) {
            text->w = widthBeforePreedit;
            widthBeforePreedit = -1;
        }
        text->editing = false;
        text->text = textEditor->toPlainText();
        text->updateSizeByText();
        textEditor->hide();
        if (!text->text.trimmed().isEmpty()) {
            if (!keepSelection)
                annotations.clearSelection();
            annotations.saveHistory();
        } else {
            annotations.removeShape(text);
        }
    } else if (SequenceShape* marker = editingSequence) {
        editingSequence = nullptr;
        marker->editing = false;
        marker->seqText = withoutLineBreaks(textEditor->toPlainText());
        textEditor->hide();
        annotations.saveHistory();
    }
    Q_EMIT historyChanged();
    update();
}

void EditCanvas::positionEditor()
{
    const double zoom = camera.zoom;
    const QPointF pan = camera.pan;
    if (TextShape* text = editingText) {
        QFont font = text->font();
        font.setPixelSize(std::max(4, int(std::lround(text->fontSize * zoom))));
        textEditor->setFont(font);
        const QFontMetricsF metrics(font);
        const QStringList lines = text->text.split(QLatin1Char('\n'));
        const int count = std::max<int>(1, int(lines.size()));
        const QString preedit = textEditor->preeditText();
        if (preedit.isEmpty() && widthBeforePreedit >= 0) {
            text->w = widthBeforePreedit;
            widthBeforePreedit = -1;
            text->updateSizeByText();
        }
        double inner = std::max(0.0, (text->w - 2 * text->padX) * zoom);
        if (!preedit.isEmpty()) {
            const int block
                = std::clamp(textEditor->textCursor().blockNumber(), 0, std::max(0, int(lines.size()) - 1));
            double widest = text->fontSize * zoom;
            for (int i = 0; i < lines.size(); ++i) {
                const QString line = i == block ? lines.at(i) + preedit : lines.at(i);
                const double w
                    = line.isEmpty() ? text->fontSize * zoom * 0.5 : metrics.horizontalAdvance(line);
                widest = std::max(widest, w);
            }
            if (widthBeforePreedit < 0)
                widthBeforePreedit = text->w;
            text->w = std::max(text->w, 2 * text->padX + widest / zoom);
            inner = std::max(widest, inner);
        }
        const double average = metrics.averageCharWidth();
        const double outline
            = text->textStyle == TextStyle::Border ? std::max(text->fontSize * 0.09, 3.0) * zoom : 0.0;
        textEditor->setOutline(BaseShape::hexToStrokeColor(text->color), outline);
        const int pad = textEditor->outlinePad();
        const int x = roundedCoordinate((text->x + text->padX) * zoom + pan.x());
        const int y = roundedCoordinate((text->y + text->padY) * zoom + pan.y());
        const int w = int(std::ceil(std::max(2 * average, inner)));
        const int h = int(std::ceil(count * zoom * text->fontSize * 1.2));
        textEditor->setGeometry(x - pad, y - pad, w + 2 * pad + 2, h + 2 * pad + 2);
        return;
    }
    if (SequenceShape* marker = editingSequence) {
        textEditor->setOutline(Qt::black, 0);
        QFont font;
        font.setPixelSize(std::max(4, int(std::lround(zoom * marker->fontSize))));
        textEditor->setFont(font);
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(marker->seqText + textEditor->preeditText());
        const double h = metrics.height();
        const int x = int(marker->descriptionTextAnchorX() * zoom + pan.x());
        const int y = int(marker->descriptionTextBaselineY() * zoom + pan.y() - metrics.ascent());
        textEditor->setGeometry(x, y, int(std::ceil(std::max(w + 24, 120.0))), int(std::ceil(h + 4)));
    }
}

void EditCanvas::onEditorTextChanged()
{
    if (TextShape* text = editingText) {
        text->text = textEditor->toPlainText();
        text->updateSizeByText();
        positionEditor();
    } else if (SequenceShape* marker = editingSequence) {
        marker->seqText = withoutLineBreaks(textEditor->toPlainText());
        positionEditor();
    }
    update();
}

bool EditCanvas::eventFilter(QObject* object, QEvent* event)
{
    if (object == textEditor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        bool end = false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            end = editingSequence || command;
        else if (key->key() == Qt::Key_Escape)
            end = true;
        if (end) {
            finishEditing(false);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

} // namespace kivrel::ui
