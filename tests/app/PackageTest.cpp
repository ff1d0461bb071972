// The Debian package as a user gets it: what it holds and where, its control
// fields, the desktop entry and AppStream metadata checked by their own
// validators, lintian, the manual page and the completion, and the program
// unpacked at another prefix running from its own tree.

#include "PackageTree.h"
#include "config/AppInfo.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::installedPath;
using kivrel::test::packageFile;
using kivrel::test::packageRoot;
using kivrel::test::runProgram;

namespace {

const QString kAppId = QStringLiteral("cn.brumel.kivrel");

QProcessEnvironment englishEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    return env;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's --help, in English.
QByteArray helpText()
{
    const auto help = runProgram(installedPath(QStringLiteral("bin/kivrel")),
        { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help") },
        std::chrono::milliseconds(kivrel::test::kHangGuardMs), englishEnvironment());
    EXPECT_TRUE(kivrel::test::ranToEnd(help));
    EXPECT_EQ(help.exitCode, 0) << help.err.constData();
    return help.out;
}

// What the completion offers for the words typed so far (the last one is
// being completed).
QStringList completions(const QStringList& words)
{
    QString script = QStringLiteral("source \"$1\"; COMP_WORDS=(kivrel");
    for (int i = 0; i < words.size(); ++i)
        script += QStringLiteral(" \"${%1}\"").arg(i + 2);
    script
        += QStringLiteral("); COMP_CWORD=%1; _kivrel; printf '%s\\n' \"${COMPREPLY[@]}\"").arg(words.size());
    const auto run = runProgram(QStringLiteral("bash"),
        QStringList { QStringLiteral("-c"), script, QStringLiteral("bash"),
            installedPath(QStringLiteral("share/bash-completion/completions/kivrel")) }
            + words);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(PackageTest, HoldsTheApplicationUnderUsrOnly)
{
    ASSERT_FALSE(packageFile().isEmpty()) << "the fixture package_build made no package";
    QStringList expected = {
        QStringLiteral("bin/kivrel"),
        QStringLiteral("lib/kivrel/libkivrel_start.so"),
        QStringLiteral("lib/kivrel/libkivrel_gui.so"),
        QStringLiteral("lib/kivrel/libkivrel_media.so"),
        QStringLiteral("lib/kivrel/libkivrel_ocr_engine.so"),
        QStringLiteral("lib/kivrel/libonnxruntime.so.1"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_det_onnx/inference.onnx"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.onnx"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.yml"),
        QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"),
        QStringLiteral("share/man/man1/kivrel.1.gz"),
        QStringLiteral("share/bash-completion/completions/kivrel"),
        QStringLiteral("share/doc/kivrel/copyright"),
        QStringLiteral("share/doc/kivrel/changelog.gz"),
    };
    for (const int size : { 16, 32, 48, 64, 128, 256, 512 })
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(installedPath(path)).isFile()) << path.toStdString();
    EXPECT_EQ(QDir(packageRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "usr" });

    // Each icon is drawn at its own size, not one picture for all.
    for (const int size : { 16, 48, 512 }) {
        const QImage icon(
            installedPath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the margin of desktop icons";
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
    // Nothing the program loads has a build path in its search path.
    QDirIterator libraries(installedPath(QStringLiteral("lib/kivrel")), QDir::Files);
    while (libraries.hasNext()) {
        const auto ldd = runProgram(QStringLiteral("ldd"), { libraries.next() });
        EXPECT_FALSE(ldd.out.contains("not found")) << ldd.out.constData();
        EXPECT_FALSE(ldd.out.contains(KIVREL_SOURCE_DIR)) << ldd.out.constData();
    }
}

TEST(PackageTest, ControlFieldsNameTheVersionAndTheLibrariesDpkgFound)
{
    const auto info = runProgram(QStringLiteral("dpkg-deb"), { QStringLiteral("-I"), packageFile() });
    ASSERT_EQ(info.exitCode, 0) << info.err.constData();
    const QString control = QString::fromUtf8(info.out);
    const auto field = [&](const QString& name) {
        const QRegularExpression line(
            QStringLiteral("^ %1: (.*)$").arg(name), QRegularExpression::MultilineOption);
        return line.match(control).captured(1).trimmed();
    };
    EXPECT_EQ(field(QStringLiteral("Package")), QStringLiteral("kivrel"));
    EXPECT_EQ(field(QStringLiteral("Version")), kivrel::appVersion());
    EXPECT_EQ(field(QStringLiteral("Architecture")), QStringLiteral("amd64"));
    EXPECT_EQ(
        packageFile().section(u'/', -1), QStringLiteral("kivrel_%1_amd64.deb").arg(kivrel::appVersion()));
    // dpkg-shlibdeps' versioned entries for the libraries the programs link.
    const QString depends = field(QStringLiteral("Depends"));
    for (const char* library : { "libc6 (>= ", "libqt6core6 (>= ", "libqt6gui6 (>= ", "libqt6widgets6 (>= ",
             "libxcb1 (>= ", "libavcodec59 (>= " })
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << library << " in " << depends.toStdString();
    EXPECT_TRUE(depends.contains(QStringLiteral("qt6-qpa-plugins")));
    const QString recommends = field(QStringLiteral("Recommends"));
    EXPECT_TRUE(recommends.contains(QStringLiteral("gnome-keyring"))) << recommends.toStdString();
    EXPECT_TRUE(recommends.contains(QStringLiteral("at-spi2-core"))) << recommends.toStdString();
    EXPECT_FALSE(field(QStringLiteral("Installed-Size")).isEmpty());
}

TEST(PackageTest, UnpackedProgramAnswersVersionAndHelp)
{
    const auto version
        = runProgram(installedPath(QStringLiteral("bin/kivrel")), { QStringLiteral("--version") });
    ASSERT_TRUE(kivrel::test::ranToEnd(version));
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());
    const QString help = QString::fromUtf8(helpText());
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage:"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("--capture"))) << help.toStdString();
}

TEST(PackageTest, DesktopEntryAndMetadataPassTheirValidators)
{
    const QString desktop
        = installedPath(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"));
    const auto entry = runProgram(QStringLiteral("desktop-file-validate"), { desktop });
    ASSERT_TRUE(kivrel::test::ranToEnd(entry));
    EXPECT_EQ(entry.exitCode, 0) << entry.out.constData();
    for (const QByteArray& line : entry.out.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.contains(": hint: ")) << "only hints: " << line.constData();

    const QString metainfo
        = installedPath(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    const auto appstream = runProgram(QStringLiteral("appstreamcli"),
        { QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), metainfo });
    ASSERT_TRUE(kivrel::test::ranToEnd(appstream));
    EXPECT_EQ(appstream.exitCode, 0) << appstream.out.constData() << appstream.err.constData();

    // The metadata and the entry speak of this version and this program.
    const QByteArray meta = readAll(metainfo);
    EXPECT_TRUE(meta.contains(QByteArray("<release version=\"" + kivrel::appVersion().toUtf8() + "\"")))
        << meta.constData();
    EXPECT_TRUE(meta.contains("<binary>kivrel</binary>"));
    EXPECT_TRUE(meta.contains(
        QByteArray("<launchable type=\"desktop-id\">" + kAppId.toUtf8() + ".desktop</launchable>")));
    const QByteArray text = readAll(desktop);
    EXPECT_TRUE(text.contains(QByteArray("\nIcon=" + kAppId.toUtf8() + "\n")));
    // Every action starts kivrel with an option its --help lists.
    const QStringList options = kivrel::test::optionsOfHelp(helpText());
    static const QRegularExpression exec(
        QStringLiteral("^Exec=kivrel(?: --([\\w-]+)| %F)$"), QRegularExpression::MultilineOption);
    int execLines = 0;
    for (auto it = exec.globalMatch(QString::fromUtf8(text)); it.hasNext(); ++execLines) {
        const QString option = it.next().captured(1);
        EXPECT_TRUE(option.isEmpty() || options.contains(option)) << option.toStdString();
    }
    EXPECT_EQ(execLines, 4) << text.constData();
    EXPECT_EQ(text.count("\nExec="), 4);
    // Translated for the catalogues' languages.
    for (const char* locale : { "de", "es", "fr", "it", "ja", "ko", "pt_BR", "ru", "zh_CN", "zh_TW" }) {
        EXPECT_TRUE(text.contains(QByteArray(QByteArray("\nGenericName[") + locale + "]="))) << locale;
        EXPECT_TRUE(text.contains(QByteArray(QByteArray("\nComment[") + locale + "]="))) << locale;
    }
}

TEST(PackageTest, LintianFindsNoErrors)
{
    const auto lintian = runProgram(QStringLiteral("lintian"),
        { QStringLiteral("--no-tag-display-limit"), QStringLiteral("--fail-on"), QStringLiteral("error"),
            packageFile() },
        std::chrono::milliseconds(4 * kivrel::test::kHangGuardMs), englishEnvironment());
    ASSERT_TRUE(kivrel::test::ranToEnd(lintian));
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out.constData() << lintian.err.constData();
    for (const QByteArray& line : lintian.out.split('\n'))
        EXPECT_FALSE(line.startsWith("E: ")) << line.constData();
    // The warnings, for the record.
    std::printf("%s", lintian.out.constData());
}

TEST(PackageTest, ManualPageRendersWithoutWarnings)
{
    QProcessEnvironment env = englishEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const auto man = runProgram(QStringLiteral("man"),
        { QStringLiteral("--warnings"), QStringLiteral("-l"),
            installedPath(QStringLiteral("share/man/man1/kivrel.1.gz")) },
        std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
    ASSERT_TRUE(kivrel::test::ranToEnd(man));
    EXPECT_EQ(man.exitCode, 0) << man.err.constData();
    EXPECT_TRUE(man.err.isEmpty()) << man.err.constData();
    const QString page = QString::fromUtf8(man.out);
    EXPECT_TRUE(page.contains(QStringLiteral("kivrel - screenshot"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Kivrel ") + kivrel::appVersion()));
    EXPECT_TRUE(page.contains(QStringLiteral("Take a screenshot right after start-up.")))
        << page.toStdString();
}

// Every option --help shows users, in the manual page and the completion;
// and nothing more in the completion.
TEST(PackageTest, EveryHelpOptionIsInTheManualPageAndTheCompletion)
{
    const QStringList options = kivrel::test::optionsOfHelp(helpText());
    ASSERT_TRUE(options.contains(QStringLiteral("capture"))) << options.join(u' ').toStdString();
    QProcessEnvironment env = englishEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
    const auto man = runProgram(QStringLiteral("man"),
        { QStringLiteral("-l"), installedPath(QStringLiteral("share/man/man1/kivrel.1.gz")) },
        std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
    const QString page = QString::fromUtf8(man.out);
    const QStringList offered = completions({ QStringLiteral("-") });
    QStringList dashed;
    for (const QString& option : options) {
        const QString text = (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option;
        dashed << text;
        const QRegularExpression inPage(QRegularExpression::escape(text) + QStringLiteral("(?![\\w-])"));
        EXPECT_TRUE(inPage.match(page).hasMatch()) << text.toStdString() << " in the manual page";
        EXPECT_TRUE(offered.contains(text)) << text.toStdString() << " completed";
    }
    QStringList sortedOffered = offered;
    sortedOffered.sort();
    dashed.sort();
    EXPECT_EQ(sortedOffered, dashed);

    // Partial words and the language values.
    EXPECT_EQ(completions({ QStringLiteral("--ca") }), QStringList { QStringLiteral("--capture") });
    const QStringList languages = completions({ QStringLiteral("--lang"), QString() });
    for (const char* code : { "system", "en", "zh", "de", "pt-BR" })
        EXPECT_TRUE(languages.contains(QLatin1String(code))) << code;
}

// A tree without what text recognition needs is refused with the reason;
// the complete one passes.
TEST(PackageTest, PackingRefusesATreeThatCannotReadText)
{
    const QStringList needed = {
        QStringLiteral("lib/kivrel/libonnxruntime.so.1"),
        QStringLiteral("lib/kivrel/libkivrel_ocr_engine.so"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_det_onnx/inference.onnx"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.onnx"),
        QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.yml"),
    };
    for (int missing = -1; missing < needed.size(); ++missing) {
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        for (int i = 0; i < needed.size(); ++i) {
            if (i == missing)
                continue;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.filePath(needed[i])).path()));
            QFile file(tree.filePath(needed[i]));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const auto check = runProgram(QStringLiteral(KIVREL_CMAKE_COMMAND),
            { QStringLiteral("-DKIVREL_PACKAGE_ROOT=") + tree.path(), QStringLiteral("-P"),
                QStringLiteral(KIVREL_SOURCE_DIR "/cmake/KivrelPackageCheck.cmake") });
        ASSERT_TRUE(kivrel::test::ranToEnd(check));
        if (missing < 0) {
            EXPECT_EQ(check.exitCode, 0) << check.err.constData();
            continue;
        }
        EXPECT_NE(check.exitCode, 0) << needed[missing].toStdString();
        EXPECT_TRUE(check.err.contains("would not read text")) << check.err.constData();
        EXPECT_TRUE(check.err.contains(needed[missing].toUtf8())) << check.err.constData();
    }
}
