#include "steps/StepDocument.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <limits>

namespace kivrel::steps {

namespace {

QString text(const QJsonObject& object, QLatin1StringView key)
{
    return object.value(key).toString();
}

bool flag(const QJsonObject& object, QLatin1StringView key)
{
    return object.value(key).toBool(false);
}

// A number key; non-numbers and values that are not finite read as 0.
double number(const QJsonObject& object, QLatin1StringView key)
{
    const double value = object.value(key).toDouble(0.0);
    return std::isfinite(value) ? value : 0.0;
}

// Milliseconds truncated toward zero and kept within [0, 2^53], where a
// double still holds every integer.
qint64 timeMs(const QJsonObject& object)
{
    const double value = std::trunc(number(object, QLatin1StringView("t")));
    if (!(value > 0))
        return 0;
    if (value >= static_cast<double>(kMaxStepTimeMs))
        return kMaxStepTimeMs;
    return static_cast<qint64>(value);
}

qint32 int32Value(const QJsonObject& object, QLatin1StringView key)
{
    const double value = number(object, key);
    if (value != std::trunc(value) || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max())
        return 0;
    return static_cast<qint32>(value);
}

QString kindName(StepKind kind)
{
    switch (kind) {
    case StepKind::Double:
        return QStringLiteral("double");
    case StepKind::Right:
        return QStringLiteral("right");
    case StepKind::Key:
        return QStringLiteral("key");
    case StepKind::Click:
        break;
    }
    return QStringLiteral("click");
}

StepKind kindFromName(const QString& name)
{
    if (name == QLatin1StringView("key"))
        return StepKind::Key;
    if (name == QLatin1StringView("right"))
        return StepKind::Right;
    if (name == QLatin1StringView("double"))
        return StepKind::Double;
    return StepKind::Click;
}

QString calloutName(Callout callout)
{
    switch (callout) {
    case Callout::Tip:
        return QStringLiteral("tip");
    case Callout::Warning:
        return QStringLiteral("warning");
    case Callout::Note:
        return QStringLiteral("note");
    case Callout::Plain:
        break;
    }
    return {};
}

Callout calloutFromName(const QString& name)
{
    if (name == QLatin1StringView("warning"))
        return Callout::Warning;
    if (name == QLatin1StringView("note"))
        return Callout::Note;
    if (name == QLatin1StringView("tip"))
        return Callout::Tip;
    return Callout::Plain;
}

QString scopeName(RecordScope scope)
{
    switch (scope) {
    case RecordScope::App:
        return QStringLiteral("app");
    case RecordScope::Region:
        return QStringLiteral("region");
    case RecordScope::Screen:
        break;
    }
    return QStringLiteral("screen");
}

RecordScope scopeFromName(const QString& name)
{
    if (name == QLatin1StringView("app"))
        return RecordScope::App;
    if (name == QLatin1StringView("region"))
        return RecordScope::Region;
    return RecordScope::Screen;
}

} // namespace

QString newStepId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isCountedStep(const Step& step)
{
    return !step.hidden && (!step.image.isEmpty() || step.callout == Callout::Plain);
}

QJsonObject Step::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1StringView("id"), id);
    o.insert(QLatin1StringView("image"), image);
    o.insert(QLatin1StringView("cx"), click.x());
    o.insert(QLatin1StringView("cy"), click.y());
    o.insert(QLatin1StringView("kind"), kindName(kind));
    if (!keyText.isEmpty())
        o.insert(QLatin1StringView("keyText"), keyText);
    o.insert(QLatin1StringView("title"), title);
    o.insert(QLatin1StringView("desc"), desc);
    if (!descRich.isEmpty())
        o.insert(QLatin1StringView("descRich"), descRich);
    if (sub)
        o.insert(QLatin1StringView("sub"), true);
    o.insert(QLatin1StringView("hidden"), hidden);
    if (callout != Callout::Plain)
        o.insert(QLatin1StringView("callout"), calloutName(callout));
    o.insert(QLatin1StringView("app"), app);
    o.insert(QLatin1StringView("window"), window);
    o.insert(QLatin1StringView("role"), role);
    o.insert(QLatin1StringView("element"), element);
    o.insert(QLatin1StringView("t"), static_cast<double>(t));
    o.insert(QLatin1StringView("ann"), ann);
    o.insert(QLatin1StringView("seq"), seq);
    o.insert(QLatin1StringView("annIndex"), annIndex);
    o.insert(QLatin1StringView("annHistory"), QJsonArray::fromStringList(annHistory));
    return o;
}

Step Step::fromJson(const QJsonObject& o)
{
    Step step;
    step.id = text(o, QLatin1StringView("id"));
    if (step.id.isEmpty())
        step.id = newStepId();
    step.image = text(o, QLatin1StringView("image"));
    step.click = QPointF(number(o, QLatin1StringView("cx")), number(o, QLatin1StringView("cy")));
    step.kind = kindFromName(text(o, QLatin1StringView("kind")));
    step.keyText = text(o, QLatin1StringView("keyText"));
    step.title = text(o, QLatin1StringView("title"));
    step.desc = text(o, QLatin1StringView("desc"));
    step.descRich = text(o, QLatin1StringView("descRich"));
    step.callout = calloutFromName(text(o, QLatin1StringView("callout")));
    step.sub = flag(o, QLatin1StringView("sub"));
    step.hidden = flag(o, QLatin1StringView("hidden"));
    step.app = text(o, QLatin1StringView("app"));
    step.window = text(o, QLatin1StringView("window"));
    step.role = text(o, QLatin1StringView("role"));
    step.element = text(o, QLatin1StringView("element"));
    step.t = timeMs(o);
    step.ann = text(o, QLatin1StringView("ann"));
    step.seq = text(o, QLatin1StringView("seq"));
    step.annIndex = int32Value(o, QLatin1StringView("annIndex"));
    const QJsonArray history = o.value(QLatin1StringView("annHistory")).toArray();
    step.annHistory.reserve(history.size());
    for (const QJsonValue& snapshot : history)
        step.annHistory.append(snapshot.toString());
    return step;
}

bool GuideCover::isDefault() const
{
    return !enabled && subtitle.isEmpty() && author.isEmpty() && accent.isEmpty() && logo.isEmpty()
        && dateText.isEmpty();
}

int StepDocument::visibleCount() const
{
    int count = 0;
    for (const Step& step : steps)
        count += isCountedStep(step) ? 1 : 0;
    return count;
}

QJsonObject StepDocument::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1StringView("version"), 1);
    o.insert(QLatin1StringView("title"), title);
    o.insert(QLatin1StringView("createdAt"), created.toString(Qt::ISODate));
    o.insert(QLatin1StringView("scope"), scopeName(scope));
    o.insert(QLatin1StringView("appName"), appName);
    if (!cover.isDefault()) {
        QJsonObject c;
        c.insert(QLatin1StringView("enabled"), cover.enabled);
        c.insert(QLatin1StringView("subtitle"), cover.subtitle);
        c.insert(QLatin1StringView("author"), cover.author);
        c.insert(QLatin1StringView("accent"), cover.accent);
        c.insert(QLatin1StringView("logo"), cover.logo);
        if (!cover.dateText.isEmpty())
            c.insert(QLatin1StringView("dateText"), cover.dateText);
        o.insert(QLatin1StringView("cover"), c);
    }
    QJsonArray list;
    for (const Step& step : steps)
        list.append(step.toJson());
    o.insert(QLatin1StringView("steps"), list);
    return o;
}

StepDocument StepDocument::fromJson(const QJsonObject& o)
{
    StepDocument doc;
    doc.title = text(o, QLatin1StringView("title"));
    doc.created = QDateTime::fromString(text(o, QLatin1StringView("createdAt")), Qt::ISODate);
    // The file keeps whole seconds; a fraction ("05:06,07" is 4.2 s past the
    // minute) would not survive the next save.
    if (doc.created.isValid())
        doc.created = doc.created.addMSecs(-doc.created.time().msec());
    doc.scope = scopeFromName(text(o, QLatin1StringView("scope")));
    doc.appName = text(o, QLatin1StringView("appName"));
    const QJsonObject c = o.value(QLatin1StringView("cover")).toObject();
    doc.cover.enabled = flag(c, QLatin1StringView("enabled"));
    doc.cover.subtitle = text(c, QLatin1StringView("subtitle"));
    doc.cover.author = text(c, QLatin1StringView("author"));
    doc.cover.accent = text(c, QLatin1StringView("accent"));
    doc.cover.logo = text(c, QLatin1StringView("logo"));
    doc.cover.dateText = text(c, QLatin1StringView("dateText"));
    const QJsonArray list = o.value(QLatin1StringView("steps")).toArray();
    doc.steps.reserve(list.size());
    QSet<QString> ids;
    ids.reserve(list.size());
    for (const QJsonValue& value : list) {
        Step step = Step::fromJson(value.toObject());
        // Lookups go by id, so a copied or hand-made file that repeats one
        // gets a fresh id for every repeat.
        while (ids.contains(step.id))
            step.id = newStepId();
        ids.insert(step.id);
        doc.steps.append(std::move(step));
    }
    return doc;
}

} // namespace kivrel::steps
