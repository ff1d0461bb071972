#include "devtools/selftests/StepDogfood.h"

#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace kivrel {

namespace {

// A texts file larger than this is no texts file.
constexpr qint64 kMaxStepTextsBytes = 8 * 1024 * 1024;

} // namespace

QString shortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void stepDogfoodPrint(const QString& text)
{
    QTextStream& out = stdoutStream();
    out << text << '\n';
    out.flush();
}

QWidget* stepDogfoodFindTopLevel(const char* classFragment)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && qstrlen(classFragment) > 0
            && QByteArray(window->metaObject()->className()).contains(classFragment))
            return window;
    }
    return nullptr;
}

QToolButton* stepDogfoodFindButton(QWidget* root, const QString& text, int mode)
{
    if (!root)
        return nullptr;
    const QList<QToolButton*> buttons = root->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (!button->isVisible() || button->text() != text)
            continue;
        if (mode >= 0 && !button->property("kivrelTool").isValid())
            continue;
        return button;
    }
    return nullptr;
}

bool GuardedInput::targetGuard(const QPointF& point, QWidget* target)
{
    QWidget* window = target ? target->window() : nullptr;
    const int wanted = window ? dev::windowNumberOf(quint64(window->winId())) : 0;
    const int found = dev::windowNumberAtPoint(point);
    if (wanted != 0 && found == wanted)
        return true;
    stepDogfoodPrint(
        QStringLiteral("ABORT：点 (%1,%2) 处最上层窗口 %3 不是目标窗口 %4，为避免点到别的应用而中止")
            .arg(shortestDecimal(point.x()), shortestDecimal(point.y()))
            .arg(found)
            .arg(wanted));
    m_aborted = true;
    return false;
}

bool GuardedInput::guardedClick(const QPointF& point, QWidget* target, int settleMs)
{
    if (m_aborted || !targetGuard(point, target))
        return false;
    dev::warpCursor(point);
    dev::pump(90);
    dev::postGlobalMouseButton(point, true);
    dev::pump(70);
    dev::postGlobalMouseButton(point, false);
    dev::pump(settleMs);
    return true;
}

void GuardedInput::guardedDrag(const QPointF& from, const QPointF& to, QWidget* target)
{
    if (m_aborted || !targetGuard(from, target))
        return;
    dev::warpCursor(from);
    dev::pump(90);
    dev::postGlobalMouseButton(from, true);
    dev::pump(60);
    constexpr int kMoves = 8;
    for (int k = 1; k <= kMoves; ++k) {
        const QPointF point = k == kMoves ? to : from + (to - from) * k / kMoves;
        dev::postGlobalMouseMove(point);
        dev::pump(25);
    }
    dev::postGlobalMouseButton(to, false);
    dev::pump(700);
}

void GuardedInput::clickWidget(QWidget* widget, const QString& label)
{
    if (!widget) {
        stepDogfoodPrint(QStringLiteral("找不到控件：") + label);
        m_aborted = true;
        return;
    }
    const QRect rect = widget->rect();
    const QPointF point
        = QPointF(widget->mapToGlobal(QPoint((rect.width() - 1) / 2, (rect.height() - 1) / 2)));
    // The click may close the widget's window (the start page closes once
    // it opened a picture): only the label is used afterwards.
    const bool ok = guardedClick(point, widget->window(), 800);
    stepDogfoodPrint(
        QStringLiteral("click %1 %2").arg(label, ok ? QStringLiteral("ok") : QStringLiteral("FAILED")));
}

std::optional<StepTexts> readStepTexts(const QString& path, QString* why)
{
    const auto refuse = [&](const QString& cause) -> std::optional<StepTexts> {
        *why = QStringLiteral("texts 没有用上（%1）：%2").arg(cause, path);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("读不到 texts：") + path;
        return std::nullopt;
    }
    if (file.size() > kMaxStepTextsBytes)
        return refuse(QStringLiteral("文件大于 %1 MB").arg(kMaxStepTextsBytes / (1024 * 1024)));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("不是 JSON：%1，位置 %2").arg(error.errorString()).arg(error.offset));
    if (!json.isObject())
        return refuse(QStringLiteral("不是 JSON 对象"));
    const QJsonObject root = json.object();

    // A text key: absent gives empty, anything but a string of a sensible
    // length refuses the file.
    QString cause;
    const auto text = [&cause](const QJsonObject& object, const char* key, const QString& name) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return QString();
        if (!value.isString()) {
            cause = name + QStringLiteral(" 不是字符串");
            return QString();
        }
        const QString string = value.toString();
        if (string.size() > kMaxStepTextChars) {
            cause = name + QStringLiteral(" 超过 %1 个字符").arg(kMaxStepTextChars);
            return QString();
        }
        return string;
    };

    StepTexts texts;
    texts.title = text(root, "title", QStringLiteral("title"));
    if (!cause.isEmpty())
        return refuse(cause);
    const QJsonValue steps = root.value(QLatin1String("steps"));
    if (!steps.isUndefined() && !steps.isArray())
        return refuse(QStringLiteral("steps 不是数组"));
    const QJsonArray entries = steps.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = QStringLiteral("steps[%1]").arg(i);
        if (!entries.at(i).isObject())
            return refuse(name + QStringLiteral(" 不是对象"));
        const QJsonObject object = entries.at(i).toObject();
        StepTexts::Entry entry;
        const QJsonValue hidden = object.value(QLatin1String("hidden"));
        if (!hidden.isUndefined() && !hidden.isBool())
            return refuse(name + QStringLiteral(".hidden 不是布尔值"));
        entry.hidden = hidden.toBool(false);
        entry.title = text(object, "title", name + QStringLiteral(".title"));
        entry.desc = text(object, "desc", name + QStringLiteral(".desc"));
        if (!cause.isEmpty())
            return refuse(cause);
        texts.steps.append(entry);
    }
    return texts;
}

} // namespace kivrel
