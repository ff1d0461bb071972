#include "support/ClippedTexts.h"

#include "ui/ShownTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kivrel::test {
namespace {

// The widest line of a text as drawn; with `mnemonics`, "&&" is one
// ampersand and a single "&" marks the next letter.
double widestLine(const QFont& font, const QString& text, bool mnemonics = false)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest,
            mnemonics ? metrics.size(Qt::TextShowMnemonic, line).width() : metrics.horizontalAdvance(line));
    return widest;
}

// A text wider than its room by a pixel or more: Qt sizes controls with
// whole-pixel font metrics, so a fraction of a pixel more is not cut off.
bool cut(double need, double room)
{
    return need - room >= 1.0;
}

// The widget's class and name, and the nearest named ancestor's name, so
// that a report says where to look.
QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u'#' + widget->objectName();
    const QVariant key = widget->property("kivrelSegmentKey");
    if (key.isValid())
        name += u'[' + key.toString() + u']';
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_"))) {
            name += QStringLiteral(" in #") + up->objectName();
            break;
        }
    }
    return name;
}

bool wholeInToolTip(const QWidget* widget, const QString& text)
{
    return !widget->toolTip().isEmpty() && widget->toolTip().contains(text);
}

// Buttons whose size hint is the style's room for their text: the hint's
// width beyond the text's advance is the button's own chrome (margins,
// icon, indicator), and the text has the rest of the button's width.
bool styledButton(const QAbstractButton* button)
{
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly;
    return qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button)
        || qobject_cast<const QRadioButton*>(button);
}

// The room of a line edit's text: the style's contents rectangle less the
// text margins and the 2 px the line edit keeps on either side.
double lineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth
        = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // The icons of its actions (a search glass, the clear button) stand
    // inside the field beside the text.
    int left = contents.left();
    int right = contents.left() + contents.width();
    for (const QWidget* side : edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!side->isVisibleTo(edit) || side->isWindow())
            continue;
        const QRect box = side->geometry();
        if (box.center().x() < edit->width() / 2)
            left = std::max(left, box.left() + box.width());
        else
            right = std::min(right, box.left());
    }
    return right - left - 4;
}

// What shows of the span [left, right] of a widget's width, where one of
// its ancestors ends before it: the part beyond is cut off however much
// room the widget itself has. A scroll area that scrolls sideways shows it
// all; a vertical one only moves it up and down.
void checkAncestors(const QWidget* widget, const QString& text, double left, double right, QStringList& found)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (scroll && scroll->viewport() == up && scroll->horizontalScrollBar()->isVisible())
            return;
        const double x0 = widget->mapTo(up, QPointF(left, 0)).x();
        const double x1 = widget->mapTo(up, QPointF(right, 0)).x();
        if (cut(0, x0) || cut(x1, up->width())) {
            const double shown = std::max(0.0, std::min(x1, double(up->width())) - std::max(x0, 0.0));
            found << clippedLine(
                nameOf(widget) + QStringLiteral(" cut off by ") + nameOf(up), text, x1 - x0, shown);
            return;
        }
        if (up->isWindow())
            return;
    }
}

// Where a label's text stands across its width, by its alignment.
std::pair<double, double> labelSpan(const QLabel* label, const QRect& room, double need)
{
    need = std::min(need, double(room.width()));
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (label->wordWrap())
        return { double(room.left()), double(room.left() + room.width()) };
    if (align & Qt::AlignRight)
        return { room.left() + room.width() - need, double(room.left() + room.width()) };
    if (align & Qt::AlignHCenter)
        return { room.center().x() - need / 2, room.center().x() + need / 2 };
    return { double(room.left()), room.left() + need };
}

// The option a view paints a row's cell with, as the view and its delegate
// build it: both builders are protected, reached through the classes that
// declare them.
struct ViewOption : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
struct DelegateOption : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

QStyleOptionViewItem cellOption(const QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    (view->*(&ViewOption::initViewItemOption))(&option);
    option.rect = view->visualRect(index);
    if (const auto* styled = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index)))
        (styled->*(&DelegateOption::initStyleOption))(&option, index);
    return option;
}

// A row's display text against the room its cell gives it: the style's text
// rectangle less the margin it keeps on either side; a wrapping view may
// take more lines, as long as they fit the cell's height. Rows scrolled out
// of the viewport are not on screen; a row whose tool tip holds its whole
// text may be elided.
void scanCell(const QAbstractItemView* view, const QModelIndex& index, QStringList& found)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || index.data(Qt::ToolTipRole).toString().contains(text))
        return;
    const QStyleOptionViewItem option = cellOption(view, index);
    if (option.rect.isEmpty() || !option.rect.intersects(view->viewport()->rect()))
        return;
    const QStyle* style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const double room = textRect.width() - 2 * margin;
    const QString where = nameOf(view) + QStringLiteral(" row %1").arg(index.row())
        + (index.column() > 0 ? QStringLiteral(" column %1").arg(index.column()) : QString());
    if (option.features & QStyleOptionViewItem::WrapText) {
        const QRect wrapped
            = QFontMetrics(option.font)
                  .boundingRect(QRect(0, 0, std::max(1, int(room)), 100000), Qt::TextWordWrap, text);
        if (cut(wrapped.width(), room))
            found << clippedLine(where, text, wrapped.width(), room);
        else if (wrapped.height() > textRect.height())
            found << clippedLine(
                where + QStringLiteral(" (height)"), text, wrapped.height(), textRect.height());
        return;
    }
    const double need = widestLine(option.font, text);
    if (cut(need, room))
        found << clippedLine(where, text, need, room);
}

void scanRows(const QAbstractItemView* view, const QModelIndex& parent, QStringList& found)
{
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const auto* list = qobject_cast<const QListView*>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if ((tree && tree->isRowHidden(row, parent)) || (list && list->isRowHidden(row)))
            continue;
        for (int column = 0; column < model->columnCount(parent); ++column)
            if (!tree || !tree->isColumnHidden(column))
                scanCell(view, model->index(row, column, parent), found);
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            scanRows(view, first, found);
    }
}

void scan(const QWidget* widget, QStringList& found)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        if (view->model())
            scanRows(view, view->rootIndex(), found);
    }

    if (const auto* own = dynamic_cast<const ui::ShownTexts*>(widget)) {
        for (const ui::ShownText& shown : own->shownTexts()) {
            if (shown.text.isEmpty() || wholeInToolTip(widget, shown.text))
                continue;
            const double need = widestLine(shown.font, shown.text);
            if (cut(need, shown.room))
                found << clippedLine(nameOf(widget) + u' ' + shown.part, shown.text, need, shown.room);
            else if (shown.left >= 0)
                checkAncestors(widget, shown.text, shown.left, shown.left + need, found);
            else
                checkAncestors(
                    widget, shown.text, (widget->width() - need) / 2, (widget->width() + need) / 2, found);
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QString text = button->text();
        if (text.isEmpty() || !styledButton(button) || wholeInToolTip(button, text))
            return;
        const double need = widestLine(button->font(), text, true);
        const double chrome = button->sizeHint().width() - need;
        const double room = button->width() - chrome;
        if (cut(need, room))
            found << clippedLine(nameOf(button), text, need, room);
        else
            checkAncestors(button, text, 0, button->width(), found);
    } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        if (box->isEditable() || box->currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        const QRect field
            = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const double need = widestLine(box->font(), box->currentText());
        if (wholeInToolTip(box, box->currentText()))
            return;
        if (cut(need, field.width()))
            found << clippedLine(nameOf(box), box->currentText(), need, field.width());
        else
            checkAncestors(box, box->currentText(), 0, box->width(), found);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const bool typed = !edit->text().isEmpty();
        // While the user types, the field scrolls with the cursor.
        if (typed && edit->hasFocus())
            return;
        const QString text = typed ? edit->displayText() : edit->placeholderText();
        if (text.isEmpty() || wholeInToolTip(edit, text))
            return;
        const double need = widestLine(edit->font(), text);
        const double room = lineEditRoom(edit);
        // What the user typed may be longer than the field, which then
        // shows its start: cut is a text shown from its middle.
        if (typed && cut(need, room) && edit->cursorPosition() == 0)
            return;
        if (cut(need, room))
            found << clippedLine(nameOf(edit)
                    + (typed ? QStringLiteral(" text from its middle") : QStringLiteral(" placeholder")),
                text, need, room);
        else
            checkAncestors(edit, text, 0, edit->width(), found);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))
            || wholeInToolTip(label, text))
            return;
        const QRect room = label->contentsRect().adjusted(
            label->margin(), label->margin(), -label->margin(), -label->margin());
        const double need = widestLine(label->font(), text, label->buddy() != nullptr);
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height()) {
                found << clippedLine(
                    nameOf(label) + QStringLiteral(" (height)"), text, height, label->height());
                return;
            }
        } else if (cut(need, room.width())) {
            found << clippedLine(nameOf(label), text, need, room.width());
            return;
        }
        const auto [left, right] = labelSpan(label, room, need);
        checkAncestors(label, text, left, right, found);
    }
}

// A widget is shown when it and its ancestors are, and it has an area.
bool shown(const QWidget* widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

} // namespace

QString clippedLine(const QString& where, const QString& text, double need, double room)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
        .arg(where, text)
        .arg(std::ceil(need))
        .arg(std::floor(room));
}

QStringList clippedTexts(const QWidget* root)
{
    QStringList found;
    if (!shown(root))
        return found;
    scan(root, found);
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (shown(widget))
            scan(widget, found);
    }
    return found;
}

testing::AssertionResult textsFit(const QWidget* root)
{
    const QStringList found = clippedTexts(root);
    if (found.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << found.join(u'\n').toStdString();
}

} // namespace kivrel::test
