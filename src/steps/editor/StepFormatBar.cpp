// The description's format bar and the formatting it applies: character
// formats, lists, links and colours in the description editor, each ending
// up in the step's plain and rich description through the editor's change.

#include "steps/editor/StepFormatBar.h"

#include "steps/editor/StepEditorWindow.h"

#include "steps/RichText.h"
#include "steps/editor/StepListView.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace kivrel::ui {

namespace {

QFrame* formatHairline(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedSize(1, 16);
    line->setProperty("role", QStringLiteral("hairline"));
    return line;
}

bool isBold(const QTextCharFormat& format)
{
    return format.fontWeight() >= 600;
}

} // namespace

FmtColorButton::FmtColorButton(QWidget* parent, int buttonKind, const Theme& buttonTheme)
    : QToolButton(parent)
    , kind(buttonKind)
    , theme(buttonTheme)
{
    setObjectName(kind == 0 ? QStringLiteral("fmtTextColor") : QStringLiteral("fmtBackground"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(28, 28);
    setMinimumHeight(28);
}

FmtColorButton::~FmtColorButton() = default;

void FmtColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.controlFill);
        painter.drawRoundedRect(rect(), 8, 8);
    }
    QPen pen(theme.primaryText, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double ox = (w - 18) / 2;
    const double oy = (h - 18) / 2 - 3;
    if (kind == 0) {
        QPainterPath letter;
        letter.moveTo(ox + 3.45, oy + 11.25);
        letter.lineTo(ox + 7.5, oy + 3.375);
        letter.lineTo(ox + 11.55, oy + 11.25);
        painter.drawPath(letter);
        painter.drawLine(QPointF(ox + 5.025, oy + 8.55), QPointF(ox + 9.975, oy + 8.55));
    } else {
        painter.save();
        painter.translate(ox + 10.65, oy + 7.5);
        painter.rotate(-45);
        painter.drawRoundedRect(QRectF(-3.75, -1.725, 7.5, 3.45), 1.575, 1.575);
        painter.restore();
        QPainterPath tip;
        tip.moveTo(ox + 7.2, oy + 8.4);
        tip.lineTo(ox + 3.45, oy + 12.15);
        tip.lineTo(ox + 3.45, oy + 14.1);
        tip.lineTo(ox + 7.35, oy + 14.1);
        tip.lineTo(ox + 9.45, oy + 12);
        painter.drawPath(tip);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.isValid() ? colour : (kind == 0 ? theme.primaryText : theme.valueFill));
    painter.drawRoundedRect(QRectF(w / 2 - 7, h - 6.5, 14, 3.5), 1.75, 1.75);
}

StepFormatBar::StepFormatBar(const Theme& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stepFormatBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto button = [&](const QString& tip, const char* glyph, const char* name, bool checkable) {
        auto* b
            = new ActionButton(tip, IconRef { QString::fromLatin1(glyph) }, ActionButton::Ghost, theme, this);
        b->iconOnly = true;
        b->setToolTip(tip);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(checkable);
        b->setFixedSize(28, 28);
        b->setMinimumHeight(28);
        row->addWidget(b);
        return b;
    };
    const auto hairline = [&] {
        row->addSpacing(4);
        row->addWidget(formatHairline(this));
        row->addSpacing(4);
    };
    bold = button(tr("加粗"), "ed_bold", "fmtBold", true);
    italic = button(tr("斜体"), "ed_italic", "fmtItalic", true);
    strike = button(tr("删除线"), "ed_strike", "fmtStrike", true);
    hairline();
    bullets = button(tr("无序列表"), "ed_listBullet", "fmtBullets", true);
    numbers = button(tr("有序列表"), "ed_listNumbered", "fmtNumbers", true);
    hairline();
    link = button(tr("插入链接"), "ed_link", "fmtLink", true);
    hairline();
    textColour = new FmtColorButton(this, 0, theme);
    textColour->setToolTip(tr("文字颜色"));
    row->addWidget(textColour);
    background = new FmtColorButton(this, 1, theme);
    background->setToolTip(tr("背景色"));
    row->addWidget(background);
    clear = button(tr("清除格式"), "ed_clearFormat", "fmtClear", false);
    row->addStretch(1);
}

StepFormatBar::~StepFormatBar() = default;

void StepFormatBar::setTheme(const Theme& theme)
{
    for (FmtColorButton* b : { textColour, background }) {
        b->theme = theme;
        b->update();
    }
}

// ---------------------------------------------------------------- the window's side

void StepEditorWindow::onStepTextEdited()
{
    if (loading)
        return;
    steps::Step* step = stepAt(currentIndex);
    if (!step)
        return;
    pushUndo(QStringLiteral("text:") + step->id);
    step = stepAt(currentIndex);
    step->title = stepTitleEdit->text();
    step->desc = descEdit->toPlainText();
    const QString rich = steps::rich::sanitize(descEdit->toHtml());
    step->descRich = steps::rich::hasFormatting(rich) ? rich : QString();
    m_list->setRowText(step->id, step->title, step->desc);
    syncNotePreview();
    scheduleSave();
}

void StepEditorWindow::applyCharFormat(const QTextCharFormat& format)
{
    if (!descEdit)
        return;
    QTextCursor cursor = descEdit->textCursor();
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    descEdit->mergeCurrentCharFormat(format);
    cursor.endEditBlock();
    descEdit->setFocus();
    syncFormatButtons();
}

void StepEditorWindow::toggleBold()
{
    if (!descEdit)
        return;
    QTextCharFormat format;
    format.setFontWeight(isBold(descEdit->currentCharFormat()) ? 400 : 700);
    applyCharFormat(format);
}

void StepEditorWindow::toggleItalic()
{
    if (!descEdit)
        return;
    QTextCharFormat format;
    format.setFontItalic(!descEdit->currentCharFormat().fontItalic());
    applyCharFormat(format);
}

void StepEditorWindow::toggleStrike()
{
    if (!descEdit)
        return;
    QTextCharFormat format;
    format.setFontStrikeOut(!descEdit->currentCharFormat().fontStrikeOut());
    applyCharFormat(format);
}

void StepEditorWindow::toggleList(bool numbered)
{
    if (!descEdit)
        return;
    const QTextListFormat::Style wanted = numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    QTextCursor cursor = descEdit->textCursor();
    cursor.beginEditBlock();
    QTextList* list = cursor.currentList();
    if (list && list->format().style() == wanted) {
        list->remove(cursor.block());
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        block.setObjectIndex(-1);
        cursor.setBlockFormat(block);
    } else {
        if (list)
            list->remove(cursor.block());
        QTextListFormat format;
        format.setStyle(wanted);
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    descEdit->setFocus();
    syncFormatButtons();
}

void StepEditorWindow::insertLink()
{
    if (!descEdit)
        return;
    if (descEdit->currentCharFormat().isAnchor()) {
        QTextCharFormat format;
        format.setAnchor(false);
        format.setAnchorHref(QString());
        applyCharFormat(format);
        return;
    }
    // The answer comes later: it belongs to the step asked for, not to
    // whichever step is shown by then.
    const QString stepId = currentId();
    dialogs::askText(
        this, theme, tr("插入链接"), tr("链接地址（只支持 http / https）"), QStringLiteral("https://"),
        [this, stepId](const std::optional<QString>& answer) {
            if (answer)
                applyLinkAnswer(stepId, *answer);
        },
        this);
}

void StepEditorWindow::applyLinkAnswer(const QString& stepId, const QString& answer)
{
    if (!descEdit || stepId.isEmpty() || stepId != currentId())
        return;
    const QString url = answer.trimmed();
    if (url.isEmpty() || url == u"https://")
        return;
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        setStatusText(tr("链接只支持 http 或 https 地址"));
        return;
    }
    QTextCursor cursor = descEdit->textCursor();
    cursor.beginEditBlock();
    if (!cursor.hasSelection()) {
        const int start = cursor.position();
        cursor.insertText(url);
        const int end = cursor.position();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(url);
    format.setForeground(theme.accent);
    format.setFontUnderline(true);
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    descEdit->setTextCursor(cursor);
    descEdit->setFocus();
    syncFormatButtons();
}

void StepEditorWindow::clearFormatting()
{
    if (!descEdit)
        return;
    QTextCursor cursor = descEdit->textCursor();
    cursor.beginEditBlock();
    QTextCharFormat format;
    format.setFontWeight(400);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.setForeground(QBrush());
    format.setBackground(QBrush());
    cursor.mergeCharFormat(format);
    descEdit->mergeCurrentCharFormat(format);
    if (QTextList* list = cursor.currentList())
        list->remove(cursor.block());
    QTextBlockFormat block = cursor.blockFormat();
    block.setIndent(0);
    cursor.setBlockFormat(block);
    cursor.endEditBlock();
    descEdit->setFocus();
    syncFormatButtons();
}

void StepEditorWindow::pickTextColor()
{
    if (!descEdit)
        return;
    const QBrush brush = descEdit->currentCharFormat().foreground();
    const QColor initial = brush.style() == Qt::SolidPattern ? brush.color() : theme.primaryText;
    const QString stepId = currentId();
    dialogs::pickColor(
        this, theme, initial.name(QColor::HexRgb),
        [this, stepId](const QString& answer) { applyColorAnswer(stepId, 0, answer); }, this);
}

void StepEditorWindow::pickBackgroundColor()
{
    if (!descEdit)
        return;
    const QBrush brush = descEdit->currentCharFormat().background();
    const QColor initial = brush.style() == Qt::SolidPattern ? brush.color() : QColor(255, 233, 168);
    const QString stepId = currentId();
    dialogs::pickColor(
        this, theme, initial.name(QColor::HexRgb),
        [this, stepId](const QString& answer) { applyColorAnswer(stepId, 1, answer); }, this);
}

void StepEditorWindow::applyColorAnswer(const QString& stepId, int kind, const QString& answer)
{
    if (!descEdit || stepId.isEmpty() || stepId != currentId())
        return;
    const QColor colour = QColor::fromString(answer.trimmed());
    if (!colour.isValid())
        return;
    const QBrush brush = colour.alpha() == 0 ? QBrush() : QBrush(colour);
    QTextCharFormat format;
    if (kind == 0)
        format.setForeground(brush);
    else
        format.setBackground(brush);
    applyCharFormat(format);
}

void StepEditorWindow::syncFormatButtons()
{
    if (!m_formatBar || !descEdit)
        return;
    const QTextCharFormat f = descEdit->currentCharFormat();
    const QTextList* list = descEdit->textCursor().currentList();
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    const auto check = [](ActionButton* b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    check(m_formatBar->bold, isBold(f));
    check(m_formatBar->italic, f.fontItalic());
    check(m_formatBar->strike, f.fontStrikeOut());
    check(m_formatBar->bullets, style == QTextListFormat::ListDisc);
    check(m_formatBar->numbers, style == QTextListFormat::ListDecimal);
    check(m_formatBar->link, f.isAnchor());
    const QBrush fore = f.foreground();
    const QBrush back = f.background();
    m_formatBar->textColour->colour = fore.style() == Qt::SolidPattern ? fore.color() : theme.primaryText;
    m_formatBar->background->colour = back.style() == Qt::SolidPattern ? back.color() : theme.valueFill;
    m_formatBar->textColour->update();
    m_formatBar->background->update();
}

} // namespace kivrel::ui
