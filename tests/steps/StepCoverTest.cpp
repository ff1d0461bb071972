// The guide's cover in the step editor: the cover row and mode, the panel's
// swatches, fields and logo (with logo names that are not the panel's own
// and a logo that cannot be written), and the cover page preview's page.

#include "EditorWindowOnScreen.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepCoverPreview.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImportDialog.h"
#include "steps/editor/StepPreviewWindow.h"
#include "steps/editor/StepListView.h"
#include "support/FileSizeLimit.h"
#include "AlsoAt2x.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace kivrel::test {
namespace {

using steps::StepDocStore;
using steps::StepDocument;
using ui::StepEditorWindow;

class StepCoverTest : public EditorOnScreenTest {
protected:
    QString makeGuide(const steps::GuideCover& cover = {})
    {
        const QString dir = m_root.filePath(QStringLiteral("guide"));
        EXPECT_TRUE(QDir().mkpath(dir));
        StepDocument doc;
        doc.title = QStringLiteral("入职指南");
        doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        doc.cover = cover;
        for (int i = 1; i <= 2; ++i) {
            steps::Step step;
            step.id = steps::newStepId();
            step.title = QStringLiteral("第%1步").arg(i);
            step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
            QImage image(320, 200, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            EXPECT_TRUE(StepDocStore::writeImage(dir, step.image, image));
            doc.steps.append(step);
        }
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        return dir;
    }

    static QImage logo(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        return image;
    }

    static QStringList chosenSwatches(StepEditorWindow* w)
    {
        QStringList chosen;
        for (QToolButton* swatch : w->coverPanel()->findChildren<QToolButton*>()) {
            if (swatch->objectName().startsWith(QStringLiteral("coverAccent_"))
                && swatch->property("chosen").toBool())
                chosen.append(swatch->property("hex").toString());
        }
        return chosen;
    }

    XTestInput m_input;
};

TEST_F(StepCoverTest, RowShowsTheCoverAndAStepLeavesIt)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide());
    EXPECT_FALSE(w->isCoverMode());
    QToolButton* row = w->coverRowButton();
    m_input.click(row->mapToGlobal(row->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->isCoverMode(); }));
    EXPECT_TRUE(row->isChecked());
    EXPECT_EQ(w->centerPages()->currentWidget(), w->coverPreviewWidget());
    EXPECT_TRUE(w->coverPanel()->isVisible());
    EXPECT_FALSE(w->textPanelWidget()->isVisible());
    EXPECT_EQ(w->currentStepIndex(), -1);
    EXPECT_EQ(w->coverPreviewWidget()->title(), QStringLiteral("入职指南"));
    EXPECT_EQ(w->coverPreviewWidget()->dateText(), QStringLiteral("2026-03-04"));

    m_input.click(row->mapToGlobal(row->rect().center()));
    pumpEvents(100);
    EXPECT_TRUE(row->isChecked()) << "a second click leaves the cover shown";
    EXPECT_TRUE(w->isCoverMode());

    // The title typed in the top bar reaches the preview at once.
    QLineEdit* title = w->docTitleField();
    m_input.click(title->mapToGlobal(title->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return title->hasFocus(); }));
    m_input.tapKey(QStringLiteral("End"));
    m_input.tapKey(QStringLiteral("x"));
    ASSERT_TRUE(waitUntil([&] { return w->coverPreviewWidget()->title() == QStringLiteral("入职指南x"); }));

    w->selectStep(1);
    EXPECT_FALSE(w->isCoverMode());
    EXPECT_FALSE(row->isChecked());
    EXPECT_TRUE(w->textPanelWidget()->isVisible());
    EXPECT_EQ(w->currentStepIndex(), 1);
}

TEST_F(StepCoverTest, SwatchesHighlightTheAccentAndFieldsWriteTheCover)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide());
    w->selectCover();
    struct Case {
        QString accent;
        QStringList chosen;
    };
    for (const Case& c : QList<Case> { { QString(), { QStringLiteral("#007DFF") } },
             { QStringLiteral("#2ea04f"), { QStringLiteral("#2EA04F") } },
             { QStringLiteral("#123456"), {} } }) {
        steps::GuideCover cover = w->document().cover;
        cover.accent = c.accent;
        w->setCover(cover, QImage(), false);
        w->syncCoverPanel();
        EXPECT_EQ(chosenSwatches(w), c.chosen) << c.accent.toStdString();
    }
    auto* swatch = w->coverPanel()->findChild<QToolButton*>(QStringLiteral("coverAccent_8A51FF"));
    ASSERT_NE(swatch, nullptr);
    m_input.click(swatch->mapToGlobal(swatch->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->document().cover.accent == QStringLiteral("#8A51FF"); }));
    EXPECT_EQ(chosenSwatches(w), QStringList { QStringLiteral("#8A51FF") });
    EXPECT_TRUE(w->isSavePending());

    auto* subtitle = w->coverPanel()->findChild<QLineEdit*>(QStringLiteral("coverSubtitle"));
    m_input.click(subtitle->mapToGlobal(subtitle->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return subtitle->hasFocus(); }));
    for (const char* key : { "a", "b" })
        m_input.tapKey(QString::fromLatin1(key));
    ASSERT_TRUE(waitUntil([&] { return w->document().cover.subtitle == QStringLiteral("ab"); }));
    EXPECT_EQ(w->coverPreviewWidget()->cover().subtitle, QStringLiteral("ab"));
    EXPECT_EQ(subtitle->cursorPosition(), 2);

    auto* enabled = w->coverPanel()->findChild<ui::ToggleSwitch*>(QStringLiteral("coverEnabledSwitch"));
    m_input.click(enabled->mapToGlobal(enabled->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->document().cover.enabled; }));
    ASSERT_TRUE(w->flushSave());
    StepDocument saved;
    ASSERT_TRUE(StepDocStore::load(w->documentDir(), &saved));
    EXPECT_EQ(saved.cover.subtitle, QStringLiteral("ab"));
    EXPECT_EQ(saved.cover.accent, QStringLiteral("#8A51FF"));
    EXPECT_TRUE(saved.cover.enabled);
}

TEST_F(StepCoverTest, LogoChosenTwiceIsOneFileAndRemoveDeletesIt)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide());
    w->selectCover();
    const QString file = w->documentDir() + QStringLiteral("/cover-logo.png");
    w->setCover(w->document().cover, logo(80, 20), true);
    w->setCover(w->document().cover, logo(30, 60), true);
    EXPECT_EQ(w->document().cover.logo, QStringLiteral("cover-logo.png"));
    EXPECT_EQ(QImage(file).size(), QSize(30, 60));
    EXPECT_EQ(
        QDir(w->documentDir()).entryList({ QStringLiteral("*logo*") }, QDir::Files | QDir::Hidden).size(), 1);
    w->syncCoverPanel();
    auto* label = w->coverPanel()->findChild<QLabel*>(QStringLiteral("coverLogoPreview"));
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(w->coverPreviewWidget()->logo().size(), QSize(30, 60));

    auto* remove = w->coverPanel()->findChild<ui::ActionButton*>(QStringLiteral("coverClearLogo"));
    m_input.click(remove->mapToGlobal(remove->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return w->document().cover.logo.isEmpty(); }));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(label->text(), QStringLiteral("无徽标"));
    EXPECT_TRUE(w->coverPreviewWidget()->logo().isNull());
}

// doc.json may name any file as the logo: removing it deletes only the
// panel's own file, and never through a link.
TEST_F(StepCoverTest, RemovingALogoNamedElsewhereDeletesNothing)
{
    const QString outside = m_root.filePath(QStringLiteral("company.png"));
    ASSERT_TRUE(logo(10, 10).save(outside));
    for (const QString& name : { QStringLiteral("doc.json"), QStringLiteral("step-001.png"),
             QStringLiteral("../company.png"), QStringLiteral("cover-logo.png") }) {
        SCOPED_TRACE(name.toStdString());
        steps::GuideCover cover;
        cover.enabled = true;
        cover.logo = name;
        const QString dir = makeGuide(cover);
        if (name == QStringLiteral("cover-logo.png")) {
            ASSERT_TRUE(QFile::link(outside, dir + QStringLiteral("/cover-logo.png")));
        }
        const QStringList before
            = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        StepEditorWindow* w = shown(dir);
        w->setCover(w->document().cover, QImage(), true);
        EXPECT_TRUE(w->document().cover.logo.isEmpty());
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        EXPECT_TRUE(QFileInfo::exists(outside));
        m_window.reset();
        QDir(dir).removeRecursively();
    }
}

TEST_F(StepCoverTest, ALogoThatCannotBeWrittenKeepsTheOldOne)
{
    StepEditorWindow* w = shown(makeGuide());
    w->setCover(w->document().cover, logo(40, 40), true);
    const QByteArray before = [&] {
        QFile f(w->documentDir() + QStringLiteral("/cover-logo.png"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    {
        FileSizeLimit full(64);
        QImage noisy(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y) {
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb((x * 37) % 256, (y * 91) % 256, (x * y) % 256));
        }
        w->setCover(w->document().cover, noisy, true);
    }
    EXPECT_EQ(w->document().cover.logo, QStringLiteral("cover-logo.png"));
    QFile f(w->documentDir() + QStringLiteral("/cover-logo.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(w->statusText().startsWith(QStringLiteral("徽标没有保存：")))
        << w->statusText().toStdString();
}

TEST(StepCoverPreviewTest, PageKeepsItsProportionsAndSmallSizesShowNone)
{
    ui::StepCoverPreview preview(ui::Theme::light());
    struct Case {
        QSize size;
        double width; // 0: no page
    };
    const QList<Case> cases = {
        { QSize(227, 600), 0 },
        { QSize(400, 199), 0 },
        { QSize(228, 400), 140 },
        { QSize(227 + 1, 257), 0 }, // (257 - 60) / 1.4142 is below 140
        { QSize(400, 900), 312 },
        { QSize(1600, 800), (800 - 60) / 1.4142 },
        { QSize(2000, 2000), 640 },
    };
    for (const Case& c : cases) {
        preview.resize(c.size);
        const QRectF page = preview.pageRect();
        SCOPED_TRACE(c.size.width() * 10000 + c.size.height());
        if (c.width == 0) {
            EXPECT_TRUE(page.isEmpty());
            continue;
        }
        EXPECT_NEAR(page.width(), c.width, 0.01);
        EXPECT_NEAR(page.height() / page.width(), 1.4142, 1e-9);
        EXPECT_NEAR(page.center().x(), c.size.width() / 2.0, 0.01);
        EXPECT_NEAR(page.center().y(), c.size.height() / 2.0, 0.01);
    }

    // A disabled cover fades what is on the page, not the page, and adds
    // the notice near its top.
    preview.resize(600, 800);
    steps::GuideCover cover;
    cover.enabled = true;
    cover.accent = QStringLiteral("#000000");
    preview.setCover(QString(), cover, QImage(), QString());
    const QImage on = preview.grab().toImage();
    cover.enabled = false;
    preview.setCover(QString(), cover, QImage(), QString());
    const QImage off = preview.grab().toImage();
    const QRectF page = preview.pageRect();
    const auto darkest = [&](const QImage& image, double top, double bottom) {
        int least = 255;
        const double ratio = image.devicePixelRatio();
        for (int y = int((page.top() + top) * ratio); y < int((page.top() + bottom) * ratio); ++y) {
            for (int x = int(page.left() * ratio) + 4; x < int(page.right() * ratio) - 4; ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        }
        return least;
    };
    const double k = page.width() / 620;
    EXPECT_LT(darkest(on, 60 * k, page.height() - 10), 10) << "the black bar";
    EXPECT_GT(darkest(off, 60 * k, page.height() - 10), 100) << "the bar faded";
    EXPECT_EQ(darkest(on, 27 * k, 51 * k), 255) << "no notice";
    EXPECT_LT(darkest(off, 27 * k, 51 * k), 250) << "the notice";
    EXPECT_EQ(qGray(off.pixel(int((page.left() + 3) * off.devicePixelRatio()),
                  int(page.center().y() * off.devicePixelRatio()))),
        255)
        << "the page stays white";
}

// The cover's text fields as painted in each theme: a dark field with light
// text in the dark theme, a light one with dark text in the light theme.
TEST_F(StepCoverTest, FieldsArePaintedInTheTheme)
{
    steps::GuideCover cover;
    cover.enabled = true;
    cover.subtitle = QStringLiteral("新同事第一天要做的事");
    cover.author = QStringLiteral("人事部");
    const QString dir = makeGuide(cover);
    for (const char* mode : { "light", "dark" }) {
        SCOPED_TRACE(mode);
        SettingsConfig config;
        config.theme = QString::fromLatin1(mode);
        m_window = std::make_unique<StepEditorWindow>(config);
        StepEditorWindow* w = m_window.get();
        w->openAfterExport = false;
        ASSERT_TRUE(w->openDocument(dir, nullptr));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->selectCover();
        ASSERT_TRUE(waitUntil([&] { return w->isCoverMode(); }));
        for (const char* name : { "coverSubtitle", "coverAuthor" }) {
            SCOPED_TRACE(name);
            auto* field = w->coverPanel()->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(waitUntil([&] { return field->isVisible() && !field->text().isEmpty(); }));
            const QImage shot = w->grab(QRect(field->mapTo(w, QPoint(0, 0)), field->size())).toImage();
            // The fill past the text's end, inside the border; the text's
            // pixels are those furthest from it.
            const QColor fill = shot.pixelColor(shot.width() - 8, shot.height() / 2);
            int lightest = 0;
            int darkest = 255;
            for (int y = 4; y < shot.height() - 4; ++y) {
                for (int x = 4; x < shot.width() / 2; ++x) {
                    const int lightness = shot.pixelColor(x, y).lightness();
                    lightest = std::max(lightest, lightness);
                    darkest = std::min(darkest, lightness);
                }
            }
            if (std::string_view(mode) == "dark") {
                EXPECT_LT(fill.lightness(), 90) << fill.name().toStdString();
                EXPECT_GT(lightest, 170);
            } else {
                EXPECT_GT(fill.lightness(), 200) << fill.name().toStdString();
                EXPECT_LT(darkest, 90);
            }
        }
        m_window.reset();
    }
}

// A guide of ten steps with its cover in both themes at 1x and (in a child
// process) 2x: the cover mode with the cover on and off, the export preview
// with the pictures in sight painted, and the import dialog.
TEST_F(StepCoverTest, Screenshots)
{
    const QString scale = runAlsoAt2x();
    const auto makeShotGuide = [&](const QString& name, const QString& title, int count) {
        const QString dir = m_root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dir));
        StepDocument doc;
        doc.title = title;
        doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        doc.cover.enabled = true;
        doc.cover.subtitle = QStringLiteral("新同事第一天要做的事");
        doc.cover.author = QStringLiteral("人事部");
        doc.cover.accent = QStringLiteral("#007dff");
        for (int i = 1; i <= count; ++i) {
            steps::Step step;
            step.id = steps::newStepId();
            step.title = QStringLiteral("第%1步：打开「设置」并检查选项").arg(i);
            step.desc = QStringLiteral("点击窗口左侧的第 %1 个标签。").arg(i);
            step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
            QImage image(960, 600, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 36) % 360, 40, 240));
            QPainter painter(&image);
            painter.fillRect(QRect(0, 0, 960, 48), QColor(60, 60, 70));
            painter.setPen(QPen(QColor(255, 80, 60), 6));
            painter.drawRoundedRect(QRect(120 + i * 40, 160, 300, 120), 12, 12);
            painter.end();
            EXPECT_TRUE(StepDocStore::writeImage(dir, step.image, image));
            doc.steps.append(step);
        }
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        return dir;
    };
    const QString dir = makeShotGuide(QStringLiteral("20260304-093000"), QStringLiteral("入职指南"), 10);
    makeShotGuide(QStringLiteral("20260301-080000"), QStringLiteral("报销流程"), 6);
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/step-editor");
    QDir().mkpath(shots);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* mode : { "light", "dark" }) {
        SCOPED_TRACE(mode);
        const auto save = [&](QWidget* widget, const QString& name) {
            const QImage shot = widget->grab().toImage();
            EXPECT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(
                QStringLiteral("%1/%2-%3-%4.png").arg(shots, name, QString::fromLatin1(mode), scale)));
        };
        SettingsConfig config;
        config.theme = QString::fromLatin1(mode);
        m_window = std::make_unique<StepEditorWindow>(config);
        StepEditorWindow* w = m_window.get();
        w->openAfterExport = false;
        w->move(screen.topLeft() + QPoint(20, 20));
        w->resize(std::min(1200, screen.width() - 40), std::min(760, screen.height() - 40));
        ASSERT_TRUE(w->openDocument(dir, nullptr));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        w->selectCover();
        ASSERT_TRUE(waitUntil([&] { return w->isCoverMode(); }));
        pumpEvents(150);
        save(w, QStringLiteral("cover-on"));
        auto* enabled = w->coverPanel()->findChild<ui::ToggleSwitch*>(QStringLiteral("coverEnabledSwitch"));
        ASSERT_NE(enabled, nullptr);
        // Clicked as a button: the pointer's place would need the scaled
        // screen's native pixels, and what is pictured is the result.
        enabled->click();
        ASSERT_TRUE(waitUntil([&] { return !w->document().cover.enabled; }));
        pumpEvents(250);
        save(w, QStringLiteral("cover-off"));
        enabled->click();
        ASSERT_TRUE(waitUntil([&] { return w->document().cover.enabled; }));

        ui::StepPreviewWindow* preview = w->openPreview();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        ASSERT_TRUE(waitUntil([&] { return preview->picturesInSightShown(); }));
        pumpEvents(150);
        save(preview, QStringLiteral("preview"));
        preview->close();

        w->promptImport();
        ASSERT_TRUE(waitUntil([&] { return w->importDialog() && w->importDialog()->isVisible(); }));
        ui::StepImportDialog* dialog = w->importDialog();
        ASSERT_TRUE(waitUntil([&] { return !dialog->isLoadingGuides() && !dialog->isLoadingIcons(); }));
        EXPECT_EQ(dialog->stepBox()->count(), 6);
        pumpEvents(150);
        save(w, QStringLiteral("import-dialog"));
        ui::dialogs::closeFloating();
        m_window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace kivrel::test
