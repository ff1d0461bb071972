#include "ui/FieldWidth.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kivrel::ui {

int fieldWidthFor(const QLineEdit* field, const QString& text, int least, int most)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = field->textMargins();
    // The line edit keeps 2 px on either side of its text.
    int width = field->fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right() + 1;
    // An action's icon stands inside the field, beside the text.
    const int iconRoom = field->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, field) + 8;
    for (const QAction* action : field->actions()) {
        if (action->isVisible())
            width += iconRoom;
    }
    const QSize size = field->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(width, field->fontMetrics().height()), field);
    return std::clamp(size.width(), least, most);
}

int fieldWidthForContents(const QLineEdit* field, int least, int most)
{
    return std::max(fieldWidthFor(field, field->text(), least, most),
        fieldWidthFor(field, field->placeholderText(), least, most));
}

FittingLineEdit::FittingLineEdit(int least, int most, Fit fit, QWidget* parent)
    : QLineEdit(parent)
    , m_least(least)
    , m_most(most)
    , m_fit(fit)
{
    // A new text may want another width.
    if (fit == Fit::TextAndPlaceholder)
        connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
}

int FittingLineEdit::fittingWidth() const
{
    return m_fit == Fit::TextAndPlaceholder ? fieldWidthForContents(this, m_least, m_most)
                                            : fieldWidthFor(this, placeholderText(), m_least, m_most);
}

FittingLineEdit::~FittingLineEdit() = default;

QSize FittingLineEdit::sizeHint() const
{
    return { fittingWidth(), QLineEdit::sizeHint().height() };
}

QSize FittingLineEdit::minimumSizeHint() const
{
    return { fittingWidth(), QLineEdit::minimumSizeHint().height() };
}

} // namespace kivrel::ui
