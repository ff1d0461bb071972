// Export from the step editor on the test desktop: the menu and the save
// panel driven with real input, every format read back by a program that
// reads it, and the job on its worker cancelled from its card, by closing
// the window or opening another guide, and failing on a full disk.

#include "CommonMark.h"
#include "EditorWindowOnScreen.h"
#include "ExportTools.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepListView.h"
#include "support/FileSizeLimit.h"
#include "AlsoAt2x.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "steps/editor/StepPreviewWindow.h"
#include "steps/RichText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMutex>
#include <QPainter>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace kivrel::test {
namespace {

using steps::Step;
using steps::StepDocStore;
using steps::StepDocument;
using steps::exporttools::readAll;
using steps::exporttools::run;
using ui::StepEditorWindow;

// A pool of one thread held until open(), so that an export job started
// meanwhile waits in its queue however fast the machine is. (The global
// pool cannot be held: painting uses it.)
class HeldPool {
public:
    HeldPool()
    {
        pool.setMaxThreadCount(1);
        pool.start([this] { m_gate.acquire(); });
    }
    ~HeldPool()
    {
        open();
        pool.waitForDone();
    }
    void open()
    {
        if (!m_opened)
            m_gate.release();
        m_opened = true;
    }

    QThreadPool pool;

private:
    bool m_opened = false;
    QSemaphore m_gate;
};

class StepEditorExportTest : public EditorOnScreenTest {
protected:
    void TearDown() override
    {
        ui::dialogs::setFileResponder({});
        ui::dialogs::closeFloating();
        QThreadPool::globalInstance()->waitForDone(kHangGuardMs);
        EditorOnScreenTest::TearDown();
    }

    // Three 640 x 400 screenshots and a text step, the cover switched on.
    QString makeGuide(const QString& name, bool hidden = false)
    {
        const QString dir = m_root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dir));
        StepDocument doc;
        doc.title = QStringLiteral("安装/配置:指南");
        doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        doc.cover.enabled = true;
        doc.cover.subtitle = QStringLiteral("封面副标题");
        for (int i = 1; i <= 3; ++i) {
            Step step;
            step.id = steps::newStepId();
            step.image = QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0'));
            step.title = QStringLiteral("第%1步的标题").arg(i);
            step.hidden = hidden;
            doc.steps.append(step);
            QImage image(640, 400, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(60 * i, 160, 200));
            EXPECT_TRUE(StepDocStore::writeImage(dir, step.image, image));
        }
        Step note;
        note.id = steps::newStepId();
        note.title = QStringLiteral("记得检查结果");
        note.hidden = hidden;
        doc.steps.append(note);
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        return dir;
    }

    // Answers the save panel with `answer`, keeping what it was asked.
    void answerSavePanel(const QString& answer)
    {
        ui::dialogs::setFileResponder([this, answer](const platform::FileDialogRequest& request) {
            m_requests.append(request);
            return std::optional<QList<QString>>(QList<QString> { answer });
        });
    }

    // The export button, then the menu row of `format`, as a user clicks them.
    void chooseFromMenu(StepEditorWindow* w, StepEditorWindow::ExportFormat format)
    {
        auto* button = w->findChild<ui::ActionButton*>(QStringLiteral("exportSteps"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }));
        ui::MenuPanel* menu = w->exportMenu();
        ASSERT_NE(menu, nullptr);
        m_input.click(button->mapToGlobal(button->rect().center()));
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        int row = -1;
        for (int i = 0; i < menu->items().size(); ++i) {
            if (menu->items().at(i).id == QStringLiteral("export%1").arg(int(format)))
                row = i;
        }
        ASSERT_GE(row, 0);
        m_input.click(menu->mapToGlobal(menu->rowRect(row).center()));
        ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    }

    QList<platform::FileDialogRequest> m_requests;
    XTestInput m_input;
};

TEST_F(StepEditorExportTest, MenuOffersTheFormatsInItsOrder)
{
    StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide")));
    QStringList texts;
    QStringList ids;
    for (const ui::MenuPanel::Item& item : w->exportMenu()->items()) {
        texts.append(item.text);
        ids.append(item.id);
    }
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("预览…"), QStringLiteral("PDF 文档…"), QStringLiteral("Word 文档…"),
            QStringLiteral("PowerPoint 演示文稿…"), QStringLiteral("HTML 文档…"), QStringLiteral("Markdown…"),
            QStringLiteral("SCORM 1.2 课件包…"), QStringLiteral("JSON…") }));
    EXPECT_EQ(ids,
        (QStringList { QStringLiteral("preview"), QStringLiteral("export1"), QStringLiteral("export3"),
            QStringLiteral("export4"), QStringLiteral("export0"), QStringLiteral("export2"),
            QStringLiteral("export5"), QStringLiteral("export6") }));
}

// Each format through the menu and the save panel, read back.
TEST_F(StepEditorExportTest, EachFormatThroughTheMenuIsReadBack)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide")));
    const QString profile = m_root.filePath(QStringLiteral("browser-profile"));
    using Check = std::function<void(const QString& path)>;
    const auto unzipChecks = [](const QString& path) {
        const auto tested = run(QStringLiteral("unzip"), { QStringLiteral("-t"), path });
        ASSERT_TRUE(tested) << "unzip is not installed";
        EXPECT_EQ(tested->exitCode, 0) << tested->out.toStdString();
        EXPECT_TRUE(tested->out.contains("No errors detected"));
    };
    struct Case {
        StepEditorWindow::ExportFormat format;
        QString panelTitle;
        QString filter;
        Check check;
    };
    const QList<Case> cases = {
        { StepEditorWindow::Pdf, QStringLiteral("导出 PDF"), QStringLiteral("PDF 文档 (*.pdf)"),
            [](const QString& path) {
                const auto text = run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
                ASSERT_TRUE(text) << "pdftotext is not installed";
                // The PDF's fonts may map some ideographs to their radicals
                // ("⾯"), and the text comes without the spaces between CJK
                // and digits.
                const QString shown = QString::fromUtf8(text->out)
                                          .normalized(QString::NormalizationForm_KC)
                                          .remove(QLatin1Char(' '));
                EXPECT_TRUE(shown.contains(QStringLiteral("安装/配置:指南"))) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QStringLiteral("封面副标题")))
                    << "the cover page: " << shown.toStdString();
                EXPECT_TRUE(shown.contains(QStringLiteral("共4步")));
                EXPECT_TRUE(shown.contains(QStringLiteral("第3步的标题")));
            } },
        { StepEditorWindow::Docx, QStringLiteral("导出 Word"), QStringLiteral("Word 文档 (*.docx)"),
            unzipChecks },
        { StepEditorWindow::Pptx, QStringLiteral("导出 PowerPoint"),
            QStringLiteral("PowerPoint 演示文稿 (*.pptx)"), unzipChecks },
        { StepEditorWindow::Html, QStringLiteral("导出 HTML"), QStringLiteral("HTML 文档 (*.html)"),
            [&profile](const QString& path) {
                const auto dom = run(QStringLiteral("chromium"),
                    { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                        QStringLiteral("--disable-gpu"), QStringLiteral("--user-data-dir=") + profile,
                        QStringLiteral("--dump-dom"), QUrl::fromLocalFile(path).toString() });
                ASSERT_TRUE(dom) << "chromium is not installed";
                const QString tree = QString::fromUtf8(dom->out);
                EXPECT_EQ(tree.count(QStringLiteral("<img")), 3) << tree.left(400).toStdString();
                EXPECT_TRUE(tree.contains(QStringLiteral("第2步的标题")));
                EXPECT_TRUE(tree.contains(QStringLiteral("封面副标题")));
            } },
        { StepEditorWindow::Markdown, QStringLiteral("导出 Markdown"), QStringLiteral("Markdown 文档 (*.md)"),
            [](const QString& path) {
                const auto html = run(QStringLiteral("cmark"), { path });
                ASSERT_TRUE(html) << "cmark is not installed";
                const QString page = QString::fromUtf8(html->out);
                EXPECT_TRUE(page.contains(QStringLiteral("<h1>安装/配置:指南</h1>"))) << page.toStdString();
                EXPECT_EQ(page.count(QStringLiteral("<img ")), 3);
                const QString images = QFileInfo(path).absolutePath() + QLatin1Char('/')
                    + QFileInfo(path).completeBaseName() + QStringLiteral("_images");
                EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 3);
            } },
        { StepEditorWindow::Scorm, QStringLiteral("导出 SCORM 课件包"),
            QStringLiteral("SCORM 1.2 课件包 (*.zip)"), unzipChecks },
        { StepEditorWindow::Json, QStringLiteral("导出 JSON"), QStringLiteral("JSON 文件 (*.json)"),
            [](const QString& path) {
                const auto ok = run(QStringLiteral("jq"),
                    { QStringLiteral("-e"),
                        QStringLiteral(
                            ".stepCount == 4 and (.items | length) == 4 and .subtitle == \"封面副标题\" "
                            "and .items[2].label == \"3\" and .date == \"2026-03-04\""),
                        path });
                ASSERT_TRUE(ok) << "jq is not installed";
                EXPECT_EQ(ok->exitCode, 0) << ok->out.toStdString() << ok->err.toStdString();
            } },
    };
    QSignalSpy exported(w, &StepEditorWindow::exported);
    for (const Case& c : cases) {
        const QString suffix = steps::exportSuffix(steps::GuideFormat(c.format));
        SCOPED_TRACE(suffix.toStdString());
        // The panel's answer has no suffix: the format's is added.
        const QString chosen = m_root.filePath(QStringLiteral("out/导出-%1").arg(int(c.format)));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(chosen).absolutePath()));
        const QString path = chosen + QLatin1Char('.') + suffix;
        answerSavePanel(chosen);
        m_requests.clear();
        exported.clear();
        chooseFromMenu(w, c.format);
        ASSERT_TRUE(waitUntil([&] { return exported.count() == 1; })) << "exported once";
        EXPECT_FALSE(w->isExporting());
        EXPECT_EQ(exported.at(0).at(0).toString(), path);
        EXPECT_EQ(w->statusText(), QStringLiteral("已导出：") + QFileInfo(path).fileName());
        ASSERT_EQ(m_requests.size(), 1);
        EXPECT_EQ(m_requests.at(0).title, c.panelTitle);
        EXPECT_EQ(m_requests.at(0).filter, c.filter);
        EXPECT_EQ(
            QFileInfo(m_requests.at(0).directory).fileName(), QStringLiteral("安装-配置-指南.") + suffix);
        EXPECT_EQ(ui::dialogs::activeCard(w), nullptr) << "no failure shown";
        EXPECT_TRUE(waitUntil([&] { return w->exportCard() == nullptr; })) << "the card goes with the export";
        c.check(path);
    }
}

TEST_F(StepEditorExportTest, AllStepsHiddenSaysSoAndWritesNothing)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide(QStringLiteral("hidden"), true));
    const QString chosen = m_root.filePath(QStringLiteral("hidden.pdf"));
    answerSavePanel(chosen);
    chooseFromMenu(w, StepEditorWindow::Pdf);
    ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(w) != nullptr; }));
    EXPECT_EQ(ui::dialogs::activeCard(w)->titleText(), QStringLiteral("导出失败"));
    EXPECT_EQ(ui::dialogs::activeCard(w)->messageText(), QStringLiteral("没有可导出的步骤（全部被隐藏了）"));
    EXPECT_FALSE(w->isExporting());
    EXPECT_EQ(w->exportCard(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

// The job waits behind a held pool; what happens meanwhile decides how it
// ends once the pool lets it run.
TEST_F(StepEditorExportTest, CancelCloseOrAnotherGuideLeaveTheTargetAsItWas)
{
    ASSERT_TRUE(m_input.isValid());
    const QString other = makeGuide(QStringLiteral("other"));
    const QByteArray old("what was there before\n");
    enum class How { CardCancel, Close, OpenAnother, Destroy };
    for (const How how : { How::CardCancel, How::Close, How::OpenAnother, How::Destroy }) {
        SCOPED_TRACE(int(how));
        StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide-%1").arg(int(how))));
        const QPointer<StepEditorWindow> guard(w);
        QSignalSpy exported(w, &StepEditorWindow::exported);
        const QString path = m_root.filePath(QStringLiteral("target-%1.html").arg(int(how)));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        answerSavePanel(path);
        HeldPool held;
        w->exportPool = &held.pool;
        chooseFromMenu(w, StepEditorWindow::Html);
        ASSERT_TRUE(waitUntil([&] { return w->exportCard() && w->exportCard()->isVisible(); }));
        ui::BusyCard* card = w->exportCard();
        EXPECT_TRUE(card->isCancellable());
        EXPECT_EQ(card->text(), QStringLiteral("正在导出…"));
        EXPECT_TRUE(w->isExporting());
        switch (how) {
        case How::CardCancel: {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
            QSignalSpy cancel(card, &ui::BusyCard::cancelRequested);
            m_input.click(card->mapToGlobal(card->cancelRect().center()));
            ASSERT_TRUE(waitUntil([&] { return cancel.count() == 1; }));
            break;
        }
        case How::Close:
            w->close();
            break;
        case How::OpenAnother:
            ASSERT_TRUE(w->openDocument(other, nullptr));
            break;
        case How::Destroy:
            m_window.reset();
            break;
        }
        held.open();
        if (how == How::Destroy) {
            held.pool.waitForDone(kHangGuardMs);
            pumpEvents(50);
        } else {
            ASSERT_TRUE(waitUntil([&] { return !w->isExporting(); }));
            EXPECT_EQ(exported.count(), 0);
            EXPECT_EQ(ui::dialogs::activeCard(w), nullptr) << "a cancelled export shows nothing";
            EXPECT_TRUE(waitUntil([&] { return w->exportCard() == nullptr; }));
            EXPECT_TRUE(w->statusText().isEmpty());
        }
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(QDir(m_root.path())
                      .entryList({ QStringLiteral("*.tmp*"), QStringLiteral(".*target*") },
                          QDir::Files | QDir::Hidden),
            QStringList());
        if (how == How::OpenAnother) {
            EXPECT_EQ(w->documentDir(), other);
        }
        m_window.reset();
    }
}

// A step deleted with the Delete key while the export waits for its worker:
// the export writes the guide as it was when it began, every picture with
// it, and the editor keeps the deletion.
TEST_F(StepEditorExportTest, AStepDeletedMidExportLeavesTheExportWhole)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide")));
    QSignalSpy exported(w, &StepEditorWindow::exported);
    const QString path = m_root.filePath(QStringLiteral("whole.md"));
    answerSavePanel(path);
    HeldPool held;
    w->exportPool = &held.pool;
    chooseFromMenu(w, StepEditorWindow::Markdown);
    ASSERT_TRUE(waitUntil([&] { return w->isExporting(); }));

    const QString deletedTitle = w->document().steps.at(1).title;
    w->selectStep(1);
    w->stepList()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return w->stepList()->hasFocus(); }));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Delete")));
    ASSERT_TRUE(waitUntil([&] { return w->document().steps.size() == 3; }));
    EXPECT_TRUE(w->isExporting());

    held.open();
    ASSERT_TRUE(waitUntil([&] { return exported.count() == 1; }));
    EXPECT_FALSE(w->isExporting());
    // Read by CommonMark's library, in this process: the test starts no
    // program, so it also runs under scripts/test-tsan.
    const QString page = steps::commonMarkHtml(QString::fromUtf8(readAll(path)));
    EXPECT_TRUE(page.contains(deletedTitle)) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("<img ")), 3);
    const QDir images(QFileInfo(path).absolutePath() + QStringLiteral("/whole_images"));
    const QStringList names = images.entryList(QDir::Files);
    EXPECT_EQ(names.size(), 3);
    for (const QString& name : names)
        EXPECT_FALSE(QImage(images.filePath(name)).isNull()) << name.toStdString();
    EXPECT_EQ(w->document().steps.size(), 3);
    for (const Step& step : w->document().steps)
        EXPECT_NE(step.title, deletedTitle);
}

// A full disk under the HTML export: the file that was there stays byte
// for byte and the reason is shown.
TEST_F(StepEditorExportTest, HtmlOntoAFullDiskKeepsTheOldFile)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide")));
    const QString path = m_root.filePath(QStringLiteral("kept.html"));
    QByteArray old;
    for (int i = 0; i < 200; ++i)
        old += "<p>an older export of this guide</p>\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    answerSavePanel(path);
    QSignalSpy exported(w, &StepEditorWindow::exported);
    {
        FileSizeLimit full(old.size() + 100);
        chooseFromMenu(w, StepEditorWindow::Html);
        ASSERT_TRUE(waitUntil([&] { return w->isExporting() || ui::dialogs::activeCard(w); }));
        ASSERT_TRUE(waitUntil([&] { return !w->isExporting(); }));
    }
    ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(w) != nullptr; }));
    EXPECT_EQ(ui::dialogs::activeCard(w)->titleText(), QStringLiteral("导出失败"));
    EXPECT_FALSE(ui::dialogs::activeCard(w)->messageText().isEmpty());
    EXPECT_EQ(exported.count(), 0);
    EXPECT_EQ(readAll(path), old);
}

// Pictures for a preview, each of its own colour, from a loader that holds
// every call until open(); what it shares with its calls outlives the test's
// scope, as calls may end after the window is gone.
class HeldPictures {
public:
    static QColor colourOf(int index) { return QColor::fromHsv((index * 37) % 360, 200, 220); }
    static QSize sizeOf(int index) { return QSize(800, 300 + (index % 3) * 150); }

    ui::PreviewPictures pictures(int count) const
    {
        ui::PreviewPictures pictures;
        for (int i = 0; i < count; ++i)
            pictures.sizes.append(sizeOf(i));
        pictures.load = [state = m_state](int index) {
            {
                const QMutexLocker lock(&state->mutex);
                state->asked.append(index);
            }
            ++state->calls;
            state->gate.acquire();
            state->gate.release();
            QImage image(sizeOf(index), QImage::Format_RGB32);
            image.fill(colourOf(index));
            return image;
        };
        return pictures;
    }
    void open() { m_state->gate.release(); }
    int calls() const { return m_state->calls; }
    // The pictures asked for, in the order the workers asked.
    QList<int> asked() const
    {
        const QMutexLocker lock(&m_state->mutex);
        return m_state->asked;
    }

private:
    struct State {
        QSemaphore gate;
        std::atomic<int> calls { 0 };
        QMutex mutex;
        QList<int> asked;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QList<steps::ExportItem> numberedItems(int count)
{
    QList<steps::ExportItem> items;
    for (int i = 0; i < count; ++i) {
        steps::ExportItem item;
        item.number = i + 1;
        item.title = QStringLiteral("第%1步").arg(i + 1);
        items.append(item);
    }
    return items;
}

// The colour painted at the middle of `box` of the preview's canvas.
QColor paintedAt(ui::StepPreviewWindow* preview, const QRectF& box)
{
    const QPoint middle = box.center().toPoint();
    return preview->canvas()->grab(QRect(middle, QSize(1, 1))).toImage().pixelColor(0, 0);
}

void scrollTo(ui::StepPreviewWindow* preview, const QRectF& box)
{
    const int half = preview->scrollArea()->viewport()->height() / 2;
    preview->scrollArea()->ensureVisible(int(box.center().x()), int(box.center().y()), 0, half);
}

// At 1x and (in a child process) at 2x, where the pictures are made in
// device pixels.
TEST_F(StepEditorExportTest, PreviewShowsBeforeItsPicturesAndEachArrivesNearestFirst)
{
    runAlsoAt2x();
    constexpr int kItems = 100;
    HeldPictures held;
    auto* preview = new ui::StepPreviewWindow(ui::Theme::light(), QStringLiteral("一百步"), {},
        numberedItems(kItems), steps::ExportOptions {}, held.pictures(kItems));
    const QPointer<ui::StepPreviewWindow> guard(preview);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));

    // Shown and laid out while no picture is made: each picture's place
    // has the shape its size gives, painted as a placeholder.
    ASSERT_TRUE(waitUntil([&] { return held.calls() > 0; }));
    const QList<QRectF> boxes = preview->pictureBoxes();
    ASSERT_EQ(boxes.size(), kItems);
    for (int i = 0; i < kItems; ++i) {
        const QSize size = HeldPictures::sizeOf(i);
        EXPECT_NEAR(boxes.at(i).height(), boxes.at(i).width() * size.height() / size.width(), 1.0) << i;
    }
    for (int i = 1; i < kItems; ++i)
        EXPECT_LT(boxes.at(i - 1).bottom(), boxes.at(i).top()) << i;
    const QList<QImage> none = preview->pageImages();
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const QImage& image) { return image.isNull(); }));
    // The page's outline runs down its whole side, beside the title as
    // beside the steps (at 2x the title's part once covered half of it).
    const int pageLeft
        = (preview->canvas()->width() - ui::StepPreviewWindow::pageWidthFor(preview->canvas()->width())) / 2;
    bool outlined = false;
    for (const int x : { pageLeft - 1, pageLeft }) {
        const QColor atTitle = paintedAt(preview, QRectF(x, 24 + 60, 1, 1));
        EXPECT_EQ(atTitle.rgb(), paintedAt(preview, QRectF(x, boxes.at(0).center().y(), 1, 1)).rgb()) << x;
        outlined = outlined || atTitle.rgb() != QColor(Qt::white).rgb();
    }
    EXPECT_TRUE(outlined);
    const QColor placeholder = paintedAt(preview, boxes.at(0));
    EXPECT_NE(placeholder, QColor(Qt::white));
    EXPECT_NE(placeholder, HeldPictures::colourOf(0));

    // The first asked for are those in sight and just below, none from
    // further down the page.
    ASSERT_TRUE(waitUntil([&] { return held.calls() == preview->picturesInFlight(); }));
    const QRect view(QPoint(0, 0), preview->scrollArea()->viewport()->size());
    const QList<int> first = held.asked();
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](int i) { return boxes.at(i).intersects(view); }));
    for (const int i : first)
        EXPECT_LT(boxes.at(i).top(), view.bottom() + view.height()) << i;

    QSignalSpy shown(preview, &ui::StepPreviewWindow::pictureShown);
    held.open();
    ASSERT_TRUE(waitUntil([&] { return shown.count() > 0; }));

    // Scrolled through, every picture arrives and is painted where it
    // belongs.
    const auto arrived = [&](int index) {
        return std::any_of(shown.begin(), shown.end(),
            [&](const QList<QVariant>& call) { return call.at(0).toInt() == index; });
    };
    for (int i = 0; i < kItems; ++i) {
        scrollTo(preview, boxes.at(i));
        ASSERT_TRUE(waitUntil([&] { return arrived(i); })) << i;
        ASSERT_TRUE(waitUntil([&] { return !preview->pageImages().at(i).isNull(); })) << i;
        EXPECT_EQ(paintedAt(preview, boxes.at(i)).rgb(), HeldPictures::colourOf(i).rgb()) << i;
    }

    // At the end of the page the first pictures are let go, not all kept;
    // back at the top they come again.
    const QList<QImage> atEnd = preview->pageImages();
    EXPECT_TRUE(atEnd.first().isNull());
    EXPECT_LT(std::count_if(atEnd.begin(), atEnd.end(), [](const QImage& image) { return !image.isNull(); }),
        kItems / 2);
    shown.clear();
    scrollTo(preview, boxes.at(0));
    ASSERT_TRUE(waitUntil([&] { return arrived(0); }));
    EXPECT_EQ(paintedAt(preview, boxes.at(0)).rgb(), HeldPictures::colourOf(0).rgb());

    preview->close();
    EXPECT_TRUE(waitUntil([&] { return !guard; }));
}

TEST_F(StepEditorExportTest, PreviewClosedWhileItsPicturesAreMadeDropsThem)
{
    HeldPictures held;
    auto* preview = new ui::StepPreviewWindow(ui::Theme::darkTheme(), QStringLiteral("关闭"), {},
        numberedItems(40), steps::ExportOptions {}, held.pictures(40));
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    ASSERT_TRUE(waitUntil([&] { return held.calls() > 0; }));
    const int started = preview->picturesInFlight();
    EXPECT_GT(started, 0);
    delete preview;
    held.open();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kHangGuardMs));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_LE(held.calls(), started) << "no picture begun after the window closed";
}

TEST_F(StepEditorExportTest, PreviewOfTheEditorRendersEachVisibleStepsPictureOffTheGuiThread)
{
    // Thirty steps, each picture of its own colour and size; a hidden step
    // and a text step among them shift the items against the steps. The
    // picture of step 12 is cut short: its header gives a size, the rest
    // cannot be read.
    const QString dir = m_root.filePath(QStringLiteral("thirty"));
    ASSERT_TRUE(QDir().mkpath(dir));
    StepDocument doc;
    doc.title = QStringLiteral("三十步");
    QList<int> shownSteps;
    for (int i = 0; i < 30; ++i) {
        Step step;
        step.id = steps::newStepId();
        step.title = QStringLiteral("步骤 %1").arg(i);
        step.hidden = i == 4;
        if (i != 9) {
            step.image = QStringLiteral("step-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
            QImage image(HeldPictures::sizeOf(i), QImage::Format_RGB32);
            image.fill(HeldPictures::colourOf(i));
            ASSERT_TRUE(StepDocStore::writeImage(dir, step.image, image));
            if (i == 12) {
                ASSERT_TRUE(QFile::resize(QDir(dir).filePath(step.image), 200));
            }
        }
        if (!step.hidden)
            shownSteps.append(i);
        doc.steps.append(step);
    }
    ASSERT_TRUE(StepDocStore::save(doc, dir));
    StepEditorWindow* w = shown(dir);
    const QPointer<ui::StepPreviewWindow> preview = w->openPreview();
    ASSERT_NE(preview, nullptr);
    // Nothing is decoded before the window is there.
    const QList<QImage> first = preview->pageImages();
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](const QImage& image) { return image.isNull(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    const QList<QRectF> boxes = preview->pictureBoxes();
    ASSERT_EQ(boxes.size(), shownSteps.size());
    for (int item = 0; item < shownSteps.size(); ++item) {
        const int step = shownSteps.at(item);
        if (step == 9) {
            EXPECT_TRUE(boxes.at(item).isEmpty()) << "a text step has no picture";
            continue;
        }
        const QSize size = HeldPictures::sizeOf(step);
        EXPECT_NEAR(boxes.at(item).height(), boxes.at(item).width() * size.height() / size.width(), 1.0);
        scrollTo(preview, preview->pictureBoxes().at(item));
        if (step == 12) {
            ASSERT_TRUE(waitUntil([&] { return preview->pictureBoxes().at(item).isEmpty(); }))
                << "an unreadable picture leaves no empty box";
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !preview->pageImages().at(item).isNull(); })) << item;
        EXPECT_EQ(
            paintedAt(preview, preview->pictureBoxes().at(item)).rgb(), HeldPictures::colourOf(step).rgb())
            << item;
    }
    // The editor closed with its preview still open takes the preview
    // along.
    m_window.reset();
    EXPECT_FALSE(preview);
}

// The editor, and with it its preview, closed while the preview's pictures
// are read and rendered from the guide's files: the workers end on their
// copies and hand nothing to the windows that are gone.
TEST_F(StepEditorExportTest, EditorClosedWhileItsPreviewRendersPicturesLeavesTheWorkersNothing)
{
    const QString dir = m_root.filePath(QStringLiteral("closing"));
    ASSERT_TRUE(QDir().mkpath(dir));
    StepDocument doc;
    doc.title = QStringLiteral("关闭");
    for (int i = 0; i < 12; ++i) {
        Step step;
        step.id = steps::newStepId();
        step.image = QStringLiteral("step-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        QImage image(2400, 1500, QImage::Format_RGB32);
        image.fill(HeldPictures::colourOf(i));
        ASSERT_TRUE(StepDocStore::writeImage(dir, step.image, image));
        doc.steps.append(step);
    }
    ASSERT_TRUE(StepDocStore::save(doc, dir));
    StepEditorWindow* w = shown(dir);
    const QPointer<ui::StepPreviewWindow> preview = w->openPreview();
    ASSERT_NE(preview, nullptr);
    // Seen between two turns of the GUI thread, so that a picture is made
    // or on its way back when the windows go.
    ASSERT_TRUE(waitUntil([&] { return preview->picturesInFlight() > 0; }));
    m_window.reset();
    EXPECT_FALSE(preview);
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kHangGuardMs));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(preview);
}

// A preview of `items` in magenta as its accent, shown at 1x and laid out.
class PreviewOnScreen {
public:
    static QColor accent() { return QColor(200, 0, 160); }

    explicit PreviewOnScreen(const QList<steps::ExportItem>& items)
    {
        steps::ExportOptions options;
        options.accent = accent();
        window = new ui::StepPreviewWindow(ui::Theme::light(), QStringLiteral("预览"), {}, items, options);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        boxes = window->itemBoxes();
        k = ui::StepPreviewWindow::pageWidthFor(window->canvas()->width()) / 860.0;
    }
    ~PreviewOnScreen() { delete window; }

    // The canvas as painted within `box`.
    QImage grab(const QRectF& box) const
    {
        return window->canvas()->grab(box.toAlignedRect()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QPointer<ui::StepPreviewWindow> window;
    QList<QRectF> boxes;
    double k = 1;
};

bool magenta(const QColor& c)
{
    return c.red() - c.green() > 80 && c.blue() - c.green() > 60;
}

steps::ExportItem textItem(
    const QString& title, const QString& rich, steps::Callout callout = steps::Callout::Plain)
{
    steps::ExportItem item;
    item.number = callout == steps::Callout::Plain ? 1 : 0;
    item.title = title;
    item.desc = steps::rich::toPlain(rich);
    item.descRich = rich;
    item.callout = callout;
    return item;
}

// A step's and a text block's rich description are laid out as rich text:
// the link in the accent, bold kept, its height the document's.
TEST_F(StepEditorExportTest, PreviewPaintsDescriptionsAsRichText)
{
    const QString linked = QStringLiteral(
        "<p>先点 <b>保存</b>，再看 <a href=\"https://example.com/help\">帮助页面 help page</a>。</p>");
    struct Case {
        const char* name;
        steps::Callout callout;
        double textLeft; // where the description's column starts, in k
    };
    const Case cases[] = { { "step", steps::Callout::Plain, 35 }, { "tip block", steps::Callout::Tip, 20 },
        { "warning block", steps::Callout::Warning, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString one = QStringLiteral("<p>第一段</p>");
        const QString three = QStringLiteral("<p>第一段</p><p>第二段</p><p>第三段</p>");
        PreviewOnScreen preview({ textItem(QStringLiteral("链接"), linked, c.callout),
            textItem(QStringLiteral("一段"), one, c.callout),
            textItem(QStringLiteral("一段"), three, c.callout) });
        ASSERT_EQ(preview.boxes.size(), 3);

        // Right of the badge and the block's bar, only the link is painted
        // in the accent.
        const QRectF box = preview.boxes.at(0);
        const QImage painted = preview.grab(box.adjusted(c.textLeft * preview.k, 0, 0, 0));
        int accentPixels = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x)
                accentPixels += magenta(painted.pixelColor(x, y)) ? 1 : 0;
        }
        EXPECT_GT(accentPixels, 20);
        const QImage plain = preview.grab(preview.boxes.at(1).adjusted(c.textLeft * preview.k, 0, 0, 0));
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x)
                ASSERT_FALSE(magenta(plain.pixelColor(x, y))) << x << "," << y << " without a link";
        }

        // Two more paragraphs make the item taller by what they add to the
        // laid-out document.
        const double width = c.callout == steps::Callout::Plain
            ? preview.boxes.at(1).width() - 35 * preview.k
            : preview.boxes.at(1).width() - 36 * preview.k;
        QFont body = preview.window->canvas()->font();
        body.setPixelSize(std::max(9, int(std::lround(13 * preview.k))));
        QTextDocument doc;
        const double oneHigh
            = steps::rich::prepareDocument(doc, one, body, width, Qt::black, Qt::blue, nullptr);
        const double threeHigh
            = steps::rich::prepareDocument(doc, three, body, width, Qt::black, Qt::blue, nullptr);
        EXPECT_NEAR(preview.boxes.at(2).height() - preview.boxes.at(1).height(), threeHigh - oneHigh, 1.0);
    }
}

// A step's badge is a filled disc with white text; a sub-step's a ring in
// the accent with smaller accent text, nothing filled inside it.
TEST_F(StepEditorExportTest, PreviewBadgesOfStepsAndSubSteps)
{
    steps::ExportItem step = textItem(QStringLiteral("步骤"), {});
    step.number = 1;
    steps::ExportItem sub = step;
    sub.sub = 1;
    PreviewOnScreen preview({ step, sub });
    ASSERT_EQ(preview.boxes.size(), 2);
    const double k = preview.k;
    struct Case {
        const char* name;
        QRectF badge;
        bool filled;
    };
    const QRectF first = preview.boxes.at(0);
    const QRectF second = preview.boxes.at(1);
    const Case cases[] = { { "step", QRectF(first.left(), first.top(), 26 * k, 26 * k), true },
        { "sub-step", QRectF(second.left() + 24 * k, second.top(), 24 * k, 24 * k), false } };
    int textHeights[2] = { 0, 0 };
    for (int n = 0; n < 2; ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        const QRectF around = c.badge.adjusted(-3, -3, 3, 3);
        const QImage painted = preview.grab(around);
        const auto at = [&](double x, double y) {
            return painted.pixelColor(
                int(x - around.toAlignedRect().left()), int(y - around.toAlignedRect().top()));
        };
        const QPointF centre = c.badge.center();
        const double r = c.badge.width() / 2;
        // Inside, above and below the text.
        for (const double dy : { -0.65 * r, 0.65 * r }) {
            const QColor inside = at(centre.x(), centre.y() + dy);
            if (c.filled)
                EXPECT_EQ(inside.rgb(), PreviewOnScreen::accent().rgb()) << dy;
            else
                EXPECT_GE(std::min({ inside.red(), inside.green(), inside.blue() }), 245) << dy;
        }
        // Its edge, left of the text, in the accent.
        int edgeGreen = 255;
        for (double x = c.badge.left() - 2; x <= c.badge.left() + 3; x += 1)
            edgeGreen = std::min(edgeGreen, at(x, centre.y()).green());
        EXPECT_LT(edgeGreen, 130);
        // The text's rows: white on the disc, the accent inside the ring.
        int topRow = -1;
        int bottomRow = -1;
        for (double y = centre.y() - 0.6 * r; y < centre.y() + 0.6 * r; y += 1) {
            bool text = false;
            for (double x = centre.x() - 0.55 * r; x < centre.x() + 0.55 * r; x += 1) {
                const QColor pixel = at(x, y);
                text = text || (c.filled ? pixel.green() > 150 : magenta(pixel));
            }
            if (text) {
                bottomRow = int(y);
                if (topRow < 0)
                    topRow = int(y);
            }
        }
        ASSERT_GE(topRow, 0) << "no text";
        textHeights[n] = bottomRow - topRow + 1;
    }
    EXPECT_LT(textHeights[1], textHeights[0]) << "the sub-step's number in a smaller font";
}

// Every item, the last too, is followed by a hairline; a text block's bar
// keeps within its rounded corners, and its label is its title trimmed.
TEST_F(StepEditorExportTest, PreviewRulesItemsAndDrawsBlocksWithinTheirCorners)
{
    PreviewOnScreen preview({ textItem(QStringLiteral("步骤"), {}),
        textItem(QStringLiteral("  提示标题  "), QStringLiteral("<p>说明</p>"), steps::Callout::Tip),
        textItem(QStringLiteral("提示标题"), QStringLiteral("<p>说明</p>"), steps::Callout::Tip) });
    ASSERT_EQ(preview.boxes.size(), 3);
    const double k = preview.k;
    const auto pixel = [&](double x, double y) {
        return preview.grab(QRectF(std::floor(x), std::floor(y), 1, 1)).pixelColor(0, 0);
    };
    const auto lightest = [](const QColor& c) { return std::min({ c.red(), c.green(), c.blue() }); };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRectF box = preview.boxes.at(i);
        const double rule = std::floor(box.bottom() + 12 * k);
        EXPECT_EQ(pixel(box.center().x(), rule).rgb(), QColor(0xE5, 0xE5, 0xEA).rgb());
        EXPECT_GE(lightest(pixel(box.center().x(), rule - 4)), 245) << "above the hairline";
    }
    for (const int i : { 1, 2 }) {
        SCOPED_TRACE(i);
        const QRectF box = preview.boxes.at(i);
        EXPECT_GE(lightest(pixel(box.left() + 1, box.top() + 1)), 245) << "the bar's corner is cut";
        EXPECT_LT(lightest(pixel(box.left() + 1, box.center().y())), 200) << "the bar";
    }
    const auto label = [&](int i) {
        const QRectF box = preview.boxes.at(i);
        return preview.grab(QRectF(box.left() + 20 * k, box.top() + 12 * k, box.width() - 36 * k, 14 * k));
    };
    EXPECT_EQ(label(1), label(2)) << "the label is the title trimmed";
}

TEST(StepPreviewWindowTest, PageWidthFollowsTheCanvas)
{
    const QList<std::pair<int, int>> cases
        = { { 200, 380 }, { 459, 380 }, { 460, 380 }, { 700, 620 }, { 940, 860 }, { 2400, 860 } };
    for (const auto& [width, page] : cases)
        EXPECT_EQ(ui::StepPreviewWindow::pageWidthFor(width), page) << width;
}

TEST_F(StepEditorExportTest, PreviewShowsTheGuideScaledAndItsMenuAsksForEachFormat)
{
    ASSERT_TRUE(m_input.isValid());
    StepEditorWindow* hiddenOnly = shown(makeGuide(QStringLiteral("hidden"), true));
    EXPECT_EQ(hiddenOnly->openPreview(), nullptr);
    EXPECT_EQ(hiddenOnly->statusText(), QStringLiteral("没有可预览的步骤（全部被隐藏了）"));

    StepEditorWindow* w = shown(makeGuide(QStringLiteral("guide")));
    const QPointer<ui::StepPreviewWindow> preview = w->openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(preview->parentWidget(), w);
    EXPECT_TRUE(preview->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("预览 - 安装/配置:指南"));
    QWidget* canvas = preview->canvas();
    ASSERT_TRUE(waitUntil([&] { return canvas->minimumHeight() > 0; }));
    EXPECT_GE(canvas->minimumHeight(), 160 + 48);
    EXPECT_EQ(canvas->width(), preview->scrollArea()->viewport()->width());

    // The pictures are kept as wide as they are painted, in device pixels:
    // narrower than the 640-pixel screenshots in a narrow window.
    preview->resize(preview->minimumSize());
    ASSERT_TRUE(waitUntil([&] { return preview->pageImages().value(0).width() < 640; }));
    const int page = ui::StepPreviewWindow::pageWidthFor(canvas->width());
    const QList<QRectF> boxes = preview->pictureBoxes();
    ASSERT_EQ(boxes.size(), 4);
    for (int i = 0; i < 3; ++i) {
        scrollTo(preview, boxes.at(i));
        ASSERT_TRUE(waitUntil([&] { return !preview->pageImages().value(i).isNull(); })) << i;
        const QImage made = preview->pageImages().value(i);
        EXPECT_LT(made.width(), 640);
        EXPECT_LE(made.width(), int(std::ceil(page * preview->devicePixelRatioF())));
    }
    const QList<QImage> images = preview->pageImages();
    EXPECT_TRUE(boxes.at(3).isEmpty());
    EXPECT_TRUE(images.at(3).isNull()) << "a text step has no picture";

    // Each row of its menu asks for its format; the window stays open. The
    // save panel is answered with "cancelled".
    ui::dialogs::setFileResponder(
        [](const platform::FileDialogRequest&) { return std::optional<QList<QString>>(QList<QString>()); });
    QSignalSpy asked(preview.data(), &ui::StepPreviewWindow::exportRequested);
    auto* button = preview->findChild<ui::ActionButton*>(QStringLiteral("previewExport"));
    ui::MenuPanel* menu = preview->exportMenu();
    for (int row = 0; row < menu->items().size(); ++row) {
        m_input.click(button->mapToGlobal(button->rect().center()));
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        m_input.click(menu->mapToGlobal(menu->rowRect(row).center()));
        ASSERT_TRUE(waitUntil([&] { return asked.count() == row + 1; }));
        ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    }
    QList<int> formats;
    for (const QList<QVariant>& call : asked)
        formats.append(call.at(0).toInt());
    EXPECT_EQ(formats, (QList<int> { 1, 3, 4, 0, 2, 5, 6 }));
    EXPECT_TRUE(preview && preview->isVisible());

    auto* back = preview->findChild<ui::ActionButton*>(QStringLiteral("previewBack"));
    m_input.click(back->mapToGlobal(back->rect().center()));
    EXPECT_TRUE(waitUntil([&] { return !preview; })) << "closed and deleted";
}

} // namespace
} // namespace kivrel::test
