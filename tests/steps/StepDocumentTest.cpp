// The guide model and its doc.json form: round trips and the reading rules
// for missing, ill-typed and hostile values.

#include "steps/JsonText.h"
#include "steps/StepDocStore.h"
#include "steps/StepDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kivrel::steps;

namespace {

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

Step fullStep()
{
    Step s;
    s.id = newStepId();
    s.image = QStringLiteral("step-001.png");
    s.click = QPointF(120.5, -1);
    s.kind = StepKind::Right;
    s.keyText = QStringLiteral("Ctrl+Shift+S");
    s.title = QStringLiteral("右键点击「保存」按钮 ✓ \"quoted\"");
    s.desc = QStringLiteral("line one\nline two 😀");
    s.descRich = QStringLiteral("<p><strong>line</strong> one<br>line two</p>");
    s.callout = Callout::Warning;
    s.sub = true;
    s.hidden = true;
    s.app = QStringLiteral("Files");
    s.window = QStringLiteral("Home — Files");
    s.role = QStringLiteral("push button");
    s.element = QStringLiteral("保存");
    s.t = (qint64(1) << 53) - 1;
    s.ann = QStringLiteral(R"([{"type":"mosaic","id":"a","x":1,"y":2,"w":3,"h":4}])");
    s.seq = QStringLiteral(R"({"number":3})");
    s.annHistory = { QStringLiteral("[]"), s.ann };
    s.annIndex = 1;
    return s;
}

} // namespace

TEST(StepDocument, RoundTripKeepsEveryField)
{
    StepDocument doc;
    doc.title = QStringLiteral("如何使用 Files");
    doc.created = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    doc.scope = RecordScope::Region;
    doc.appName = QStringLiteral("Files");
    doc.cover = { true, QStringLiteral("sub"), QStringLiteral("me"), QStringLiteral("#AA3300"),
        QStringLiteral("cover-logo.png"), QStringLiteral("March") };
    Step second;
    second.id = newStepId();
    second.kind = StepKind::Key;
    second.click = QPointF(-1, -1);
    doc.steps = { fullStep(), second, Step { .id = newStepId(), .kind = StepKind::Double } };

    const QByteArray bytes = QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_FALSE(bytes.contains('\n'));
    const StepDocument back = StepDocument::fromJson(QJsonDocument::fromJson(bytes).object());
    StepDocument expected = doc;
    expected.created = expected.created.addMSecs(-890); // the file keeps whole seconds
    EXPECT_EQ(back, expected);
    EXPECT_EQ(doc.toJson().value(QStringLiteral("version")).toInt(), 1);
    EXPECT_EQ(
        doc.toJson().value(QStringLiteral("createdAt")).toString(), QStringLiteral("2026-03-04T05:06:07"));

    // Keys written only when set.
    const QJsonObject plain = second.toJson();
    for (const char* key : { "keyText", "descRich", "sub", "callout" })
        EXPECT_FALSE(plain.contains(QLatin1StringView(key))) << key;
    EXPECT_EQ(plain.value(QStringLiteral("cx")).toDouble(), -1);
    EXPECT_EQ(plain.value(QStringLiteral("hidden")), QJsonValue(false));
    EXPECT_EQ(plain.value(QStringLiteral("annHistory")), QJsonValue(QJsonArray()));

    StepDocument coverless;
    EXPECT_FALSE(coverless.toJson().contains(QStringLiteral("cover")));
    EXPECT_EQ(coverless.toJson().value(QStringLiteral("steps")), QJsonValue(QJsonArray()));
    coverless.cover.dateText = QStringLiteral("today");
    EXPECT_EQ(coverless.toJson().value(QStringLiteral("cover")).toObject(),
        parse(R"({"enabled":false,"subtitle":"","author":"","accent":"","logo":"","dateText":"today"})"));
}

TEST(StepDocument, NewStepIdIsLowerCaseUuid)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QString a = newStepId();
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, newStepId());
}

// Reading rules, one stored step object per row.
TEST(StepDocument, StepReadingTable)
{
    struct Row {
        const char* json;
        std::function<void(const Step&)> check;
    };
    const Row rows[] = {
        { R"({"kind":"Key"})", [](const Step& s) { EXPECT_EQ(s.kind, StepKind::Click); } },
        { R"({"kind":"key"})", [](const Step& s) { EXPECT_EQ(s.kind, StepKind::Key); } },
        { R"({"kind":"double","callout":"note"})",
            [](const Step& s) {
                EXPECT_EQ(s.kind, StepKind::Double);
                EXPECT_EQ(s.callout, Callout::Note);
            } },
        { R"({"callout":"Tip"})", [](const Step& s) { EXPECT_EQ(s.callout, Callout::Plain); } },
        { R"({"annIndex":2.5,"t":1234.9})",
            [](const Step& s) {
                EXPECT_EQ(s.annIndex, 0);
                EXPECT_EQ(s.t, 1234);
            } },
        { R"({"annIndex":-7,"t":-5})",
            [](const Step& s) {
                EXPECT_EQ(s.annIndex, -7);
                EXPECT_EQ(s.t, 0);
            } },
        { R"({"annIndex":4294967296,"t":1e300})",
            [](const Step& s) {
                EXPECT_EQ(s.annIndex, 0);
                EXPECT_EQ(s.t, kMaxStepTimeMs);
            } },
        { R"({"t":9007199254740993})", [](const Step& s) { EXPECT_EQ(s.t, kMaxStepTimeMs); } },
        { R"({"t":"12","cx":"3","title":7,"sub":"true","hidden":1})",
            [](const Step& s) {
                EXPECT_EQ(s.t, 0);
                EXPECT_EQ(s.click, QPointF(0, 0));
                EXPECT_TRUE(s.title.isEmpty());
                EXPECT_FALSE(s.sub);
                EXPECT_FALSE(s.hidden);
            } },
        { R"({"annHistory":["[]",5,null,"[1]"],"id":""})",
            [](const Step& s) {
                EXPECT_EQ(s.annHistory, QList<QString>({ "[]", "", "", "[1]" }));
                EXPECT_EQ(s.id.size(), 36);
            } },
        { R"({"id":"kept","cx":-1,"cy":-1,"annHistory":"no"})",
            [](const Step& s) {
                EXPECT_EQ(s.id, QStringLiteral("kept"));
                EXPECT_EQ(s.click, QPointF(-1, -1));
                EXPECT_TRUE(s.annHistory.isEmpty());
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        row.check(Step::fromJson(parse(row.json)));
    }
    // Qt reads out-of-range and NaN-like numbers its own way; none may
    // reach the time unclamped.
    for (const double t : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity() }) {
        QJsonObject o;
        o.insert(QStringLiteral("t"), t);
        const qint64 read = Step::fromJson(o).t;
        EXPECT_TRUE(read == 0 || read == kMaxStepTimeMs) << read;
    }
}

TEST(StepDocument, DocumentReadingEdges)
{
    const StepDocument doc
        = StepDocument::fromJson(parse(R"({"version":7,"scope":"APP","createdAt":"yesterday",
        "cover":[1],"steps":[5,{"id":"same"},{"id":"same"},{"id":""},{"id":"same"}]})"));
    EXPECT_EQ(doc.scope, RecordScope::Screen);
    EXPECT_FALSE(doc.created.isValid());
    EXPECT_TRUE(doc.cover.isDefault());
    ASSERT_EQ(doc.steps.size(), 5);
    EXPECT_EQ(doc.steps[0].kind, StepKind::Click);
    EXPECT_EQ(doc.steps[0].click, QPointF(0, 0));
    EXPECT_EQ(doc.steps[1].id, QStringLiteral("same"));
    QSet<QString> ids;
    for (const Step& s : doc.steps)
        ids.insert(s.id);
    EXPECT_EQ(ids.size(), 5) << "repeated ids are drawn anew";

    // An empty id gets a fresh one on every read.
    const QJsonObject emptyId = parse(R"({"steps":[{"id":""}]})");
    EXPECT_NE(StepDocument::fromJson(emptyId).steps[0].id, StepDocument::fromJson(emptyId).steps[0].id);
    EXPECT_EQ(StepDocument::fromJson(parse(R"({"scope":"region"})")).scope, RecordScope::Region);
    EXPECT_EQ(StepDocument::fromJson(parse(R"({"scope":"app"})")).scope, RecordScope::App);
    EXPECT_EQ(StepDocument::fromJson(parse("{}")), StepDocument::fromJson(parse(R"({"version":1})")));
}

TEST(StepDocument, VisibleCountLeavesOutHiddenStepsAndCalloutBlocks)
{
    StepDocument doc;
    doc.steps.resize(4);
    doc.steps[0].hidden = true;
    doc.steps[0].image = QStringLiteral("step-001.png");
    doc.steps[1].callout = Callout::Tip; // a callout block
    doc.steps[2].callout = Callout::Note;
    doc.steps[2].image = QStringLiteral("step-002.png");
    // doc.steps[3]: a text step without image
    EXPECT_EQ(doc.visibleCount(), 2);
}

// Replays every guide file the fuzzer found troublesome (and a few written
// by hand) through the store's reader and a round trip.
TEST(StepDocument, StoredHostileFilesReadAndRoundTrip)
{
    const QDir regressions(QStringLiteral(KIVREL_STEPS_REGRESSIONS));
    const QStringList files = regressions.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir temp;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(temp.filePath(StepDocStore::kDocFileName));
        ASSERT_TRUE(QFile::copy(regressions.filePath(name), temp.filePath(StepDocStore::kDocFileName)));
        StepDocument doc;
        if (!StepDocStore::load(temp.path(), &doc))
            continue;
        QSet<QString> ids;
        for (const Step& step : std::as_const(doc.steps)) {
            EXPECT_GE(step.t, 0);
            EXPECT_LE(step.t, kMaxStepTimeMs);
            ids.insert(step.id);
        }
        EXPECT_EQ(ids.size(), doc.steps.size());
        EXPECT_EQ(
            StepDocument::fromJson(QJsonDocument::fromJson(QJsonDocument(doc.toJson()).toJson()).object()),
            doc);
    }
}

// The guide's own JSON writer and reader against Qt's: the same texts are
// accepted and give the same values.
TEST(JsonText, WritesAndReadsWhatQtDoes)
{
    const QByteArray deep = QByteArray("{\"a\":") + QByteArray(600, '[') + QByteArray(600, ']') + "}";
    const QByteArray texts[] = {
        R"({"s":"quote \" backslash \\ slash \/ tab \t nl \n cr \r bs \b ff \f nul \u0000 bell \u0007"})",
        R"({"u":"中文 ✓ 😀 \u00e9 \ud83d\ude00","e":""})",
        R"({"n":[0,-0,1.5,-2.25,9007199254740992,9007199254740994,1e300,-1e308,1e-320,123456789012345678901234567890]})",
        R"({"b":[true,false,null],"o":{"x":{"y":[]}},"k":{}})",
        "{\"bad utf8\":\"\xff\xfe ok\"}",
        R"({"lone":"\ud800 x"})",
        R"({"big":1e400})",
        R"({"tiny":1e-400,"t":2e-324})",
        R"({"whole":[42949672994967296,-42949672994967296,9007199254740993,18446744073709551615]})",
        R"({"zeros":[0.0,0e5,-0.0,0.000e-400,4.9e-324]})",
        R"({"whole with a fraction":[9999999999999992.5,9007199254740994.0,-1e18,9.2e18,1e19,4294967296.5]})",
        R"({"dup":1,"dup":2})",
        "  {\"spaces\" : [ 1 , 2 ] }  ",
        deep,
        "[1,2]",
        "7",
        "{\"a\":",
        "{\"a\":1}trailing",
        "",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.left(80).toStdString());
        QJsonParseError qtError;
        const QJsonDocument qt = QJsonDocument::fromJson(text, &qtError);
        const bool qtOk = qtError.error == QJsonParseError::NoError && qt.isObject();
        QJsonObject ours;
        QString error;
        const bool ok = parseJsonObject(text, &ours, &error);
        EXPECT_EQ(ok, qtOk);
        EXPECT_EQ(error.isEmpty(), ok);
        if (!ok)
            continue;
        EXPECT_EQ(ours, qt.object());
        const QByteArray written = compactJson(ours);
        EXPECT_EQ(QJsonDocument::fromJson(written).object(), ours) << written.left(200).toStdString();
        EXPECT_FALSE(written.contains('\n'));
    }
}
