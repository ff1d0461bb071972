#include "capture/attributes/AttributeBar.h"

#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeControls.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/EyedropperLayer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

// The colours of the attribute bar: the swatches, the colour board popup and
// the eyedropper.

namespace kivrel::ui {

QWidget* AttributeBar::makeSwatches()
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("attrSwatches"));
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* line = new QWidget(container);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(2);

    QString current = m_manager->color.toUpper();
    if (current.size() == 9)
        current = QLatin1Char('#') + current.right(6);

    ColorChipRow* chips = isPanel() ? new ColorChipRow(22, std::max(1, (m_flowWidth + 2) / 24), 0, container)
                                    : new ColorChipRow(22, 0, 18, line);
    if (isPanel())
        chips->setAddButton(true, [this] { toggleColorBoard(); });
    chips->setTheme(m_theme);
    chips->onPick = [this](const QString& colour) { applySwatchColor(colour); };
    chips->removable = false;
    chips->reload(current);
    if (QAbstractButton* add = chips->addChip())
        add->setToolTip(tr("更多颜色"));

    const bool found = std::any_of(chips->chips().begin(), chips->chips().end(),
        [&](const ColorChip* chip) { return chip->color().toUpper() == current; });
    const bool showCurrent = !found && current.size() >= 7;
    const auto currentSwatch = [this, current](QWidget* parent) {
        auto* swatch = new SwatchButton(current, parent);
        connect(swatch, &QAbstractButton::clicked, this, [this, current] { applySwatchColor(current); });
        return swatch;
    };

    if (isPanel()) {
        if (showCurrent) {
            auto* currentRow = new QWidget(container);
            auto* currentLayout = new QHBoxLayout(currentRow);
            currentLayout->setContentsMargins(0, 0, 0, 0);
            currentLayout->setSpacing(6);
            QAbstractButton* swatch = currentSwatch(currentRow);
            swatch->setToolTip(tr("当前颜色"));
            currentLayout->addWidget(swatch);
            currentLayout->addStretch(1);
            column->addWidget(currentRow);
        }
        column->addWidget(chips);
        delete line;
    } else {
        if (!chips->chips().isEmpty())
            lineLayout->addWidget(chips);
        if (showCurrent)
            lineLayout->addWidget(currentSwatch(line));
        auto* more = new MoreColorsButton(line);
        more->setFixedSize(22, 22);
        more->setCursor(Qt::PointingHandCursor);
        more->setToolTip(tr("更多颜色 / 我的颜色"));
        more->setObjectName(QStringLiteral("moreColors"));
        more->setFocusPolicy(Qt::NoFocus);
        more->setAttribute(Qt::WA_Hover);
        connect(more, &QAbstractButton::clicked, this, [this] { toggleColorBoard(); });
        lineLayout->addWidget(more);
        column->addWidget(line);
    }
    if (chips->chips().isEmpty()) {
        chips->hide();
        chips->deleteLater();
    }
    return container;
}

void AttributeBar::applySwatchColor(const QString& colour)
{
    const QString& old = m_manager->color;
    QString next = colour;
    if (old.size() == 9 && old.startsWith(QLatin1Char('#')) && colour.size() == 7)
        next = QLatin1Char('#') + old.mid(1, 2) + colour.mid(1);
    m_manager->setColor(next);
    Q_EMIT attributesChanged();
    rebuild();
}

void AttributeBar::toggleColorBoard()
{
    if (m_colorBoard && m_colorBoard->isVisible()) {
        closeColorBoard();
        return;
    }
    QWidget* top = window();
    if (!top || top == this)
        return;
    if (!m_colorBoard || m_colorBoard->parentWidget() != top) {
        delete m_colorBoard.data();
        m_colorBoard = new ColorBoard(top);
        connect(m_colorBoard, &ColorBoard::colorChanged, this, [this](const QString& colour) {
            m_manager->setColorLive(colour);
            Q_EMIT previewChanged();
        });
        connect(m_colorBoard, &ColorBoard::colorCommitted, this, &AttributeBar::commitBoardColor);
        connect(m_colorBoard, &ColorBoard::closeRequested, this, &AttributeBar::closeColorBoard);
        connect(m_colorBoard, &ColorBoard::eyedropperRequested, this, &AttributeBar::startEyedropper);
    }
    m_colorBoard->setTheme(m_theme);
    m_colorBoard->setColor(m_manager->color, true);
    m_colorBoard->show();
    repositionColorBoard();
    m_colorBoard->raise();
    m_colorBoard->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

void AttributeBar::commitBoardColor(const QString& colour)
{
    m_manager->setColorLive(colour);
    m_manager->saveHistory();
    Q_EMIT attributesChanged();
}

void AttributeBar::repositionColorBoard()
{
    QWidget* top = window();
    if (!top || top == this || !m_colorBoard || !m_colorBoard->isVisible())
        return;
    QRect anchor(mapTo(top, QPoint(0, 0)), size());
    const auto* more = findChild<QWidget*>(QStringLiteral("moreColors"));
    if (more && more->isVisible()) {
        const QPoint moreTopLeft = more->mapTo(top, QPoint(0, 0));
        anchor.setLeft(moreTopLeft.x());
        anchor.setWidth(more->width());
    }
    // A neighbouring bar right above or below this one is stepped over too.
    if (const QWidget* bar = m_boardNeighbour.data(); bar && bar->isVisible() && bar->window() == top) {
        const int t = bar->mapTo(top, QPoint(0, 0)).y();
        const int b = t + bar->height() - 1;
        if (std::abs(anchor.top() - b) <= 16 || std::abs(t - anchor.bottom()) <= 16) {
            anchor.setTop(std::min(anchor.top(), t));
            anchor.setBottom(std::max(anchor.bottom(), b));
        }
    }
    m_colorBoard->placeNear(anchor);
}

void AttributeBar::closeColorBoard()
{
    if (m_eyedropper) {
        m_eyedropper->hide();
        m_eyedropper->deleteLater();
        m_eyedropper = nullptr;
    }
    if (m_colorBoard && m_colorBoard->isVisible()) {
        m_colorBoard->hide();
        qApp->removeEventFilter(this);
        if (QWidget* top = window())
            top->setFocus(Qt::OtherFocusReason);
    }
}

void AttributeBar::startEyedropper()
{
    QWidget* top = window();
    if (!top || top == this || !m_colorBoard || m_eyedropper)
        return;
    std::function<QImage(const QPointF&, int)> sampler = eyedropperSampler;
    if (!sampler) {
        m_colorBoard->hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        auto picture = std::make_shared<QImage>(top->grab().toImage());
        sampler = [picture](const QPointF& p, int side) {
            const double ratio = picture->devicePixelRatio() > 0 ? picture->devicePixelRatio() : 1.0;
            const QPoint centre(int(std::floor(p.x() * ratio)), int(std::floor(p.y() * ratio)));
            return picture->copy(QRect(centre - QPoint(side / 2, side / 2), QSize(side, side)))
                .convertToFormat(QImage::Format_ARGB32);
        };
    }
    m_colorBoard->hide();
    m_eyedropper = new EyedropperLayer(top, sampler, m_theme);
    m_eyedropper->onPicked = [this](const QColor& colour) { finishEyedropper(colour, true); };
    m_eyedropper->onCancel = [this] { finishEyedropper(QColor(), false); };
}

void AttributeBar::finishEyedropper(const QColor& colour, bool picked)
{
    if (m_eyedropper) {
        m_eyedropper->hide();
        m_eyedropper->deleteLater();
        m_eyedropper = nullptr;
    }
    if (m_colorBoard) {
        m_colorBoard->show();
        m_colorBoard->raise();
        m_colorBoard->setFocus(Qt::OtherFocusReason);
        if (picked)
            m_colorBoard->applyPicked(colour);
        return;
    }
    if (!picked) {
        if (QWidget* top = window())
            top->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace kivrel::ui
