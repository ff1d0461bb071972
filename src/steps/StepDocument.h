#pragma once

// The value types of a step guide and their JSON form, the text of the
// guide's "doc.json". Reading accepts any JSON object and never fails: what
// is missing or of the wrong type takes its default.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace kivrel::steps {

// How a step was triggered.
enum class StepKind : qint32 {
    Click = 0,
    Double = 1,
    Right = 2,
    Key = 3,
};

// A step that is a tip, warning or note; without an image it is a box of
// text between steps, not a step of its own.
enum class Callout : qint32 {
    Plain = 0,
    Tip = 1,
    Warning = 2,
    Note = 3,
};

// What was recorded.
enum class RecordScope : qint32 {
    Screen = 0,
    App = 1,
    Region = 2,
};

// A fresh random (version 4) UUID: 36 lower-case characters without braces.
QString newStepId();

struct Step {
    QString id;
    QString image; // file name inside the guide folder; empty: no image
    QPointF click; // in pixels of the image; (-1, -1): none
    StepKind kind = StepKind::Click;
    QString keyText;
    QString title;
    QString desc; // plain text, lines separated by "\n"
    QString descRich; // the rich subset, empty while the text has no formatting
    Callout callout = Callout::Plain;
    bool sub = false; // a sub-step of the numbered step before it
    bool hidden = false; // kept, but left out of numbering, counts and exports
    QString app;
    QString window;
    QString role; // accessibility role of the clicked element
    QString element; // its name
    qint64 t = 0; // ms from the start of the recording, never negative
    QString ann; // annotation JSON
    QString seq; // sequence-counter JSON belonging to `ann`
    QList<QString> annHistory; // annotation undo snapshots, oldest first
    qint32 annIndex = 0;

    QJsonObject toJson() const;
    static Step fromJson(const QJsonObject& object);

    bool operator==(const Step&) const = default;
};

struct GuideCover {
    bool enabled = false;
    QString subtitle;
    QString author;
    QString accent; // "#RRGGBB", empty when none was chosen
    QString logo; // file name inside the guide folder
    QString dateText; // empty: the creation date

    bool isDefault() const;
    bool operator==(const GuideCover&) const = default;
};

struct StepDocument {
    QString title;
    QDateTime created; // local time
    RecordScope scope = RecordScope::Screen;
    QString appName;
    GuideCover cover;
    QList<Step> steps;

    // The steps a user sees: neither hidden nor an image-less callout block.
    int visibleCount() const;

    QJsonObject toJson() const;
    // Steps keep the order of the array; a step without an id, or with the
    // id of a step before it, gets a fresh one.
    static StepDocument fromJson(const QJsonObject& object);

    bool operator==(const StepDocument&) const = default;
};

// Whether a step is one the user sees and counts: not hidden, and with an
// image or no callout.
bool isCountedStep(const Step& step);

// Largest `t` a guide stores: the integers a JSON number holds exactly.
inline constexpr qint64 kMaxStepTimeMs = qint64(1) << 53;

} // namespace kivrel::steps
