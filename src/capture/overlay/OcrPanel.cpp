#include "capture/overlay/OcrPanel.h"

#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace kivrel::ui {

namespace {

constexpr int kPanelWidth = 300;
constexpr int kParagraphGap = 10;
// The lowest part of a paragraph's box (most of its bottom margin) that
// counts as no row.
constexpr int kRowGapPx = 6;
constexpr int kClickSlopPx = 5;

// The panel's close button: a cross, with a rounded hover fill.
class CloseButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    QColor glyph = Qt::black;
    QColor hover = QColor(0, 0, 0, 20);

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(hover);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        QPen pen(glyph, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
    }
};

// The read-only text of the lines. The copy keys ask the owner to copy, so
// that the overlay decides what is copied; Esc, Return and Enter go on to
// the overlay.
class SelectableText : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

    std::function<void()> onCopy;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            if (onCopy)
                onCopy();
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();
            return;
        default:
            QTextEdit::keyPressEvent(event);
        }
    }
};

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// A row's text as one paragraph: every character that would break it is a
// space, so offsets in the view and in the stored text agree.
QString paragraphText(QString text)
{
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

OcrPanel::OcrPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ocrPanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kPanelWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    m_titleLabel = new QLabel(tr("文字识别"), this);
    // A long title takes a second line rather than pushing the count and
    // close button out.
    m_titleLabel->setWordWrap(true);
    m_countLabel = new QLabel(this);
    auto* close = new CloseButton(this);
    close->setFixedSize(26, 26);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::NoFocus);
    close->setAttribute(Qt::WA_Hover);
    close->setToolTip(tr("关闭文字识别（Esc）"));
    m_closeButton = close;
    header->addWidget(m_titleLabel);
    header->addWidget(m_countLabel);
    header->addStretch(1);
    header->addWidget(m_closeButton);
    layout->addLayout(header);

    auto* view = new SelectableText(this);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setCursor(Qt::IBeamCursor);
    view->viewport()->setCursor(Qt::IBeamCursor);
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    view->document()->setDocumentMargin(4);
    view->onCopy = [this] { Q_EMIT copyRequested(); };
    m_view = view;
    layout->addWidget(m_view, 1);

    m_copyButton = new QPushButton(this);
    m_copyButton->setCursor(Qt::PointingHandCursor);
    m_copyButton->setFocusPolicy(Qt::NoFocus);
    m_copyButton->setFixedHeight(34);
    layout->addWidget(m_copyButton);

    connect(m_view, &QTextEdit::selectionChanged, this, &OcrPanel::onViewSelectionChanged);
    connect(m_copyButton, &QPushButton::clicked, this, &OcrPanel::copyRequested);
    connect(m_closeButton, &QToolButton::clicked, this, &OcrPanel::closeRequested);

    restyle();
    updateFooter();
}

void OcrPanel::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
    applyExtraSelections();
    update();
}

void OcrPanel::restyle()
{
    const QColor text = m_theme.overlayText;
    const QColor accent = m_theme.accent;
    const bool dark = m_theme.dark;
    setStyleSheet(QStringLiteral(
        "QFrame#ocrPanel { background: transparent; border: none; }"
        "QLabel { background: transparent; }"
        "QTextEdit { background: transparent; border: none; color: %1; font-size: 13px; "
        "selection-background-color: %2; selection-color: %1; }"
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: %3; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"
        "QPushButton { background: %4; color: #FFFFFF; border: none; border-radius: 9px; font-size: 13px; "
        "font-weight: 600; }"
        "QPushButton:hover { background: %5; }")
                      .arg(cssRgba(text), cssRgba(withAlpha(accent, dark ? 0.45 : 0.3)),
                          cssRgba(withAlpha(text, 0.55)), cssRgba(accent),
                          cssRgba(accent.lighter(dark ? 115 : 108))));
    m_titleLabel->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(cssRgba(text)));
    m_countLabel->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(cssRgba(withAlpha(text, 0.55))));
    auto* close = static_cast<CloseButton*>(m_closeButton);
    close->glyph = m_theme.toolIcon;
    close->hover = m_theme.tone16;
    close->update();
}

void OcrPanel::setLines(const QList<QString>& texts)
{
    m_lines = texts;
    m_ranges.clear();
    m_ownRanges.clear();
    m_hoverRow = -1;
    {
        const QSignalBlocker block(m_view);
        m_view->clear();
        QTextBlockFormat format;
        format.setBottomMargin(kParagraphGap);
        QTextCursor cursor(m_view->document());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i == 0)
                cursor.setBlockFormat(format);
            else
                cursor.insertBlock(format);
            cursor.insertText(paragraphText(texts[i]));
        }
        cursor.movePosition(QTextCursor::Start);
        m_view->setTextCursor(cursor);
    }
    m_countLabel->setText(tr("%1 行").arg(texts.size()));
    applyExtraSelections();
    updateFooter();
}

OcrPanel::Ranges OcrPanel::rangesFromCursor() const
{
    Ranges out;
    const QTextCursor cursor = m_view->textCursor();
    if (!cursor.hasSelection())
        return out;
    const int s = cursor.selectionStart(), e = cursor.selectionEnd();
    for (QTextBlock block = m_view->document()->findBlock(s); block.isValid() && block.position() < e;
         block = block.next()) {
        const int p = block.position();
        const int from = std::max(s - p, 0);
        const int to = std::min(e - p, int(block.text().size()));
        if (to > from)
            out.insert(block.blockNumber(), { from, to });
    }
    return out;
}

OcrPanel::Ranges OcrPanel::selectedRanges() const
{
    if (m_view->textCursor().hasSelection())
        return rangesFromCursor();
    return m_ranges;
}

QList<int> OcrPanel::selectedRows() const
{
    return selectedRanges().keys();
}

// The view reports some changes twice (a click's selection again on the
// release); the panel reports each selection once.
void OcrPanel::onViewSelectionChanged()
{
    if (!m_view->textCursor().hasSelection()) {
        m_ownRanges.clear();
        return;
    }
    const Ranges own = rangesFromCursor();
    if (own == m_ownRanges && m_ranges.isEmpty())
        return;
    m_ownRanges = own;
    m_ranges.clear();
    applyExtraSelections();
    updateFooter();
    Q_EMIT selectionChanged();
}

void OcrPanel::setSelectedRanges(const Ranges& ranges, bool reveal)
{
    m_ranges = ranges;
    m_ownRanges.clear();
    const QSignalBlocker block(m_view);
    QTextCursor cursor = m_view->textCursor();
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        m_view->setTextCursor(cursor);
    }
    applyExtraSelections();
    if (reveal && !ranges.isEmpty()) {
        const QTextBlock first = m_view->document()->findBlockByNumber(ranges.firstKey());
        if (first.isValid()) {
            const QTextCursor previous = m_view->textCursor();
            m_view->setTextCursor(QTextCursor(first));
            m_view->ensureCursorVisible();
            // Putting the cursor back would scroll to it again.
            QScrollBar* bar = m_view->verticalScrollBar();
            const int revealed = bar->value();
            m_view->setTextCursor(previous);
            bar->setValue(revealed);
        }
    }
    updateFooter();
}

void OcrPanel::setSelectedRows(const QList<int>& rows, bool reveal)
{
    Ranges ranges;
    for (int row : rows) {
        if (row >= 0 && row < m_lines.size())
            ranges.insert(row, { 0, int(m_lines[row].size()) });
    }
    setSelectedRanges(ranges, reveal);
}

void OcrPanel::applyExtraSelections()
{
    QList<QTextEdit::ExtraSelection> list;
    QTextDocument* document = m_view->document();
    const bool dark = m_theme.dark;
    const QTextBlock hovered = document->findBlockByNumber(m_hoverRow);
    if (m_hoverRow >= 0 && hovered.isValid()) {
        QTextEdit::ExtraSelection hover;
        hover.cursor = QTextCursor(hovered);
        hover.format.setBackground(withAlpha(m_theme.accent, dark ? 0.16 : 0.08));
        hover.format.setProperty(QTextFormat::FullWidthSelection, true);
        list.append(hover);
    }
    const QColor fill = withAlpha(m_theme.accent, dark ? 0.45 : 0.3);
    for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it) {
        const QTextBlock block = document->findBlockByNumber(it.key());
        if (it.key() < 0 || !block.isValid())
            continue;
        const int p = block.position();
        const int last = p + int(block.text().size());
        QTextEdit::ExtraSelection range;
        range.cursor = QTextCursor(document);
        range.cursor.setPosition(std::clamp(p + it->first, p, last));
        range.cursor.setPosition(std::clamp(p + it->second, p, last), QTextCursor::KeepAnchor);
        range.format.setBackground(fill);
        list.append(range);
    }
    m_view->setExtraSelections(list);
}

void OcrPanel::updateFooter()
{
    const int n = int(selectedRows().size());
    m_copyButton->setText(n >= 1 ? tr("复制所选（%1 行）").arg(n) : tr("复制全部"));
    m_copyButton->setEnabled(!m_lines.isEmpty());
}

void OcrPanel::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    m_hoverRow = row;
    applyExtraSelections();
    Q_EMIT hoveredRow(row);
}

int OcrPanel::rowAtViewportPos(const QPoint& pos) const
{
    if (m_lines.isEmpty())
        return -1;
    const QTextBlock block = m_view->cursorForPosition(pos).block();
    if (!block.isValid() || block.blockNumber() >= m_lines.size())
        return -1;
    const QRectF box = m_view->document()->documentLayout()->blockBoundingRect(block).translated(
        0, -m_view->verticalScrollBar()->value());
    if (pos.y() < box.top() || pos.y() > box.bottom() - kRowGapPx)
        return -1;
    return block.blockNumber();
}

bool OcrPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragged = false;
            m_pressPos = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (m_pressed && !m_dragged && (pos - m_pressPos).manhattanLength() >= kClickSlopPx)
            m_dragged = true;
        setHoverRow(rowAtViewportPos(pos));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            break;
        m_pressed = false;
        if (m_dragged || m_view->textCursor().hasSelection())
            break;
        const int row = rowAtViewportPos(mouse->position().toPoint());
        const QTextBlock block = m_view->document()->findBlockByNumber(row);
        if (row >= 0 && block.isValid()) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            m_view->setTextCursor(cursor);
        }
        break;
    }
    case QEvent::Leave:
        setHoverRow(-1);
        break;
    default:
        break;
    }
    return false;
}

void OcrPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanelBackground(painter, QRectF(0, 0, width(), height()), m_theme);
}

int OcrPanel::preferredHeight(int maxHeight) const
{
    const std::unique_ptr<QTextDocument> document(m_view->document()->clone());
    document->setTextWidth(260);
    const int d = int(std::ceil(document->size().height()));
    if (d < 82)
        return 200;
    return std::min(d + 118, std::max(maxHeight, 200));
}

QString OcrPanel::copyText() const
{
    const Ranges ranges = selectedRanges();
    if (ranges.isEmpty())
        return QStringList(m_lines).join(u'\n');
    QStringList pieces;
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        if (it.key() < 0 || it.key() >= m_lines.size())
            continue;
        const QString& text = m_lines[it.key()];
        const int start = std::clamp(it->first, 0, int(text.size()));
        const int end = std::clamp(it->second, start, int(text.size()));
        pieces.append(text.mid(start, end - start));
    }
    return pieces.join(u'\n');
}

} // namespace kivrel::ui
