// Text and numbered-marker labels typed in place: a transparent editor lies
// over the text in the frozen screenshot, in the shape's font and colour,
// and grows with the text and with the input method's pre-edit text.

#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "capture/overlay/CaptureOverlay.h"
#include "ui/OutlinedTextEdit.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// A text shape holds at most this many characters: a huge paste is cut here
// so that measuring and painting the text stays quick.
constexpr int kMaxTextChars = 20000;

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\n'));
    text.remove(QChar::ParagraphSeparator);
    text.remove(QChar::LineSeparator);
    return text;
}

} // namespace

void CaptureOverlay::createEditor()
{
    editor = new OutlinedTextEdit(this);
    editor->setObjectName(QStringLiteral("overlayTextEditor"));
    editor->hide();
    editor->setFrameStyle(0);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->document()->setDocumentMargin(0);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    editor->viewport()->setAutoFillBackground(false);
    editor->installEventFilter(this);
    connect(editor, &OutlinedTextEdit::preeditChanged, this, [this] {
        positionEditor();
        refresh();
    });
    connect(editor, &QPlainTextEdit::textChanged, this, &CaptureOverlay::onEditorTextChanged);
}

bool CaptureOverlay::isEditingInPlace() const
{
    return editingText || editingSequence;
}

void CaptureOverlay::startEditing(TextShape* shape)
{
    if (!shape)
        return;
    finishEditing(false);
    editingText = shape;
    editStamp = annotations.generation;
    shape->editing = true;
    shape->selected = true;
    {
        const QSignalBlocker blocker(editor);
        editor->setPlainText(shape->text);
    }
    editor->setFont(shape->font());
    setEditorColour(shape->color);
    positionEditor();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->moveCursor(QTextCursor::End);
    refresh();
}

void CaptureOverlay::startEditingSequence(SequenceShape* marker)
{
    if (!marker)
        return;
    finishEditing(false);
    editingSequence = marker;
    editStamp = annotations.generation;
    marker->editing = true;
    {
        const QSignalBlocker blocker(editor);
        editor->setPlainText(marker->seqText);
    }
    setEditorColour(marker->color);
    positionEditor();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->moveCursor(QTextCursor::Start);
    refresh();
}

// A new style sheet polishes the editor and its parts again (milliseconds
// on every text started): set only when the colour changes.
void CaptureOverlay::setEditorColour(const QString& colour)
{
    const QString sheet
        = QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: %1; }")
              .arg(BaseShape::hexToColor(colour).name(QColor::HexRgb));
    if (editor->styleSheet() != sheet)
        editor->setStyleSheet(sheet);
}

void CaptureOverlay::positionEditor()
{
    if (!editor)
        return;
    const QString preedit = editor->preeditText();
    if (SequenceShape* marker = editingSequence) {
        editor->setOutline(Qt::black, 0);
        QFont font = QWidget::font();
        font.setPixelSize(std::max(4, int(std::lround(marker->fontSize))));
        if (editor->font() != font)
            editor->setFont(font);
        const QFontMetricsF metrics(font);
        const int w
            = int(std::ceil(std::max(120.0, metrics.horizontalAdvance(marker->seqText + preedit) + 24)));
        const int h = int(std::ceil(metrics.height() + 4));
        editor->setGeometry(int(marker->descriptionTextAnchorX()),
            int(marker->descriptionTextBaselineY() - metrics.ascent()), w, h);
        return;
    }
    TextShape* shape = editingText;
    if (!shape)
        return;
    const QFont font = shape->font();
    if (editor->font() != font)
        editor->setFont(font);
    const QFontMetricsF metrics(font);
    const QList<QString> lines = shape->lines();
    const int lineCount = std::max<int>(1, int(lines.size()));

    double inner = 0;
    if (preedit.isEmpty()) {
        if (pendingTextWidth >= 0) {
            shape->w = pendingTextWidth;
            pendingTextWidth = -1;
            shape->updateSizeByText();
        }
        inner = std::max(0.0, shape->w - 2 * shape->padX);
    } else {
        const int cursorLine = std::clamp(editor->textCursor().blockNumber(), 0, lineCount - 1);
        double widest = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = i == cursorLine ? lines[i] + preedit : lines[i];
            const double width = line.isEmpty() ? shape->fontSize / 2 : metrics.horizontalAdvance(line);
            widest = std::max(widest, width);
        }
        if (lines.isEmpty())
            widest = metrics.horizontalAdvance(preedit);
        const double maxWidth = std::max(widest, shape->fontSize);
        if (pendingTextWidth < 0)
            pendingTextWidth = shape->w;
        shape->w = std::max(2 * shape->padX + maxWidth, shape->w);
        inner = std::max(maxWidth, std::max(0.0, pendingTextWidth - 2 * shape->padX));
    }

    if (shape->textStyle == TextStyle::Border)
        editor->setOutline(BaseShape::hexToStrokeColor(shape->color), std::max(3.0, 0.09 * shape->fontSize));
    else
        editor->setOutline(Qt::black, 0);
    const int pad = editor->outlinePad();
    const double w = std::max(2 * metrics.averageCharWidth(), inner);
    const double h = lineCount * shape->fontSize * 1.2;
    editor->setGeometry(int(shape->x + shape->padX) - pad, int(shape->y + shape->padY) - pad,
        int(std::ceil(w)) + 2 * pad + 2, int(std::ceil(h)) + 2 * pad + 2);
}

void CaptureOverlay::onEditorTextChanged()
{
    if (!isEditingInPlace())
        return;
    if (editor->document()->characterCount() > kMaxTextChars + 1) {
        // Cut what goes past the limit, keeping the cursor where it was.
        const QSignalBlocker blocker(editor);
        QTextCursor cursor = editor->textCursor();
        const int position = std::min(cursor.position(), kMaxTextChars);
        editor->setPlainText(editor->toPlainText().left(kMaxTextChars));
        cursor = editor->textCursor();
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
        showHint(tr("文字太长，只保留前 %1 个字符").arg(kMaxTextChars));
    }
    if (TextShape* shape = editingText) {
        shape->text = editor->toPlainText();
        shape->updateSizeByText();
    } else if (SequenceShape* marker = editingSequence) {
        marker->seqText = withoutLineBreaks(editor->toPlainText());
    }
    positionEditor();
    refresh();
}

bool CaptureOverlay::editorKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool commandHeld = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (key == Qt::Key_Escape || (enter && (editingSequence || commandHeld))) {
        finishEditing(false);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void CaptureOverlay::dropEditingReferences()
{
    editingText = nullptr;
    editingSequence = nullptr;
    pendingTextWidth = -1;
    if (editor)
        editor->hide();
}

void CaptureOverlay::finishEditing(bool keepSelected)
{
    if (!isEditingInPlace())
        return;
    if (editStamp != annotations.generation) {
        // The manager rebuilt its shapes (undo, redo, loading): the edited
        // shape is gone and nothing may be written into it.
        dropEditingReferences();
        return;
    }
    if (TextShape* shape = editingText) {
        editingText = nullptr;
        if (pendingTextWidth >= 0) {
            shape->w = pendingTextWidth;
            pendingTextWidth = -1;
        }
        shape->editing = false;
        shape->text = editor->toPlainText();
        shape->updateSizeByText();
        editor->hide();
        if (!shape->text.trimmed().isEmpty()) {
            if (!keepSelected)
                annotations.clearSelection();
            annotations.saveHistory();
        } else {
            annotations.removeShape(shape);
        }
    } else if (SequenceShape* marker = editingSequence) {
        editingSequence = nullptr;
        marker->editing = false;
        marker->seqText = withoutLineBreaks(editor->toPlainText());
        editor->hide();
        annotations.saveHistory();
    }
    syncToolbarState();
    refresh();
}

} // namespace kivrel::ui
