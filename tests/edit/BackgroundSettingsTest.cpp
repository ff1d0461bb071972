#include "edit/BackgroundSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivrel::edit;

namespace {

QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(BackgroundSettings, DefaultValueIsWrittenExactly)
{
    const QJsonObject expected = parse(R"({"type":"transparent","color":"#FFFFFF","cornerRadius":27,
        "shadowSize":15,"padding":40,"position":"center","customFX":0.5,"customFY":0.5,"aspectRatio":"auto",
        "blurIntensity":20,"bgBlur":0,"genStyle":"wavy-waves","genSeed":1000,"genColors":[],"genParams":{}})");
    ASSERT_EQ(expected.size(), 15);
    EXPECT_EQ(BackgroundSettings().toJson(), expected);
    EXPECT_EQ(BackgroundSettings::fromJson(QJsonObject()), BackgroundSettings());
    EXPECT_EQ(BackgroundSettings::fromJson(QJsonObject()).bgBlur, 0);
}

TEST(BackgroundSettings, ReadsStoredObjects)
{
    struct Case {
        const char* json;
        BackgroundType type;
        BackgroundPosition position;
        double bgBlur;
        qint32 seed;
        QStringList colours;
    };
    const auto T = BackgroundType::Transparent;
    const auto C = BackgroundPosition::Center;
    const Case cases[] = {
        // Before "bgBlur" existed only the blurred type was blurred, by its strength.
        { R"({"type":"blurred","blurIntensity":35})", BackgroundType::Blurred, C, 35, 1000, {} },
        { R"({"type":"blurred","blurIntensity":35,"bgBlur":0})", BackgroundType::Blurred, C, 0, 1000, {} },
        { R"({"type":"image","blurIntensity":35})", BackgroundType::Image, C, 0, 1000, {} },
        { R"({"type":"blurred","bgBlur":"x"})", BackgroundType::Blurred, C, 0, 1000, {} },
        // Names are case-sensitive.
        { R"({"type":"Color","position":"Center"})", T, C, 0, 1000, {} },
        { R"({"type":"color","position":"bottomRight"})", BackgroundType::Color,
            BackgroundPosition::BottomRight, 0, 1000, {} },
        { R"({"type":3,"position":"middle"})", T, C, 0, 1000, {} },
        // The seed must be a whole number within 32 bits.
        { R"({"genSeed":12.5})", T, C, 0, 1000, {} },
        { R"({"genSeed":"7"})", T, C, 0, 1000, {} },
        { R"({"genSeed":-3})", T, C, 0, -3, {} },
        { R"({"genSeed":4294967296})", T, C, 0, 1000, {} },
        { R"({"genColors":["#112233",3]})", T, C, 0, 1000, { QStringLiteral("#112233"), QString() } },
        { R"({"genColors":"#112233"})", T, C, 0, 1000, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const BackgroundSettings s = BackgroundSettings::fromJson(parse(c.json));
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.position, c.position);
        EXPECT_EQ(s.bgBlur, c.bgBlur);
        EXPECT_EQ(s.genSeed, c.seed);
        EXPECT_EQ(s.genColors, c.colours);
    }
    const BackgroundSettings s = BackgroundSettings::fromJson(parse(
        R"({"cornerRadius":"12","color":"not a colour","aspectRatio":"weird","genParams":{"a":2.5,"b":"x"}})"));
    EXPECT_EQ(s.cornerRadius, 27);
    EXPECT_EQ(s.color, QStringLiteral("not a colour"));
    EXPECT_EQ(s.aspectRatio, QStringLiteral("weird"));
    EXPECT_EQ(
        s.genParams, (QHash<QString, double> { { QStringLiteral("a"), 2.5 }, { QStringLiteral("b"), 0 } }));
}

// Stored numbers come from editor state and effects files that may be
// damaged or crafted: they are held to what the panels offer.
TEST(BackgroundSettings, ClampsNumbersToThePanelRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        QJsonValue value;
        double expected;
    };
    const Case cases[] = {
        { "padding", nan, 40 },
        { "padding", 1e308, 100 },
        { "padding", -5, 0 },
        { "padding", QStringLiteral("12"), 40 },
        { "padding", 55.5, 55.5 },
        { "shadowSize", inf, 15 },
        { "shadowSize", 1e308, 100 },
        { "cornerRadius", -inf, 27 },
        { "cornerRadius", -5, 0 },
        { "blurIntensity", 1e308, 50 },
        { "blurIntensity", nan, 20 },
        { "bgBlur", 1e308, 50 },
        { "bgBlur", nan, 0 },
        { "bgBlur", -5, 0 },
        { "customFX", 1.5, 1 },
        { "customFX", nan, 0.5 },
        { "customFY", -1, 0 },
        { "customFY", QStringLiteral("12"), 0.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.value.toVariant().toString().toStdString());
        const QString key = QString::fromLatin1(c.key);
        const QJsonObject json = BackgroundSettings::fromJson(QJsonObject { { key, c.value } }).toJson();
        EXPECT_EQ(json.value(key).toDouble(), c.expected);
    }
    // The fallback of a missing "bgBlur" is the clamped strength.
    EXPECT_EQ(BackgroundSettings::fromJson(parse(R"({"type":"blurred","blurIntensity":1e300})")).bgBlur, 50);
    // Parameters of the generator are never infinite either.
    const BackgroundSettings params
        = BackgroundSettings::fromJson(QJsonObject { { QStringLiteral("genParams"),
            QJsonObject { { QStringLiteral("speed"), inf }, { QStringLiteral("scale"), 3 } } } });
    EXPECT_EQ(params.genParams.value(QStringLiteral("speed"), -1), 0);
    EXPECT_EQ(params.genParams.value(QStringLiteral("scale")), 3);
}

TEST(BackgroundSettings, RoundTripKeepsEveryField)
{
    BackgroundSettings s;
    s.type = BackgroundType::Generated;
    s.color = QStringLiteral("#12345678");
    s.cornerRadius = 0.25;
    s.shadowSize = 100;
    s.padding = 0;
    s.position = BackgroundPosition::Custom;
    s.customFX = 0.125;
    s.customFY = 1;
    s.aspectRatio = QStringLiteral("16:9");
    s.blurIntensity = 7.5;
    s.bgBlur = 12.25;
    s.genStyle = QStringLiteral("mesh");
    s.genSeed = -2147483647 - 1;
    s.genColors = { QStringLiteral("#FF0000"), QString(), QStringLiteral("blue") };
    s.genParams = { { QStringLiteral("zoom"), 1.5 }, { QStringLiteral("angle"), -30 } };
    const QByteArray stored = QJsonDocument(s.toJson()).toJson();
    EXPECT_EQ(BackgroundSettings::fromJson(QJsonDocument::fromJson(stored).object()), s);
    for (int position = 0; position <= 9; ++position) {
        s.position = BackgroundPosition(position);
        s.type = BackgroundType(position % 5);
        EXPECT_EQ(BackgroundSettings::fromJson(s.toJson()), s);
    }
    BackgroundSettings other = s;
    other.genParams.insert(QStringLiteral("zoom"), 1.25);
    EXPECT_FALSE(other == s);
}

TEST(BackgroundSettings, RatioValue)
{
    const struct {
        const char* text;
        double ratio;
    } cases[] = {
        { "auto", 0 },
        { "16:9", 16.0 / 9 },
        { "4:3", 4.0 / 3 },
        { "1.5:1", 1.5 },
        { "0:1", 0 },
        { "4:-3", 0 },
        { "a:3", 0 },
        { ":3", 0 },
        { "4:", 0 },
        { "1:2:3", 0 },
        { "", 0 },
        { "Auto", 0 },
        { "16", 0 },
        { "inf:1", 0 },
        { "1e300:1e-300", 0 },
    };
    for (const auto& c : cases) {
        BackgroundSettings s;
        s.aspectRatio = QString::fromLatin1(c.text);
        EXPECT_DOUBLE_EQ(s.ratioValue(), c.ratio) << c.text;
    }
}
