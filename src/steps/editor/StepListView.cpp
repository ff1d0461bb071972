#include "steps/editor/StepListView.h"

#include "ui/EditorGlyphs.h"
#include "ui/MenuPanel.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace kivrel::ui {

const QColor kBrand(0x00, 0x7D, 0xFF);

namespace {

bool hasCjk(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

QFont sizedFont(QFont font, int pixelSize, int weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QColor calloutColour(int callout)
{
    switch (callout) {
    case 1:
        return QColor(0x2E, 0xA0, 0x4F);
    case 2:
        return QColor(0xE6, 0x7E, 0x00);
    default:
        return QColor(0x00, 0x7D, 0xFF);
    }
}

// Splits two lines again where the wider of them is narrowest.
QStringList balanced(const QStringList& lines, const QFontMetricsF& metrics, double width)
{
    const QString joined = lines.join(QString());
    const bool spacesOnly = !hasCjk(joined) && joined.contains(u' ');
    int best = -1;
    double bestWidth = 0;
    for (int i = 1; i < joined.size(); ++i) {
        if (spacesOnly && joined.at(i - 1) != u' ')
            continue;
        const double a = metrics.horizontalAdvance(joined.left(i));
        const double b = metrics.horizontalAdvance(joined.mid(i));
        if (a > width || b > width)
            continue;
        const double wider = std::max(a, b);
        if (best < 0 || wider < bestWidth) {
            best = i;
            bestWidth = wider;
        }
    }
    if (best < 0)
        return lines;
    return { joined.left(best), joined.mid(best) };
}

} // namespace

QStringList wrapStepTitle(const QString& text, const QFontMetricsF& metrics, double width, int maxLines)
{
    const double m = std::max(20.0, double(int(width)));
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty() && lines.size() < maxLines) {
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(rest, Qt::ElideRight, m));
            break;
        }
        int n = 1;
        while (n < rest.size() && metrics.horizontalAdvance(rest.left(n + 1)) <= m)
            ++n;
        if (rest.size() > n && !hasCjk(rest) && rest.at(n) != u' ') {
            const int space = rest.left(n).lastIndexOf(u' ');
            if (space > n / 3)
                n = space + 1;
        }
        lines.append(rest.left(n));
        rest = rest.mid(n);
    }
    if (lines.size() == 2 && !lines.at(1).contains(QChar(0x2026)))
        return balanced(lines, metrics, m);
    return lines;
}

StepListView::Delegate::Delegate(StepListView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{ }

StepListView::Delegate::~Delegate() = default;

QSize StepListView::Delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return { option.rect.width(), kRowHeight };
}

void StepListView::Delegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = m_view->theme();
    const QRect r = option.rect;
    const int bottom = r.y() + r.height() - 1;
    const int right = r.x() + r.width() - 1;
    const bool sub = index.data(SubRole).toBool();
    const bool hidden = index.data(HiddenRole).toBool();
    const bool note = index.data(NoteRole).toBool();
    const int callout = index.data(CalloutRole).toInt();
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QRectF card(r.x() + 2, r.y() + 2, r.width() - 4, r.height() - 4);
    if (sub) {
        card = QRectF(r.x() + 18, r.y() + 2, r.width() - 20, r.height() - 4);
        painter->setPen(QPen(theme.surfaceBorder, 2));
        painter->drawLine(QPointF(r.x() + 10, r.y() + 6), QPointF(r.x() + 10, bottom - 6));
    }
    if (selected) {
        painter->setPen(QPen(kBrand, 1.5));
        QColor fill = kBrand;
        fill.setAlphaF(0.1f);
        painter->setBrush(fill);
        painter->drawRoundedRect(card, 12, 12);
    } else if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme.controlHoverFill);
        painter->drawRoundedRect(card, 12, 12);
    }

    const QRectF box(card.x() + 8, card.y() + (card.height() - 68) / 2, 112, 68);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.controlFill);
    painter->drawRoundedRect(box, 8, 8);
    if (note && callout >= 1) {
        QColor tint = calloutColour(callout);
        tint.setAlphaF(hidden ? 0.1f : 0.18f);
        painter->setBrush(tint);
        painter->drawRoundedRect(box, 8, 8);
        painter->setFont(sizedFont(painter->font(), 22, 700));
        painter->setPen(hidden ? theme.disabledText : calloutColour(callout));
        const QString mark = callout == 1 ? QStringLiteral("★")
            : callout == 2                ? QStringLiteral("!")
                                          : QStringLiteral("i");
        painter->drawText(box, Qt::AlignCenter, mark);
    } else if (note) {
        const QIcon icon = editorGlyphIcon(QStringLiteral("ed_edit"), theme.disabledText, 24);
        const QRectF glyph(box.center().x() - 12, box.center().y() - 12, 24, 24);
        icon.paint(painter, glyph.toRect());
    } else {
        const QPixmap thumb = index.data(ThumbRole).value<QPixmap>();
        if (!thumb.isNull()) {
            const QSizeF logical = QSizeF(thumb.size()) / thumb.devicePixelRatio();
            const double k = std::min(box.width() / logical.width(), box.height() / logical.height());
            const QSizeF drawn = logical * k;
            const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                drawn.width(), drawn.height());
            painter->save();
            QPainterPath clip;
            clip.addRoundedRect(box, 8, 8);
            painter->setClipPath(clip);
            if (hidden)
                painter->setOpacity(0.4);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, thumb, QRectF(thumb.rect()));
            painter->restore();
        }
    }
    painter->setPen(QPen(theme.surfaceBorder, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    if (!(note && callout >= 1)) {
        const int number = index.data(NumberRole).toInt();
        const int subNumber = index.data(SubNumberRole).toInt();
        const QString text = hidden ? QStringLiteral("–")
            : subNumber == 0        ? QString::number(number)
                                    : QStringLiteral("%1.%2").arg(number).arg(subNumber);
        const QFont font = sizedFont(painter->font(), subNumber != 0 && !hidden ? 10 : 12, 700);
        painter->setFont(font);
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        const QRectF badge(box.x() - 4, box.y() - 4, std::max(advance + 12, 22.0), 22);
        painter->setPen(Qt::NoPen);
        painter->setBrush(hidden ? theme.disabledText : kBrand);
        painter->drawRoundedRect(badge, 11, 11);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, text);
    }

    const QRect eye = m_view->eyeRect(index.row());
    if ((selected || hovered || hidden) && !eye.isNull()) {
        const QIcon icon = hidden ? editorGlyphIcon(QStringLiteral("ed_eyeOff"), theme.secondaryText, 18)
                                  : editorGlyphIcon(QStringLiteral("ed_eye"), theme.disabledText, 18);
        const QPoint centre = eye.center();
        icon.paint(painter, QRect(centre.x() - 8, centre.y() - 8, 18, 18));
    }

    const double left = box.x() + box.width() + 10;
    const double width = (right - 32) - left - 2;
    const QString desc = index.data(DescRole).toString().simplified();
    const QFont titleFont = sizedFont(painter->font(), 13, 500);
    painter->setFont(titleFont);
    painter->setPen(hidden ? theme.disabledText : theme.primaryText);
    QString title = index.data(TitleRole).toString();
    if (title.isEmpty())
        title = QCoreApplication::translate("QStyledItemDelegate", "（未命名）");
    const QFontMetricsF titleMetrics(titleFont);
    const double lineHeight = titleMetrics.height();
    const QStringList lines = wrapStepTitle(title, titleMetrics, width, desc.isEmpty() ? 3 : 2);
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QRectF(left, card.y() + 12 + i * (lineHeight + 2), width, lineHeight + 2),
            Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
    if (!desc.isEmpty()) {
        const QFont descFont = sizedFont(painter->font(), 11, 400);
        painter->setFont(descFont);
        painter->setPen(theme.disabledText);
        painter->drawText(QRectF(left, card.y() + card.height() - 28, width, 18),
            Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(descFont).elidedText(desc, Qt::ElideRight, width));
    }
    painter->restore();
}

StepListView::StepListView(QWidget* parent)
    : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragEnabled(true);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSpacing(0);
    setUniformItemSizes(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; outline: none; }"));
    m_delegate = new Delegate(this);
    setItemDelegate(m_delegate);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current, QListWidgetItem*) {
        if (current && !m_updating)
            Q_EMIT currentStepChanged(current->data(IdRole).toString());
    });
    connect(model(), &QAbstractItemModel::rowsMoved, this, [this] {
        if (m_updating)
            return;
        QTimer::singleShot(0, this, [this] {
            rebuildNumbers();
            Q_EMIT orderChanged(ids());
        });
    });
}

StepListView::~StepListView() = default;

void StepListView::setTheme(const Theme& theme)
{
    m_theme = theme;
    if (m_menu)
        m_menu->setTheme(theme);
    viewport()->update();
}

void StepListView::setRows(const QList<Row>& rows, const QString& currentId)
{
    m_updating = true;
    QHash<QString, QPixmap> thumbs;
    for (int i = 0; i < count(); ++i) {
        const QPixmap thumb = item(i)->data(ThumbRole).value<QPixmap>();
        if (!thumb.isNull())
            thumbs.insert(item(i)->data(IdRole).toString(), thumb);
    }
    clear();
    int current = -1;
    for (const Row& row : rows) {
        auto* entry = new QListWidgetItem;
        entry->setData(IdRole, row.id);
        entry->setData(TitleRole, row.title);
        entry->setData(DescRole, row.desc);
        entry->setData(HiddenRole, row.hidden);
        entry->setData(NoteRole, row.note);
        entry->setData(CalloutRole, row.callout);
        entry->setData(SubNumberRole, row.subNumber);
        entry->setData(SubRole, row.sub);
        entry->setData(NumberRole, row.number);
        const auto thumb = thumbs.constFind(row.id);
        if (thumb != thumbs.constEnd())
            entry->setData(ThumbRole, *thumb);
        entry->setFlags(entry->flags() | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        entry->setSizeHint(QSize(100, kRowHeight));
        addItem(entry);
        if (current < 0 && !currentId.isEmpty() && row.id == currentId)
            current = count() - 1;
    }
    if (current < 0 && count() > 0)
        current = 0;
    if (current >= 0)
        setCurrentRow(current);
    // Laid out now rather than on the view's timer: a window shown after
    // this would otherwise paint the whole list a second time right after
    // its first paint.
    executeDelayedItemsLayout();
    m_updating = false;
}

void StepListView::rebuildNumbers()
{
    int major = 0;
    int minor = 0;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* row = item(i);
        const bool hidden = row->data(HiddenRole).toBool();
        const bool block = row->data(NoteRole).toBool() && row->data(CalloutRole).toInt() > 0;
        if (hidden || block) {
            row->setData(NumberRole, 0);
            row->setData(SubNumberRole, 0);
        } else if (row->data(SubRole).toBool() && major > 0) {
            row->setData(NumberRole, major);
            row->setData(SubNumberRole, ++minor);
        } else {
            row->setData(NumberRole, ++major);
            row->setData(SubNumberRole, 0);
            minor = 0;
        }
    }
    viewport()->update();
}

void StepListView::setThumb(const QString& id, const QPixmap& thumb)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    // Only the row is repainted, and only when it shows: the model's change
    // signal would have the view lay out and repaint every row, once for
    // each of a guide's thumbnails as they arrive. A thumbnail changes no
    // row's size.
    {
        const QSignalBlocker quiet(model());
        item(row)->setData(ThumbRole, thumb);
    }
    viewport()->update(visualItemRect(item(row)));
}

bool StepListView::hasThumb(const QString& id) const
{
    const int row = rowOf(id);
    return row >= 0 && !item(row)->data(ThumbRole).value<QPixmap>().isNull();
}

QSet<QString> StepListView::idsWithThumb() const
{
    QSet<QString> ids;
    for (int i = 0; i < count(); ++i) {
        if (!item(i)->data(ThumbRole).value<QPixmap>().isNull())
            ids.insert(item(i)->data(IdRole).toString());
    }
    return ids;
}

void StepListView::setRowText(const QString& id, const QString& title, const QString& desc)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    item(row)->setData(TitleRole, title);
    item(row)->setData(DescRole, desc);
    viewport()->update();
}

void StepListView::selectId(const QString& id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    m_updating = true;
    setCurrentRow(row);
    m_updating = false;
    scrollToItem(item(row), QAbstractItemView::EnsureVisible);
}

QString StepListView::currentId() const
{
    QListWidgetItem* current = currentItem();
    return current ? current->data(IdRole).toString() : QString();
}

QString StepListView::idAt(int row) const
{
    return row >= 0 && row < count() ? item(row)->data(IdRole).toString() : QString();
}

QList<QString> StepListView::ids() const
{
    QList<QString> all;
    all.reserve(count());
    for (int i = 0; i < count(); ++i)
        all.append(item(i)->data(IdRole).toString());
    return all;
}

int StepListView::rowOf(const QString& id) const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(IdRole).toString() == id)
            return i;
    }
    return -1;
}

QList<QString> StepListView::visibleIds() const
{
    QList<QString> visible;
    const QRect view = viewport()->rect();
    for (int i = 0; i < count(); ++i) {
        if (!item(i)->isHidden() && visualItemRect(item(i)).intersects(view))
            visible.append(item(i)->data(IdRole).toString());
    }
    return visible;
}

QRect StepListView::eyeRect(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const QRect r = visualItemRect(item(row));
    const int right = r.x() + r.width() - 1;
    return QRect(QPoint(right - 32, r.y() + 6), QPoint(right - 9, r.y() + 29));
}

bool StepListView::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && currentItem()) {
            const bool sub = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            Q_EMIT subRequested(currentId(), sub);
            event->accept();
            return true;
        }
    }
    return QListWidget::event(event);
}

void StepListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid() && eyeRect(index.row()).contains(pos)) {
            Q_EMIT hideToggled(idAt(index.row()));
            event->accept();
            return;
        }
    }
    QListWidget::mouseReleaseEvent(event);
}

void StepListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && currentItem()) {
        Q_EMIT deleteRequested(currentId());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void StepListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    const QString id = idAt(index.row());
    const bool hidden = index.data(HiddenRole).toBool();
    const bool note = index.data(NoteRole).toBool();
    const int callout = index.data(CalloutRole).toInt();
    const bool sub = index.data(SubRole).toBool();
    const auto glyph = [](const char* name) { return IconRef { QString::fromLatin1(name) }; };
    QList<MenuPanel::Item> items;
    const auto add
        = [&items](IconRef icon, const QString& text, std::function<void()> action) -> MenuPanel::Item& {
        MenuPanel::Item item;
        item.icon = std::move(icon);
        item.text = text;
        item.action = std::move(action);
        items.append(item);
        return items.last();
    };
    add(glyph(hidden ? "ed_eye" : "ed_eyeOff"), hidden ? tr("在文档中显示") : tr("在文档中隐藏"),
        [this, id] { Q_EMIT hideToggled(id); });
    if (!(note && callout != 0))
        add(glyph(sub ? "ed_chevronLeft" : "ed_chevronRight"), sub ? tr("提升为顶层步骤") : tr("设为子步骤"),
            [this, id, sub] { Q_EMIT subRequested(id, !sub); });
    add(glyph("ed_copy"), tr("复制步骤"), [this, id] { Q_EMIT duplicateRequested(id); });
    add(glyph("ed_text"), tr("在下方插入文字步骤"), [this, id] { Q_EMIT insertNoteRequested(id); })
        .separatorBefore
        = true;
    const char* calloutGlyphs[] = { "ed_text", "ed_tip", "ed_warning", "ed_info" };
    const QString calloutNames[] = { tr("普通文字步骤"), tr("提示"), tr("警告"), tr("备注") };
    for (int kind = 1; kind <= 3; ++kind) {
        MenuPanel::Item& item = add(glyph(calloutGlyphs[kind]), calloutNames[kind],
            [this, id, kind] { Q_EMIT insertCalloutRequested(id, kind); });
        if (kind == 1)
            item.section = tr("在下方插入提示块");
    }
    if (note) {
        for (int kind = 0; kind <= 3; ++kind) {
            MenuPanel::Item& item = add(glyph(calloutGlyphs[kind]), calloutNames[kind],
                [this, id, kind] { Q_EMIT calloutRequested(id, kind); });
            item.checked = callout == kind;
            if (kind == 0) {
                item.section = tr("块类型");
                item.separatorBefore = true;
            }
        }
    }
    MenuPanel::Item& remove
        = add(glyph("ed_trash"), tr("删除步骤"), [this, id] { Q_EMIT deleteRequested(id); });
    remove.separatorBefore = true;
    remove.danger = true;

    QWidget* host = window();
    if (!m_menu || m_menu->parentWidget() != host)
        m_menu = new MenuPanel(m_theme, host);
    m_menu->setTheme(m_theme);
    m_menu->setItems(items);
    m_menu->showAt(event->globalPos());
}

} // namespace kivrel::ui
