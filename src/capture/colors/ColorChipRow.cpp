#include "capture/colors/ColorChipRow.h"

#include "capture/colors/ColorLibrary.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kRingBlue(0x00, 0x7D, 0xFF);

// The outline of a colour disc: dark on light colours, light on dark ones.
QColor discOutline(const QColor& fill)
{
    const double luma = 0.299 * fill.red() + 0.587 * fill.green() + 0.114 * fill.blue();
    if (luma > 200)
        return QColor(0, 0, 0, 70);
    if (luma < 50)
        return QColor(255, 255, 255, 90);
    return QColor(0, 0, 0, 40);
}

void paintDisc(QPainter& painter, const QRectF& rect, const QColor& fill)
{
    painter.setPen(QPen(discOutline(fill), 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(rect);
}

// The common setup of the round chip buttons.
void prepareChip(QAbstractButton* chip, int size)
{
    chip->setFixedSize(size, size);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setAttribute(Qt::WA_Hover);
    chip->setFocusPolicy(Qt::NoFocus);
}

ColorChipRow* rowOf(const QWidget* chip)
{
    return qobject_cast<ColorChipRow*>(chip->parentWidget());
}

} // namespace

// The dashed "+" chip at the end of a row.
class AddChip : public QAbstractButton {
public:
    AddChip(int size, const QColor& line, QWidget* parent)
        : QAbstractButton(parent)
        , lineColor(line)
    {
        prepareChip(this, size);
    }

    QColor lineColor;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hovered = testAttribute(Qt::WA_UnderMouse);
        const QRectF r(3.5, 3.5, width() - 7, height() - 7);
        QColor line = lineColor;
        line.setAlphaF(hovered ? 1.0f : 0.65f);
        QPen dashed(line, 1.2);
        dashed.setDashPattern({ 2.4, 2.2 });
        p.setPen(dashed);
        if (hovered) {
            QColor fill = lineColor;
            fill.setAlpha(30);
            p.setBrush(fill);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(r);
        QPen plus(line, 1.5);
        plus.setCapStyle(Qt::RoundCap);
        p.setPen(plus);
        const QPointF c = r.center();
        p.drawLine(QPointF(c.x() - 3.2, c.y()), QPointF(c.x() + 3.2, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 3.2), QPointF(c.x(), c.y() + 3.2));
    }
};

// --- ColorChip

ColorChip::ColorChip(const QString& colour, int size, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(colour)
{
    prepareChip(this, size);
    setObjectName(QStringLiteral("swatchButton"));
    setToolTip(colour);
}

void ColorChip::setState(bool selected, bool removable, int index)
{
    m_selected = selected;
    m_removable = removable;
    m_index = index;
    update();
}

void ColorChip::setDimmed(bool dimmed)
{
    m_dimmed = dimmed;
    update();
}

QRectF ColorChip::badge() const
{
    return QRectF(width() - 10, 0, 10, 10);
}

void ColorChip::mousePressEvent(QMouseEvent* event)
{
    if (m_removable && onRemove && badge().contains(event->position())) {
        // The callback may reload the row, which deletes this chip later.
        onRemove();
        event->accept();
        return;
    }
    m_pressPoint = event->position().toPoint();
    m_leftPress = event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
}

void ColorChip::mouseMoveEvent(QMouseEvent* event)
{
    if (m_leftPress && (event->buttons() & Qt::LeftButton) && m_index >= 0) {
        const QPoint point = event->position().toPoint();
        if (!m_dragging && (point - m_pressPoint).manhattanLength() > 6) {
            m_dragging = true;
            setDown(false);
            if (ColorChipRow* row = rowOf(this))
                row->beginReorder(m_index);
        }
        if (m_dragging) {
            if (ColorChipRow* row = rowOf(this))
                row->moveReorder(mapTo(row, point));
            event->accept();
            return;
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ColorChip::mouseReleaseEvent(QMouseEvent* event)
{
    m_leftPress = false;
    if (m_dragging) {
        m_dragging = false;
        event->accept();
        if (ColorChipRow* row = rowOf(this))
            row->endReorder(mapTo(row, event->position().toPoint()));
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void ColorChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dimmed)
        p.setOpacity(0.3);
    paintDisc(p, QRectF(3.5, 3.5, width() - 7, height() - 7), QColor::fromString(m_color));
    if (m_selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRingBlue, 1.8));
        p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
    }
    if (m_removable && testAttribute(Qt::WA_UnderMouse) && !m_leftPress) {
        const QRectF b = badge();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40, 235));
        p.drawEllipse(b);
        QPen cross(Qt::white, 1.4);
        cross.setCapStyle(Qt::RoundCap);
        p.setPen(cross);
        const QPointF c = b.center();
        p.drawLine(c + QPointF(-2, -2), c + QPointF(2, 2));
        p.drawLine(c + QPointF(-2, 2), c + QPointF(2, -2));
    }
}

// --- ColorChipRow

ColorChipRow::ColorChipRow(int chipSize, int columns, int maxCount, QWidget* parent)
    : QWidget(parent)
    , m_chipSize(chipSize)
    , m_columns(columns)
    , m_maxCount(maxCount)
{
    setObjectName(QStringLiteral("colorChipRow"));
}

ColorChipRow::~ColorChipRow()
{
    delete m_ghost.data();
}

void ColorChipRow::setTheme(const Theme& theme)
{
    m_theme = theme;
    if (m_addChip)
        m_addChip->lineColor = m_theme.overlayText;
    update();
}

void ColorChipRow::setAddButton(bool show, const std::function<void()>& onAdd)
{
    m_showAdd = show;
    m_onAdd = onAdd;
}

QAbstractButton* ColorChipRow::addChip() const
{
    return m_addChip;
}

void ColorChipRow::reload(const QString& current)
{
    for (ColorChip* chip : std::as_const(m_chips)) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    if (m_addChip) {
        m_addChip->hide();
        m_addChip->deleteLater();
        m_addChip = nullptr;
    }

    QList<QString> colours = ColorLibrary::instance()->colors();
    if (m_maxCount >= 1 && colours.size() > m_maxCount)
        colours.resize(m_maxCount);
    const QString selected = current.toUpper();
    for (int i = 0; i < colours.size(); ++i) {
        const QString colour = colours[i];
        auto* chip = new ColorChip(colour, m_chipSize, this);
        chip->setState(colour == selected, removable, i);
        chip->onRemove = [colour] { ColorLibrary::instance()->remove(colour); };
        connect(chip, &QAbstractButton::clicked, this, [this, colour] {
            if (onPick)
                onPick(colour);
        });
        chip->show();
        m_chips.append(chip);
    }
    if (m_showAdd) {
        m_addChip = new AddChip(m_chipSize, m_theme.overlayText, this);
        m_addChip->setToolTip(tr("把当前颜色加进色板"));
        connect(m_addChip, &QAbstractButton::clicked, this, [this] {
            if (m_onAdd)
                m_onAdd();
        });
        m_addChip->show();
    }
    relayout();
    updateGeometry();
}

int ColorChipRow::slotCount() const
{
    return int(m_chips.size()) + (m_showAdd && m_addChip ? 1 : 0);
}

int ColorChipRow::effectiveColumns() const
{
    if (m_columns >= 1)
        return m_columns;
    return std::max(slotCount(), 1);
}

QPoint ColorChipRow::slotPos(int slot) const
{
    const int c = effectiveColumns();
    const int step = m_chipSize + 2;
    return QPoint((slot % c) * step, (slot / c) * step);
}

void ColorChipRow::relayout()
{
    for (int k = 0; k < m_chips.size(); ++k)
        m_chips[k]->move(slotPos(k));
    if (m_addChip)
        m_addChip->move(slotPos(int(m_chips.size())));
    setFixedSize(sizeHint());
}

QSize ColorChipRow::sizeHint() const
{
    const int n = slotCount();
    if (n == 0)
        return QSize(0, m_chipSize);
    const int step = m_chipSize + 2;
    const int m = (m_columns < 1 || n < m_columns) ? n : m_columns;
    const int c = effectiveColumns();
    const int rows = (n + c - 1) / c;
    return QSize(m * step - 2, rows * step - 2);
}

QSize ColorChipRow::minimumSizeHint() const
{
    return sizeHint();
}

int ColorChipRow::insertIndexAt(const QPoint& p) const
{
    if (m_chips.isEmpty())
        return 0;
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < m_chips.size(); ++i) {
        const QPointF c = QRectF(m_chips[i]->geometry()).center();
        const double distance = std::hypot(c.x() - p.x(), 2 * (c.y() - p.y()));
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const QPointF c = QRectF(m_chips[best]->geometry()).center();
    return best + (p.x() >= c.x() ? 1 : 0);
}

void ColorChipRow::beginReorder(int index)
{
    m_dragSource = index;
    m_dropIndex = index;
    const bool valid = index >= 0 && index < m_chips.size();
    if (valid)
        m_chips[index]->setDimmed(true);
    QWidget* top = window();
    if (valid && top && top != this) {
        delete m_ghost.data();
        m_ghost = new QWidget(top);
        m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ghost->setAttribute(Qt::WA_TranslucentBackground);
        m_ghost->setFixedSize(m_chipSize + 6, m_chipSize + 6);
        m_ghost->installEventFilter(this);
        m_ghost->setProperty("ghostColor", QColor::fromString(m_chips[index]->color()).name());
        m_ghost->show();
        m_ghost->raise();
    }
    update();
}

void ColorChipRow::moveReorder(const QPoint& p)
{
    if (m_ghost) {
        const QPoint centre(m_ghost->width() / 2, m_ghost->height() / 2);
        m_ghost->move(mapTo(window(), p) - centre);
        m_ghost->raise();
    }
    const int slot = insertIndexAt(p);
    if (slot != m_dropIndex) {
        m_dropIndex = slot;
        update();
    }
}

void ColorChipRow::endReorder(const QPoint& p)
{
    const int source = m_dragSource;
    m_dropIndex = -1;
    m_dragSource = -1;
    if (m_ghost) {
        m_ghost->hide();
        m_ghost->deleteLater();
        m_ghost = nullptr;
    }
    for (ColorChip* chip : std::as_const(m_chips))
        chip->setDimmed(false);
    update();
    if (source >= 0)
        dropColor(source, p);
}

void ColorChipRow::dropColor(int from, const QPoint& p)
{
    ColorLibrary::instance()->move(from, insertIndexAt(p));
}

bool ColorChipRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ghost && event->type() == QEvent::Paint) {
        paintGhost(m_ghost);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ColorChipRow::paintGhost(QWidget* ghost)
{
    QPainter p(ghost);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = m_chipSize;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(3, 4.5, s, s));
    paintDisc(p, QRectF(3, 3, s, s), QColor::fromString(ghost->property("ghostColor").toString()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRingBlue, 1.8));
    p.drawEllipse(QRectF(1, 1, s + 4, s + 4));
}

void ColorChipRow::paintEvent(QPaintEvent*)
{
    if (m_dropIndex < 0 || m_chips.isEmpty())
        return;
    const int count = int(m_chips.size());
    const int k = std::clamp(m_dropIndex, 0, count);
    const QRect chip = m_chips[k == count ? count - 1 : k]->geometry();
    // The gap before the first chip lies outside the row; the mark stays
    // inside so that a drop at the front shows too.
    const int x = std::clamp(k == count ? chip.right() + 2 : chip.left() - 2, 1, std::max(width() - 2, 1));
    const int y = chip.top();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kRingBlue, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x, y + 3), QPointF(x, y + m_chipSize - 3));
}

} // namespace kivrel::ui
