// The input files byte for byte, their reader's rules, time alignment and
// the building of a store from what the platform delivers.

#include "platform/FrameSource.h"
#include "platform/InputMonitor.h"
#include "platform/ScreenRecorder.h"
#include "record/InputBuild.h"
#include "record/InputStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivrel::record;

namespace {

InputEvent mouseEvent(const char* code, double t, double x, double y, int button = 0)
{
    InputEvent e;
    e.code = QString::fromLatin1(code);
    e.time = t;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

InputEvent keyEvent(const char* code, double t, int keyCode, const QString& name)
{
    InputEvent e;
    e.code = QString::fromLatin1(code);
    e.time = t;
    e.keyCode = keyCode;
    e.keyName = name;
    return e;
}

} // namespace

TEST(InputStoreTest, WritesTheExactBytesOfBothFiles)
{
    InputStore empty;
    empty.rx = 10;
    empty.ry = -4;
    empty.rw = 1920;
    empty.rh = 1080;
    EXPECT_EQ(serializeMouse(empty),
        QByteArray(R"({"h":1,"rh":1080,"rw":1920,"rx":10,"ry":-4})"
                   "\n"));
    EXPECT_TRUE(serializeKey(empty).isEmpty());

    InputStore store = empty;
    store.au = QStringLiteral("both");
    store.co = 120.25;
    store.mouse = { mouseEvent("m", 1234.5, -0.5, 2.5), mouseEvent("cd", 1234.49, 1e300, -1e300, 1),
        mouseEvent("cu", std::nan(""), std::nan(""), 7, 2), mouseEvent("zz", 1e30, 0.49, -0.49, 3) };
    store.keys = { keyEvent("kd", 5, 2017, QStringLiteral("⇧")), keyEvent("ku", -0.5, 12, QString()),
        keyEvent("kd", 6, 1, QStringLiteral("\"\\\n\x01")) };
    EXPECT_EQ(serializeMouse(store),
        QByteArray(R"({"au":"both","co":120.25,"h":1,"rh":1080,"rw":1920,"rx":10,"ry":-4})"
                   "\n"
                   R"({"e":"m","t":1235,"x":-1,"y":3})"
                   "\n"
                   R"({"b":1,"e":"cd","t":1234,"x":2147483647,"y":-2147483648})"
                   "\n"
                   R"({"b":2,"e":"cu","t":0,"x":0,"y":7})"
                   "\n"
                   R"({"b":3,"e":"zz","t":9223372036854774784,"x":0,"y":0})"
                   "\n"));
    EXPECT_EQ(serializeKey(store),
        QByteArray("{\"e\":\"kd\",\"k\":2017,\"n\":\"\xe2\x87\xa7\",\"t\":5}\n"
                   "{\"e\":\"ku\",\"k\":12,\"t\":-1}\n"
                   "{\"e\":\"kd\",\"k\":1,\"n\":\"\\\"\\\\\\n\\u0001\",\"t\":6}\n"));

    // The camera offset is written in its shortest exact form.
    store.co = 0.1 + 0.2;
    store.au.clear();
    EXPECT_TRUE(serializeMouse(store).startsWith(R"({"co":0.30000000000000004,"h":1,)"));
}

TEST(InputStoreTest, ReadsBackWhatItWrites)
{
    InputStore store;
    store.rx = 3;
    store.ry = 4;
    store.rw = 640;
    store.rh = 480;
    store.co = -33.5;
    store.au = QStringLiteral("mic");
    store.mouse = { mouseEvent("m", 10, 1, 2), mouseEvent("cd", 5, 3, 4, 1), mouseEvent("cu", 20, 3, 4, 1) };
    store.keys = { keyEvent("kd", 7, 2017, QStringLiteral("A")), keyEvent("ku", 8, 2017, QString()) };
    const InputStore back = parseInputStore(serializeMouse(store), serializeKey(store));
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.rx, 3);
    EXPECT_EQ(back.rh, 480);
    EXPECT_EQ(back.co, -33.5);
    EXPECT_EQ(back.au, QStringLiteral("mic"));
    ASSERT_EQ(back.mouse.size(), 3);
    EXPECT_EQ(back.mouse[0].time, 10); // line order kept, not sorted
    EXPECT_EQ(back.mouse[1].code, QStringLiteral("cd"));
    EXPECT_EQ(back.mouse[1].button, 1);
    ASSERT_EQ(back.keys.size(), 2);
    EXPECT_EQ(back.keys[0].keyName, QStringLiteral("A"));
    EXPECT_TRUE(back.keys[1].keyName.isEmpty());
    EXPECT_EQ(serializeMouse(back), serializeMouse(store));
    EXPECT_EQ(serializeKey(back), serializeKey(store));

    // An empty store: header alone, zero-byte key file, read back not valid
    // with its header.
    InputStore empty;
    empty.rw = 8;
    const InputStore emptyBack = parseInputStore(serializeMouse(empty), serializeKey(empty));
    EXPECT_FALSE(emptyBack.valid);
    EXPECT_EQ(emptyBack.rw, 8);
}

TEST(InputStoreTest, SkipsWhatCannotBeReadLineByLine)
{
    struct Case {
        const char* name;
        QByteArray mouse;
        QByteArray keys;
        int mouseCount;
        int keyCount;
        int rw; // from the header, 0 when none is accepted
    };
    const Case cases[] = {
        { "absent t", R"({"e":"m","x":1,"y":1})", {}, 0, 0, 0 },
        { "t of -1", R"({"e":"m","t":-1})", {}, 0, 0, 0 },
        { "t of 0 is kept", R"({"e":"m","t":0})", {}, 1, 0, 0 },
        { "t as a string", R"({"e":"m","t":"5"})", {}, 0, 0, 0 },
        { "empty code", R"({"e":"","t":5})", {}, 0, 0, 0 },
        { "not an object", R"([1,2])", R"("kd")", 0, 0, 0 },
        { "broken JSON", "{\"e\":\"m\",\"t\":5", "{\"e\":\"kd\",", 0, 0, 0 },
        { "header of version 2 is neither header nor event", R"({"e":"m","h":2,"rw":5,"t":1})", {}, 0, 0, 0 },
        { "header that is not JSON", R"({"h":1,"rw":5)", {}, 0, 0, 0 },
        { "two headers, the last wins", "{\"h\":1,\"rw\":5}\n{\"h\":1,\"rw\":6}", {}, 0, 0, 6 },
        { "header h of 1.0", R"({"h":1.0,"rw":7})", {}, 0, 0, 7 },
        { "spaces, CR and empty lines", "  {\"e\":\"m\",\"t\":1} \r\n\n\r\n{\"e\":\"cd\",\"t\":2}\r",
            " {\"e\":\"kd\",\"t\":3}\r\n", 2, 1, 0 },
        { "wrong kinds in each file", R"({"e":"kd","t":1})", R"({"e":"cd","t":1})", 0, 0, 0 },
        { "unknown codes", R"({"e":"xx","t":1})", R"({"e":"yy","t":1})", 0, 0, 0 },
        { "integer beyond 64 bits", R"({"e":"m","t":123456789012345678901234567890})", {}, 1, 0, 0 },
        { "number beyond double", R"({"e":"m","t":1e400})", {}, 0, 0, 0 },
        { "invalid UTF-8", "{\"e\":\"m\",\"t\":1,\"z\":\"\xff\"}", {}, 0, 0, 0 },
        { "no final line feed, NUL bytes", QByteArray("{\"e\":\"m\",\"t\":1}\n\0\0", 18), {}, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputStore store = parseInputStore(c.mouse, c.keys);
        EXPECT_EQ(store.mouse.size(), c.mouseCount);
        EXPECT_EQ(store.keys.size(), c.keyCount);
        EXPECT_EQ(store.rw, c.rw);
        EXPECT_EQ(store.valid, c.mouseCount + c.keyCount > 0);
    }

    // Fields of an accepted line: fractions kept, integers only when whole.
    const InputStore store = parseInputStore(
        R"({"b":1.5,"e":"cd","t":1.25,"x":-3.75,"y":"4"})", R"({"e":"kd","k":2147483648,"n":5,"t":2})");
    ASSERT_EQ(store.mouse.size(), 1);
    EXPECT_EQ(store.mouse[0].time, 1.25);
    EXPECT_EQ(store.mouse[0].x, -3.75);
    EXPECT_EQ(store.mouse[0].y, 0);
    EXPECT_EQ(store.mouse[0].button, 0);
    ASSERT_EQ(store.keys.size(), 1);
    EXPECT_EQ(store.keys[0].keyCode, 0);
    EXPECT_TRUE(store.keys[0].keyName.isEmpty());
}

TEST(InputStoreTest, ReadsFilesUpToTheirCap)
{
    QTemporaryDir dir;
    const QString mousePath = dir.filePath(QStringLiteral("mouse.json"));
    const QString keyPath = dir.filePath(QStringLiteral("key.json"));
    InputStore store;
    store.mouse = { mouseEvent("m", 1, 2, 3) };
    QFile mouse(mousePath);
    ASSERT_TRUE(mouse.open(QIODevice::WriteOnly));
    mouse.write(serializeMouse(store));
    mouse.close();

    InputStore read;
    QString error;
    ASSERT_TRUE(readInputStore(mousePath, QString(), &read, &error)) << qPrintable(error);
    EXPECT_EQ(read.mouse.size(), 1);
    EXPECT_FALSE(readInputStore(mousePath, keyPath, &read, &error)); // no key file
    EXPECT_FALSE(error.isEmpty());

    // A sparse file past the cap is refused without being read.
    QFile big(keyPath);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxInputFileBytes + 1));
    big.close();
    read = InputStore();
    EXPECT_FALSE(readInputStore(mousePath, keyPath, &read, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large")));
    EXPECT_TRUE(read.mouse.isEmpty());
}

TEST(InputStoreTest, AlignsEventTimesAroundPauses)
{
    const QList<std::pair<double, double>> pauses { { 1000, 3000 }, { 5000, 6000 } };
    const struct {
        double host;
        double expected;
    } cases[] = { { 800, 300 }, { 2000, -1 }, { 1000, -1 }, { 3000, 500 }, { 4000, 1500 }, { 5000, -1 },
        { 7000, 3500 }, { 400, -1 }, { 500, 0 }, { std::nan(""), -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(alignEventTime(c.host, 500, pauses), c.expected);
    }
}

TEST(InputStoreTest, BuildsAStoreFromThePlatformRecords)
{
    using kivrel::platform::InputEventRecord;
    kivrel::platform::RecordResult result;
    result.size = QSize(1000, 600);
    result.firstFrameHostMs = 10000;
    result.scale = 2.0;
    result.hasMicrophone = true;
    result.pauses = { { 10500, 11000 } };
    kivrel::platform::DisplayInfo display;
    display.geometry = QRect(1920, 100, 1280, 800);
    display.devicePixelRatio = 1.0; // the result's scale wins

    const auto record = [](InputEventRecord::Kind kind, double host, QPointF pos = {}, int button = 0,
                            int keyCode = 0, const char* label = "") {
        InputEventRecord r;
        r.kind = kind;
        r.hostMs = host;
        r.pos = pos;
        r.button = button;
        r.keyCode = keyCode;
        r.keyLabel = QString::fromUtf8(label);
        return r;
    };
    const QList<InputEventRecord> records {
        record(InputEventRecord::Move, 9999, { 2000, 200 }), // before the first frame
        record(InputEventRecord::Move, 10100, { 2000.25, 200 }),
        record(InputEventRecord::Press, 10200, { 2001, 201 }, 1),
        record(InputEventRecord::KeyDown, 10300, {}, 0, 50, "⇧"),
        record(InputEventRecord::Scroll, 10350, { 2001, 201 }),
        record(InputEventRecord::Release, 10600, { 2001, 201 }, 1), // paused
        record(InputEventRecord::KeyUp, 11200, {}, 0, 50, "⇧"),
    };

    struct Case {
        bool clicks;
        bool keys;
        int mouseCount;
        int keyCount;
    };
    for (const Case c : { Case { true, true, 2, 2 }, Case { false, true, 0, 2 }, Case { true, false, 2, 0 },
             Case { false, false, 0, 0 } }) {
        SCOPED_TRACE(testing::Message() << "clicks " << c.clicks << " keys " << c.keys);
        const InputStore store = buildInputStore(
            records, result, display, InputBuildOptions { QRect(2020, 150, 500, 300), c.clicks, c.keys });
        EXPECT_EQ(store.mouse.size(), c.mouseCount);
        EXPECT_EQ(store.keys.size(), c.keyCount);
        EXPECT_EQ(store.valid, c.mouseCount + c.keyCount > 0);
        EXPECT_EQ(store.rx, 200);
        EXPECT_EQ(store.ry, 100);
        EXPECT_EQ(store.rw, 1000);
        EXPECT_EQ(store.rh, 600);
        EXPECT_EQ(store.au, QStringLiteral("mic"));
        EXPECT_EQ(store.co, 0);
        if (c.clicks) {
            EXPECT_EQ(store.mouse[0].code, QStringLiteral("m"));
            EXPECT_EQ(store.mouse[0].time, 100);
            EXPECT_EQ(store.mouse[0].x, 160.5); // unrounded
            EXPECT_EQ(store.mouse[0].button, 0);
            EXPECT_EQ(store.mouse[1].code, QStringLiteral("cd"));
            EXPECT_EQ(store.mouse[1].y, 202);
            EXPECT_EQ(store.mouse[1].button, 1);
        }
        if (c.keys) {
            EXPECT_EQ(store.keys[0].code, QStringLiteral("kd"));
            EXPECT_EQ(store.keys[0].keyName, QStringLiteral("⇧"));
            EXPECT_EQ(store.keys[0].x, 0);
            EXPECT_EQ(store.keys[1].code, QStringLiteral("ku"));
            EXPECT_EQ(store.keys[1].time, 700); // 1200 less the 500 ms pause
        }
    }

    // Audio tags, and the display's ratio when the result has no scale.
    result.scale = 0;
    display.devicePixelRatio = 1.5;
    const struct {
        bool sys, mic;
        const char* tag;
    } audio[]
        = { { true, true, "both" }, { true, false, "sys" }, { false, true, "mic" }, { false, false, "" } };
    for (const auto& a : audio) {
        result.hasSystemAudio = a.sys;
        result.hasMicrophone = a.mic;
        const InputStore store
            = buildInputStore({}, result, display, { QRect(1921, 101, 10, 10), true, true });
        EXPECT_EQ(store.au, QString::fromLatin1(a.tag));
        EXPECT_EQ(store.rx, 2); // 1.5 rounds away from zero
        EXPECT_FALSE(store.valid);
    }
}
