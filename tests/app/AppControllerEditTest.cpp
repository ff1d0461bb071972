// The controller's image editor glue on the test desktop: the editor opened
// from the overlay and from pins, its outputs as "edit" records, autosave at
// close, the stitch pick through the overlay, and history captures reopened.

#include "ControllerFixture.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::SettingsConfig;
using kivrel::test::kHangGuardMs;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::EditWindow;

namespace {

QImage picture(int width, int height, QColor colour = QColor(30, 140, 90))
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, 0, width, height);
    return image;
}

class AppControllerEditTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        AppServices services = trayless();
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        startController(std::move(services));
        m_input.moveTo(QPoint(960, 540));
    }

    void TearDown() override
    {
        ControllerFixture::TearDown();
        kivrel::ui::dialogs::closeFloating();
    }

    QList<HistoryRecord> records() const
    {
        kivrel::historyPool()->waitForDone();
        return CaptureHistory(historyDir()).loadAll();
    }

    EditWindow* shownEditor()
    {
        EditWindow* editor = m_controller->editWindowForTest();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor, kHangGuardMs));
        return editor;
    }

    // A real drag across the overlay from `from` to `to` (its coordinates).
    void dragOn(CaptureOverlay* overlay, const QPoint& from, const QPoint& to)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay, kHangGuardMs));
        m_input.moveTo(overlay->mapToGlobal(from));
        pumpEvents(80);
        m_input.drag(overlay->mapToGlobal(from), overlay->mapToGlobal(to));
        pumpEvents(100);
    }

    kivrel::test::XTestInput m_input;
};

} // namespace

TEST_F(AppControllerEditTest, OverlayAndPinsOpenEditorsBesideEachOther)
{
    m_controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return !m_controller->overlays().isEmpty(); }));
    CaptureOverlay* overlay = m_controller->overlays().first();
    Q_EMIT overlay->editRequested(picture(300, 200));
    EXPECT_TRUE(m_controller->overlays().isEmpty());
    EditWindow* first = shownEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->canvas()->document.base.size(), QSize(300, 200));
    EXPECT_EQ(m_controller->editWindowCountForTest(), 1);

    // A pin's Ctrl+E, with the first editor still shown: a second editor.
    kivrel::ui::PinWindow* pin
        = m_controller->pins()->pin(picture(120, 90, Qt::darkRed), QRect(200, 200, 120, 90));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pin, kHangGuardMs));
    ASSERT_TRUE(kivrel::test::activateForKeys(pin, m_input));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("e"), { QStringLiteral("Control_L") }));
    ASSERT_TRUE(waitUntil([&] { return m_controller->editWindowCountForTest() == 2; }));
    EditWindow* second = shownEditor();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->canvas()->document.base.size(), QSize(120, 90));
    EXPECT_TRUE(first->isVisible());

    // A closed editor goes away; the count follows.
    first->close();
    ASSERT_TRUE(waitUntil([&] { return m_controller->editWindowCountForTest() == 1; }));
}

TEST_F(AppControllerEditTest, OutputsMakeOneEditRecordThatLaterOutputsUpdate)
{
    m_controller->openEditor(picture(320, 180));
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->property("historyUuid").toString().isEmpty());
    editor->outputCopy();
    ASSERT_TRUE(waitUntil([] { return QApplication::clipboard()->image().size() == QSize(320, 180); }));
    QList<HistoryRecord> list = records();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().action, QStringLiteral("edit"));
    EXPECT_EQ(list.first().rect, QRectF(0, 0, 320, 180));
    EXPECT_EQ(list.first().editedAt, 0);
    const QString uuid = list.first().uuid;
    EXPECT_EQ(editor->property("historyUuid").toString(), uuid);

    // A second copy after a change updates the same record.
    editor->canvas()->rotateCcw();
    editor->outputCopy();
    list = records();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().uuid, uuid);
    EXPECT_GT(list.first().editedAt, 0);
    EXPECT_EQ(CaptureHistory(historyDir()).loadRendered(list.first()).size(), QSize(180, 320));

    // Closing within the autosave's wait stores the last edit before the
    // window reports itself closed.
    editor->canvas()->flipHorizontal();
    ASSERT_TRUE(editor->isAutosavePending());
    QSignalSpy closed(editor, &EditWindow::closed);
    const qint64 editedBefore = list.first().editedAt;
    QTest::qWait(5); // the stored edit time moves on
    editor->close();
    ASSERT_EQ(closed.size(), 1);
    list = records();
    ASSERT_EQ(list.size(), 1);
    EXPECT_GT(list.first().editedAt, editedBefore);

    // With the history off a new editor records nothing, but still copies.
    SettingsConfig config = m_store->config();
    config.saveHistory = false;
    m_store->update(config);
    m_controller->openEditor(picture(64, 48, Qt::blue));
    EditWindow* other = shownEditor();
    ASSERT_NE(other, nullptr);
    other->outputCopy();
    ASSERT_TRUE(waitUntil([] { return QApplication::clipboard()->image().size() == QSize(64, 48); }));
    other->canvas()->rotateCcw();
    other->close();
    EXPECT_EQ(records().size(), 1);
}

TEST_F(AppControllerEditTest, StitchPickAddsALayerAndTheEditorComesBack)
{
    m_controller->startStitchCapture(); // no editor: nothing
    pumpEvents(300);
    EXPECT_TRUE(m_controller->overlays().isEmpty());

    m_controller->openEditor(picture(400, 300));
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    QWidget* pick = editor->findChild<QWidget*>(QStringLiteral("editStitchPick"));
    ASSERT_NE(pick, nullptr);
    // The stitch page's own button asks for the pick.
    Q_EMIT editor->stitchCaptureRequested();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !m_controller->overlays().isEmpty(); }));
    CaptureOverlay* overlay = m_controller->overlays().first();
    dragOn(overlay, QPoint(300, 200), QPoint(500, 350));
    ASSERT_TRUE(waitUntil([&] { return m_controller->overlays().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }));
    ASSERT_EQ(editor->canvas()->document.layers.size(), 1);
    EXPECT_EQ(editor->canvas()->document.layers.first().image.size(), QSize(200, 150));
    EXPECT_EQ(editor->currentSection(), EditWindow::Stitch);

    // Cancelled: the editor comes back as it was.
    m_controller->startStitchCapture();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !m_controller->overlays().isEmpty(); }));
    overlay = m_controller->overlays().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay, kHangGuardMs));
    QTest::keyClick(overlay, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return m_controller->overlays().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }));
    EXPECT_EQ(editor->canvas()->document.layers.size(), 1);
}

TEST_F(AppControllerEditTest, HistoryRecordsReopenEditableFlatOrNotAtAll)
{
    const CaptureHistory history(historyDir());
    QImage capture = picture(1200, 800);
    capture.setDevicePixelRatio(2);
    HistoryRecord plain;
    plain.action = QStringLiteral("copy");
    plain.rect = QRectF(100, 50, 300, 200);
    plain.dpr = 2;
    plain.annotations = QStringLiteral(R"([{"type":"rect","x":150,"y":80,"w":40,"h":20,"color":"#FF0000"}])");
    plain = history.add(plain, capture, capture.copy(200, 100, 600, 400));
    ASSERT_NE(plain.id, 0);
    ASSERT_EQ(plain.dpr, 2);

    // Without an edited output: cut to its selection, annotations editable.
    m_controller->openHistoryRecord(plain);
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(600, 400));
    EXPECT_EQ(editor->canvas()->annotations.shapes.size(), 1u);
    EXPECT_EQ(editor->property("historyUuid").toString(), plain.uuid);
    // Its outputs update that record; no record is added.
    editor->outputCopy();
    QList<HistoryRecord> list = records();
    ASSERT_EQ(list.size(), 1);
    EXPECT_GT(list.first().editedAt, 0);
    editor->close();

    // With one: the flat picture.
    const HistoryRecord edited = list.first();
    ASSERT_TRUE(history.saveEditedByUuid(edited.uuid, picture(333, 222, Qt::yellow)));
    m_controller->openHistoryRecord(records().first());
    editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(333, 222));
    EXPECT_TRUE(editor->canvas()->annotations.shapes.empty());
    editor->close();

    // An image that no longer decodes: reported, the record kept.
    const HistoryRecord current = records().first();
    {
        QFile file(history.imagePath(current));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture any more");
    }
    m_controller->openHistoryRecord(current);
    ASSERT_TRUE(waitUntil([] { return kivrel::ui::dialogs::openDialogCount() == 1; }));
    kivrel::ui::dialogs::closeFloating();
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(m_controller->editWindowCountForTest(), 0);

    // An image that is gone: the record goes too.
    QFile::remove(history.imagePath(current));
    m_controller->openHistoryRecord(current);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(m_controller->editWindowCountForTest(), 0);
}

// A tall stitch stored in the history is larger than Qt reads by default.
TEST_F(AppControllerEditTest, ATallCaptureOf153MegabytesOpens)
{
    QImage tall(1920, 20000, QImage::Format_ARGB32_Premultiplied);
    tall.fill(QColor(200, 220, 240));
    QPainter(&tall).fillRect(QRect(0, 19000, 1920, 1000), Qt::darkBlue);
    HistoryRecord record;
    record.action = QStringLiteral("copy");
    record = CaptureHistory(historyDir()).add(record, tall, tall);
    ASSERT_NE(record.id, 0);
    tall = QImage();
    m_controller->openHistoryRecord(record);
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(1920, 20000));
    EXPECT_EQ(QColor(editor->canvas()->document.base.pixel(10, 19500)), QColor(Qt::darkBlue));
}

TEST_F(AppControllerEditTest, StartPageOpensTheEditorAndCloses)
{
    HistoryRecord record;
    record.action = QStringLiteral("copy");
    const QImage image = picture(250, 150);
    record.rect = QRectF(0, 0, 250, 150);
    record = CaptureHistory(historyDir()).add(record, image, image);
    m_controller->showEditHome();
    kivrel::ui::EditHomeWindow* home = m_controller->editHomeWindowForTest();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(home, kHangGuardMs));
    EXPECT_EQ(home->historyCount(), 1);
    Q_EMIT home->historyChosen(record);
    ASSERT_TRUE(waitUntil([&] { return m_controller->editHomeWindowForTest() == nullptr; }));
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(250, 150));
    EXPECT_EQ(editor->property("historyUuid").toString(), record.uuid);
}

TEST_F(AppControllerEditTest, FilePanelOpensAPictureOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.png"));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    ASSERT_TRUE(picture(90, 70).save(good));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n truncated");
    }
    struct Case {
        QList<QString> answer; // empty: the panel was cancelled
        int cards;
        int editors;
    };
    const Case cases[] = {
        { {}, 0, 0 },
        { { bad }, 1, 0 },
        { { dir.path() }, 1, 0 },
        { { good }, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.isEmpty() ? std::string("cancelled") : c.answer.first().toStdString());
        kivrel::ui::dialogs::setFileResponder([&c](const kivrel::platform::FileDialogRequest&) {
            return std::optional<QList<QString>>(c.answer);
        });
        m_controller->openEditor(QImage());
        pumpEvents(100);
        EXPECT_EQ(kivrel::ui::dialogs::openDialogCount(), c.cards);
        EXPECT_EQ(m_controller->editWindowCountForTest(), c.editors);
        kivrel::ui::dialogs::closeFloating();
    }
    kivrel::ui::dialogs::setFileResponder({});
    EditWindow* editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(90, 70));
}
