#include "devtools/qa/ClippedText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace kivrel {
namespace {

// A single-line text may be this much wider than its widget, a wrapped
// text this much taller: the metrics round differently from the layout.
constexpr int kWidthTolerancePx = 2;
constexpr int kHeightTolerancePx = 3;
constexpr qsizetype kDescribedChars = 24;

void scanLabel(const QWidget* root, const QLabel* label, QStringList& found)
{
    if (!label->isVisibleTo(root))
        return;
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull()
        || label->width() < 1)
        return;
    if (label->wordWrap()) {
        const int needH = label->heightForWidth(label->width());
        const int haveH = label->height();
        if (needH > haveH + kHeightTolerancePx && haveH < label->maximumHeight())
            found << describeWidget(label, text)
                    + QStringLiteral(" wrapNeedH=%1 haveH=%2").arg(needH).arg(haveH);
        return;
    }
    if (QString::fromLatin1(label->metaObject()->className()).contains(QLatin1String("Elided")))
        return;
    if (label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return;
    const int need = QFontMetrics(label->font()).horizontalAdvance(text);
    const int have = label->width();
    if (need > have + kWidthTolerancePx && have < label->maximumWidth())
        found << describeWidget(label, text) + QStringLiteral(" need=%1 have=%2").arg(need).arg(have);
}

void scanButton(const QWidget* root, const QPushButton* button, QStringList& found)
{
    if (!button->isVisibleTo(root))
        return;
    const QString text = button->text();
    if (text.isEmpty() || button->width() < 1 || !button->icon().isNull())
        return;
    const int need = QFontMetrics(button->font()).horizontalAdvance(text);
    const int have = button->width();
    if (need > have + kWidthTolerancePx)
        found << describeWidget(button, text) + QStringLiteral(" need=%1 have=%2").arg(need).arg(have);
}

} // namespace

QString describeWidget(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1(%2)「%3」")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
            text.left(kDescribedChars));
}

QStringList findClippedText(const QWidget* root)
{
    QStringList found;
    if (!root)
        return found;
    for (const QLabel* label : root->findChildren<QLabel*>())
        scanLabel(root, label, found);
    for (const QPushButton* button : root->findChildren<QPushButton*>())
        scanButton(root, button, found);
    return found;
}

} // namespace kivrel
