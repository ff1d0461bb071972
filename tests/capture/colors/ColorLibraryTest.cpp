#include "config/SettingsStore.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/ColorLibrarySync.h"

#include "ColorFixtures.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::test::distinctColours;
using kivrel::ui::ColorLibrary;

namespace {

// The process-wide library, back on the default list for every case.
class ColorLibraryTest : public testing::Test {
protected:
    void SetUp() override { library->setColors(ColorLibrary::defaults()); }
    void TearDown() override { library->setColors(ColorLibrary::defaults()); }

    ColorLibrary* library = ColorLibrary::instance();
};

} // namespace

TEST_F(ColorLibraryTest, DefaultsAreThePresetColoursInOrder)
{
    EXPECT_EQ(ColorLibrary::instance(), library) << "one library per process";
    const QList<QString> expected = { "#F93442", "#FF8C00", "#FFE103", "#40D651", "#2ECFC1", "#007AFF",
        "#8A51FF", "#FE2E6B", "#FFFFFF", "#000000" };
    EXPECT_EQ(ColorLibrary::defaults(), expected);
    EXPECT_EQ(library->colors(), expected);
    EXPECT_TRUE(library->isDefault());
}

TEST_F(ColorLibraryTest, NormalisationAcceptsOnlySixDigitColours)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        { "#f93442", "#F93442" },
        { "f93442", "#F93442" },
        { "  #00ff7f \t", "#00FF7F" },
        { "#ABCDEF", "#ABCDEF" },
        { "#fff", "" },
        { "#80FF0000", "" },
        { "red", "" },
        { "", "" },
        { "##F93442", "" },
        { "#F9344", "" },
        { "#F934420", "" },
        { "#GG0000", "" },
    };
    for (const auto& c : cases) {
        const QString result = ColorLibrary::normalized(QString::fromUtf8(c.input));
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.input;
        if (!*c.expected) {
            EXPECT_TRUE(result.isNull()) << c.input;
        }
    }
}

TEST_F(ColorLibraryTest, AddRefusesRepeatsBadTextAndAFullLibrary)
{
    QSignalSpy changed(library, &ColorLibrary::changed);
    EXPECT_FALSE(library->add(QStringLiteral("  f93442 "))) << "the first preset, in another spelling";
    EXPECT_FALSE(library->add(QStringLiteral("#abc")));
    EXPECT_FALSE(library->add(QStringLiteral("#80FF0000")));
    EXPECT_EQ(changed.count(), 0);

    EXPECT_TRUE(library->add(QStringLiteral("12ab9c")));
    EXPECT_EQ(library->colors().last(), QStringLiteral("#12AB9C"));
    EXPECT_EQ(library->colors().size(), 11);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(library->isDefault());

    library->setColors(distinctColours(ColorLibrary::kMaxColors));
    changed.clear();
    const QList<QString> full = library->colors();
    EXPECT_FALSE(library->add(QStringLiteral("#0A0B0C")));
    EXPECT_EQ(library->colors(), full);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ColorLibraryTest, SetColorsCleansSilently)
{
    QSignalSpy changed(library, &ColorLibrary::changed);
    QList<QString> many = distinctColours(35);
    library->setColors(many);
    EXPECT_EQ(library->colors(), many.mid(0, ColorLibrary::kMaxColors)) << "the first 30 are kept";

    // What a hand-edited or damaged settings file may hold.
    library->setColors(
        { "#aa0000", "AA0000", "#AA0000 ", "", "blue", "#12", "#FF00FF00", "00bb00", "#aa0000" });
    EXPECT_EQ(library->colors(), (QList<QString> { "#AA0000", "#00BB00" }));

    library->setColors({});
    EXPECT_TRUE(library->colors().isEmpty());
    EXPECT_EQ(changed.count(), 0) << "loading never announces a change";
}

TEST_F(ColorLibraryTest, MoveUsesInsertionSlots)
{
    const struct {
        int from;
        int to;
        bool moved;
        const char* order;
    } cases[] = {
        { 0, 3, true, "BCAD" },
        { 3, 0, true, "DABC" },
        { 1, 4, true, "ACDB" },
        { 0, 4, true, "BCDA" },
        { 2, 2, false, "ABCD" },
        { 2, 3, false, "ABCD" },
        { -1, 0, false, "ABCD" },
        { 4, 0, false, "ABCD" },
        { 0, 5, false, "ABCD" },
        { 0, -1, false, "ABCD" },
        { 3, 1, true, "ADBC" },
    };
    const QList<QString> base = { "#AAAAAA", "#BBBBBB", "#CCCCCC", "#DDDDDD" };
    for (const auto& c : cases) {
        library->setColors(base);
        QSignalSpy changed(library, &ColorLibrary::changed);
        EXPECT_EQ(library->move(c.from, c.to), c.moved) << c.from << "->" << c.to;
        QString order;
        for (const QString& colour : library->colors())
            order += colour.at(1);
        EXPECT_EQ(order, QString::fromLatin1(c.order)) << c.from << "->" << c.to;
        EXPECT_EQ(changed.count(), c.moved ? 1 : 0) << c.from << "->" << c.to;
    }
}

TEST_F(ColorLibraryTest, RemoveAndReset)
{
    QSignalSpy changed(library, &ColorLibrary::changed);
    library->reset();
    EXPECT_EQ(changed.count(), 0) << "reset of the default list";

    EXPECT_TRUE(library->remove(QStringLiteral("ff8c00")));
    EXPECT_FALSE(library->colors().contains(QStringLiteral("#FF8C00")));
    EXPECT_FALSE(library->remove(QStringLiteral("#FF8C00")));
    EXPECT_FALSE(library->remove(QStringLiteral("orange")));
    EXPECT_EQ(changed.count(), 1);

    library->reset();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(library->isDefault());
    library->setColors(ColorLibrary::defaults().mid(1) << ColorLibrary::defaults().first());
    EXPECT_FALSE(library->isDefault()) << "the order counts";
}

// The controller's side: the saved colours live in the settings and come
// back on the next start; bad stored entries are cleaned on the way in.
TEST_F(ColorLibraryTest, SavedColoursSurviveARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        SettingsStore store(path);
        kivrel::ui::syncColorLibrary(*library, store);
        EXPECT_TRUE(library->isDefault());
        QSignalSpy stored(&store, &SettingsStore::changed);
        ASSERT_TRUE(library->add(QStringLiteral("#123456")));
        ASSERT_TRUE(library->move(10, 0));
        ASSERT_TRUE(library->remove(QStringLiteral("#000000")));
        EXPECT_EQ(stored.count(), 3) << "each edit is stored once, and a reload does not loop back";
        EXPECT_EQ(store.config().paletteColors, library->colors());
    }
    const QList<QString> saved = library->colors();
    library->setColors(ColorLibrary::defaults());
    {
        SettingsStore reopened(path);
        kivrel::ui::syncColorLibrary(*library, reopened);
        EXPECT_EQ(library->colors(), saved);
        EXPECT_EQ(library->colors().first(), QStringLiteral("#123456"));

        // A change made in the settings (another window) reaches the library.
        SettingsConfig config = reopened.config();
        config.paletteColors = { QStringLiteral("#ABCDEF") };
        QSignalSpy libraryChanged(library, &ColorLibrary::changed);
        reopened.update(config);
        EXPECT_EQ(library->colors(), (QList<QString> { "#ABCDEF" }));
        EXPECT_EQ(libraryChanged.count(), 0);
    }

    // Entries a hand-edited file may hold: kept only when valid, once each.
    {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue(SettingsStore::settingsKey(),
            QStringLiteral(R"({"paletteColors":["#00ff00","nonsense","#00FF00","#0000FF",42,"#12"]})"));
    }
    library->setColors(ColorLibrary::defaults());
    SettingsStore damaged(path);
    kivrel::ui::syncColorLibrary(*library, damaged);
    EXPECT_EQ(library->colors(), (QList<QString> { "#00FF00", "#0000FF" }));
}
