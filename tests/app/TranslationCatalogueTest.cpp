// Every translation catalogue in resources/i18n, read as it is in the source
// tree: finished, with the placeholders, plural forms and rich-text tags of
// its source texts, and holding the same texts as the others.

#include "TsCatalogue.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

using kivrel::test::catalogueFaults;
using kivrel::test::readTsCatalogue;
using kivrel::test::readTsFile;
using kivrel::test::TsCatalogue;

namespace {

QSet<QString> activeTexts(const TsCatalogue& catalogue)
{
    QSet<QString> texts;
    for (const auto& entry : catalogue.entries) {
        if (entry.type != QLatin1String("vanished") && entry.type != QLatin1String("obsolete"))
            texts.insert(entry.context + u'\x1f' + entry.source + u'\x1f' + entry.comment);
    }
    return texts;
}

QString readable(const QString& key)
{
    const QStringList parts = key.split(u'\x1f');
    return QStringLiteral("[%1] \"%2\"").arg(parts.value(0), parts.value(1));
}

} // namespace

TEST(TranslationCatalogues, EveryCatalogueIsFinishedAndKeepsWhatItsSourcesNeed)
{
    const QDir dir(QStringLiteral(KIVREL_I18N_DIR));
    const QStringList files = dir.entryList({ QStringLiteral("kivrel_*.ts") }, QDir::Files, QDir::Name);
    ASSERT_TRUE(files.contains(QStringLiteral("kivrel_en.ts"))) << dir.path().toStdString();

    const TsCatalogue english = readTsFile(dir.filePath(QStringLiteral("kivrel_en.ts")));
    ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
    const QSet<QString> englishTexts = activeTexts(english);
    ASSERT_GT(englishTexts.size(), 0);

    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const TsCatalogue catalogue = readTsFile(dir.filePath(name));
        const QStringList faults = catalogueFaults(name, catalogue);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();

        // Every catalogue is refreshed from the same sources: a text only
        // some of them hold shows untranslated in the others.
        const QSet<QString> texts = activeTexts(catalogue);
        QStringList differences;
        for (const QString& key : englishTexts - texts)
            differences += name + QStringLiteral(": lacks ") + readable(key);
        for (const QString& key : texts - englishTexts)
            differences += name + QStringLiteral(": kivrel_en.ts lacks ") + readable(key);
        differences.sort();
        EXPECT_TRUE(differences.isEmpty()) << "run scripts/update-translations:\n"
                                           << differences.join(u'\n').toStdString();
    }
}

// The check itself, on a small catalogue with one fault of each kind beside
// entries that are right and must pass.
TEST(TranslationCatalogues, TheCheckFindsEachKindOfFault)
{
    const QByteArray fixture = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_CN">
<context>
    <name>Ctx</name>
    <message><source>无法打开 %1：%2</source><translation>Не удалось открыть %1</translation></message>
    <message><source>%1（%2 步）</source><translation>%1 (%1 шагов)</translation></message>
    <message><source>未完成的</source><translation type="unfinished">Почти</translation></message>
    <message><source>已删除的</source><translation type="vanished"></translation></message>
    <message><source>旧的 %1</source><translation type="obsolete">Старый</translation></message>
    <message><source>&lt;b&gt;粗体&lt;/b&gt; %1</source><translation>жирный %1</translation></message>
    <message><source>&lt;a href="https://a.example/"&gt;链接&lt;/a&gt;</source><translation>&lt;a href="https://b.example/"&gt;ссылка&lt;/a&gt;</translation></message>
    <message><source>共 %L1 项</source><translation>Всего %1</translation></message>
    <message><source>空的</source><translation></translation></message>
    <message><source>在 %1 中按下 %2</source><translation>Нажать %2 в %1</translation></message>
    <message><source>100%（原始）</source><translation>100% (исходный)</translation></message>
</context>
<context>
    <name>Plurals</name>
    <message numerus="yes"><source>另找回了 %n 张截图。</source><translation><numerusform>Найден ещё %n снимок.</numerusform><numerusform>Найдено ещё %n снимка.</numerusform></translation></message>
    <message numerus="yes"><source>%n 条记录</source><translation><numerusform>%n запись</numerusform><numerusform>записи</numerusform><numerusform>%n записей</numerusform></translation></message>
    <message numerus="yes"><source>%n 步</source><translation><numerusform>%n шаг</numerusform><numerusform>%n шага</numerusform><numerusform>%n шагов</numerusform></translation></message>
</context>
</TS>
)";
    const TsCatalogue catalogue = readTsCatalogue(fixture);
    ASSERT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();
    EXPECT_EQ(catalogue.language, QStringLiteral("ru"));
    ASSERT_EQ(catalogue.entries.size(), 14);

    const QStringList faults = catalogueFaults(QStringLiteral("fixture.ts"), catalogue);
    // Each expected fault, by the entry it names and what it says.
    const struct {
        const char* entry;
        const char* says;
    } expected[] = {
        { "fixture.ts: [Ctx] \"无法打开 %1：%2\"", "placeholders differ, missing %2" },
        { "fixture.ts: [Ctx] \"%1（%2 步）\"", "placeholders differ, missing %2, extra %1" },
        { "fixture.ts: [Ctx] \"未完成的\"", "unfinished" },
        { "fixture.ts: [Ctx] \"<b>粗体</b> %1\"", "rich-text tags differ, missing </b>, <b>" },
        { "fixture.ts: [Ctx] \"<a href=\"https://a.example/\">链接</a>\"",
            "missing <a href=\"https://a.example/\">, extra <a href=\"https://b.example/\">" },
        { "fixture.ts: [Ctx] \"共 %L1 项\"", "missing %L1, extra %1" },
        { "fixture.ts: [Ctx] \"空的\"", "empty translation" },
        { "fixture.ts: [Plurals] \"另找回了 %n 张截图。\"", "2 plural forms, language ru has 3" },
        { "fixture.ts: [Plurals] \"%n 条记录\"", "missing %n (translation \"записи\")" },
    };
    for (const auto& e : expected) {
        const QString entry = QString::fromUtf8(e.entry);
        const QString says = QString::fromUtf8(e.says);
        const bool found = std::any_of(faults.cbegin(), faults.cend(),
            [&](const QString& fault) { return fault.startsWith(entry) && fault.contains(says); });
        EXPECT_TRUE(found) << e.entry << " / " << e.says << "\nfaults:\n" << faults.join(u'\n').toStdString();
    }
    // Nothing else: vanished and obsolete entries, reordered placeholders, a
    // lone "%" and a complete plural entry pass.
    EXPECT_EQ(faults.size(), int(std::size(expected))) << faults.join(u'\n').toStdString();

    EXPECT_FALSE(readTsCatalogue("<TS><context><message>").error.isEmpty());
    EXPECT_FALSE(readTsCatalogue("<html/>").error.isEmpty());
}
