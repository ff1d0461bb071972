// The feedback dialog on the test desktop with real XTest input, sending
// through the real client to the local API server; and the making of
// screenshot attachments from real picture files of each format.

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevFeedbackRoutes.h"
#include "net/ApiClient.h"
#include "net/FeedbackClient.h"
#include "net/ui/FeedbackDialog.h"
#include "net/ui/FeedbackImage.h"
#include "support/CloudServerSuite.h"
#include "support/HugePng.h"
#include "support/NoiseImage.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "config/AppInfo.h"
#include "ui/AppPalette.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kivrel::devtools::DevFault;
using kivrel::devtools::DevFeedbackRoutes;
using kivrel::devtools::DevReply;
using kivrel::feedback::Attachment;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::FeedbackDialog;

namespace {

constexpr qint64 kLimit = kivrel::ui::kMaxFeedbackImageBytes;

QString saveImage(
    const QTemporaryDir& dir, const QString& name, const QImage& image, const char* format, int quality = -1)
{
    const QString path = dir.filePath(name);
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
}

// ---- Attachments from files and images ----

TEST(FeedbackImage, FilesOfEachKindBecomeAttachmentsWithinTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Noise does not compress: the file sizes follow the pixel counts.
    const QString onePng
        = saveImage(dir, QStringLiteral("one.png"), kivrel::test::noiseImage(600, 580), "png");
    const QString fivePng
        = saveImage(dir, QStringLiteral("five.png"), kivrel::test::noiseImage(1300, 1300), "png");
    const QString bmp = saveImage(dir, QStringLiteral("small.bmp"), kivrel::test::noiseImage(64, 48), "bmp");
    const QString jpeg
        = saveImage(dir, QStringLiteral("photo.jpeg"), kivrel::test::noiseImage(300, 200), "jpeg", 90);
    ASSERT_GT(QFileInfo(onePng).size(), 1000000);
    ASSERT_GT(QFileInfo(fivePng).size(), 5000000);

    const struct {
        QString path;
        const char* name;
        bool unchanged;
        const char* start; // the first bytes of the data
    } rows[] = {
        { onePng, "one.png", true, "\x89PNG" },
        { jpeg, "photo.jpeg", true, "\xFF\xD8\xFF" },
        { fivePng, "five.jpg", false, "\xFF\xD8\xFF" },
        { bmp, "small.png", false, "\x89PNG" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Attachment made = kivrel::ui::feedbackImageFromFile(row.path);
        EXPECT_EQ(made.kind, Attachment::kImage);
        EXPECT_EQ(made.name, QString::fromLatin1(row.name));
        ASSERT_FALSE(made.data.isEmpty());
        EXPECT_LE(made.data.size(), kLimit);
        EXPECT_TRUE(made.data.startsWith(row.start));
        QFile file(row.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(made.data == file.readAll(), row.unchanged);
        EXPECT_FALSE(QImage::fromData(made.data).isNull()) << "a real picture reads it back";
    }

    if (QImageWriter::supportedImageFormats().contains("webp")) {
        const QString webp
            = saveImage(dir, QStringLiteral("shot.webp"), kivrel::test::noiseImage(700, 700), "webp", 100);
        ASSERT_GT(QFileInfo(webp).size(), 1000000);
        ASSERT_LE(QFileInfo(webp).size(), kLimit);
        const Attachment made = kivrel::ui::feedbackImageFromFile(webp);
        QFile file(webp);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(made.data, file.readAll()) << "a WebP within the limit goes unchanged";
        EXPECT_EQ(made.name, QStringLiteral("shot.webp"));
    } else {
        ADD_FAILURE() << "no WebP writer (qt6-image-formats-plugins)";
    }
}

TEST(FeedbackImage, FilesThatAreNoPictureOrTooBigAreRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        kivrel::test::noiseImage(200, 200).save(&buffer, "PNG");
    }
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString sparse = dir.filePath(QStringLiteral("huge.png"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png.left(64));
        ASSERT_TRUE(file.resize(5LL * 1024 * 1024 * 1024)); // 5 GB, sparse
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        const char* name;
        QString path;
    } rows[] = {
        { "missing", dir.filePath(QStringLiteral("none.png")) },
        { "empty", write(QStringLiteral("empty.png"), {}) },
        { "text", write(QStringLiteral("notes.png"), "just some words, not a picture") },
        { "cut PNG", write(QStringLiteral("cut.png"), png.left(png.size() / 2)) },
        { "bomb", write(QStringLiteral("bomb.png"), kivrel::test::blackPng(40000, 40000)) },
        { "5 GB sparse file", sparse },
        { "FIFO", fifo },
        { "folder", dir.path() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(kivrel::ui::feedbackImageFromFile(row.path).data.isEmpty());
    }
}

TEST(FeedbackImage, ImagesArePngWhenTheyFitElseJpegOnWhite)
{
    const Attachment small
        = kivrel::ui::feedbackImageFromImage(kivrel::test::noiseImage(40, 30), QStringLiteral("clipboard"));
    EXPECT_EQ(small.name, QStringLiteral("clipboard.png"));
    EXPECT_TRUE(small.data.startsWith("\x89PNG"));
    EXPECT_EQ(
        kivrel::ui::feedbackImageFromImage(kivrel::test::noiseImage(4, 4), QStringLiteral("a.PNG")).name,
        QStringLiteral("a.PNG"));

    QImage big = kivrel::test::noiseImage(3000, 2000);
    big.setPixel(0, 0, qRgba(0, 0, 0, 0)); // a see-through pixel turns white
    big = big.convertToFormat(QImage::Format_ARGB32);
    const Attachment shrunk = kivrel::ui::feedbackImageFromImage(big, QStringLiteral("screen.shot.png"));
    EXPECT_EQ(shrunk.name, QStringLiteral("screen.shot.jpg"));
    ASSERT_FALSE(shrunk.data.isEmpty());
    EXPECT_LE(shrunk.data.size(), kLimit);
    const QImage back = QImage::fromData(shrunk.data);
    EXPECT_LE(std::max(back.width(), back.height()), 2400);
    EXPECT_EQ(back.width() * 2, back.height() * 3) << "aspect ratio kept";
    EXPECT_TRUE(kivrel::ui::feedbackImageFromImage({}, QStringLiteral("x")).data.isEmpty());
}

// ---- The dialog ----

class FeedbackDialogTest : public kivrel::test::CloudServerSuite<> {
protected:
    void SetUp() override
    {
        CloudServerSuite::SetUp();
        s_server->feedback().clear();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(input.isValid());
        api.setBaseUrl(s_server->baseUrl());
        ASSERT_TRUE(api.loadLoopbackCaFile(s_server->caFile()));
        kivrel::ui::dialogs::setFileResponder([this](const kivrel::platform::FileDialogRequest& request) {
            lastFilter = request.filter;
            return std::optional<QList<QString>>(chosen);
        });
    }
    void TearDown() override
    {
        kivrel::ui::dialogs::setFileResponder({});
        delete dialog.data();
        CloudServerSuite::TearDown();
    }

    FeedbackDialog* open(const QByteArray& log = "first line\nsecond line\n", const QString& email = {})
    {
        FeedbackDialog::LogTail tail;
        if (!log.isNull())
            tail = [log](qint64) { return log; };
        dialog = new FeedbackDialog(
            &client, diagnostics, QStringLiteral("Kivrel 1.2.3 · Debian 12 · x86_64 · en_GB"), tail, email);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Well inside the screen: a dialog that grows or shrinks stays put.
        dialog->move(40, 40);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(waitUntil([this] { return dialog->isActiveWindow(); }));
        return dialog;
    }

    template <typename T> T* child(const char* name) const
    {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(QWidget* widget)
    {
        // Pending layout first: a box shown or hidden moves what is below it.
        pumpEvents(30);
        input.click(widget->mapToGlobal(widget->rect().center()));
    }

    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            if (c == u' ')
                input.tapKey(QStringLiteral("space"));
            else if (c == u'@')
                input.tapKey(QStringLiteral("at"));
            else if (c == u'.')
                input.tapKey(QStringLiteral("period"));
            else
                input.tapKey(QString(c));
        }
        pumpEvents(30);
    }

    void writeMessage(const QString& text)
    {
        click(child<QPlainTextEdit>("feedbackMessage"));
        ASSERT_TRUE(waitUntil([&] { return child<QPlainTextEdit>("feedbackMessage")->hasFocus(); }));
        input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
        typeText(text);
    }

    QString status() const { return child<QLabel>("feedbackStatus")->text(); }
    bool statusShown() const { return child<QLabel>("feedbackStatus")->isVisible(); }

    // Sends and waits for the outcome: the server got the record (the
    // dialog is busy from the click on) and Send is enabled again.
    bool sendAndWait()
    {
        const qsizetype before = s_server->requests().size();
        click(child<QPushButton>("feedbackSend"));
        return waitUntil([&] {
            return s_server->requests().size() > before && statusShown()
                && child<QPushButton>("feedbackSend")->isEnabled();
        });
    }

    // A check box toggles on its box and label, not anywhere in its row.
    void clickCheckBox(QCheckBox* box)
    {
        pumpEvents(30);
        input.click(box->mapToGlobal(QPoint(8, box->height() / 2)));
    }

    void addFiles(const QList<QString>& paths)
    {
        chosen = paths;
        const qsizetype before = dialog->images().size();
        lastFilter.clear();
        click(child<QPushButton>("feedbackAddImage"));
        ASSERT_TRUE(waitUntil([&] { return !lastFilter.isEmpty(); }))
            << "no panel asked for; Add " << child<QPushButton>("feedbackAddImage")->isEnabled() << " at "
            << child<QPushButton>("feedbackAddImage")->mapToGlobal(QPoint()).y() << " pointer "
            << input.pointerPosition().y();
        ASSERT_TRUE(waitUntil([&] {
            return dialog->pendingImageJobs() == 0 && (dialog->images().size() > before || statusShown());
        }));
        pumpEvents(30);
    }

    QString png(const QString& name, const QColor& colour)
    {
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    int visibleThumbs() const
    {
        int n = 0;
        for (QWidget* w : dialog->findChildren<QWidget*>(QStringLiteral("feedbackThumb")))
            n += w->isVisible();
        return n;
    }

    QTemporaryDir dir;
    kivrel::test::XTestInput input;
    kivrel::net::ApiClient api;
    kivrel::net::FeedbackClient client { &api, {} };
    QJsonObject diagnostics { { QStringLiteral("app_version"), QStringLiteral("1.2.3") },
        { QStringLiteral("platform"), QStringLiteral("linux") } };
    QPointer<FeedbackDialog> dialog;
    QList<QString> chosen;
    QString lastFilter;
};

TEST_F(FeedbackDialogTest, ShortMessageAndBadAddressAreRefusedWithTheFocusOnTheField)
{
    open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("feedbackDialog"));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(child<QPlainTextEdit>("feedbackMessage")->hasFocus());
    EXPECT_EQ(child<QComboBox>("feedbackCategory")->currentData().toString(), QStringLiteral("bug"));

    writeMessage(QStringLiteral("ab   "));
    click(child<QPushButton>("feedbackSend"));
    ASSERT_TRUE(waitUntil([&] { return statusShown(); }));
    EXPECT_EQ(status(), FeedbackDialog::tr("请多写几个字，让我们知道发生了什么。"));
    EXPECT_TRUE(child<QPlainTextEdit>("feedbackMessage")->hasFocus());

    writeMessage(QStringLiteral("abc"));
    // The window manager holds a click until it has looked at it, while keys
    // go straight on to the focused field: type only once the field has it.
    click(child<QLineEdit>("feedbackEmail"));
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>("feedbackEmail")->hasFocus(); }));
    typeText(QStringLiteral("someone"));
    input.tapKey(QStringLiteral("Return")); // Return in the e-mail field sends
    ASSERT_TRUE(waitUntil([&] { return status() == FeedbackDialog::tr("邮箱格式不对（可以留空）。"); }));
    EXPECT_TRUE(child<QLineEdit>("feedbackEmail")->hasFocus());
    EXPECT_TRUE(s_server->feedback().reports().isEmpty()) << "nothing was sent";
}

TEST_F(FeedbackDialogTest, ThreeScreenshotsAtMostFromFilesAndTheClipboard)
{
    open();
    addFiles({ png(QStringLiteral("a.png"), Qt::red), png(QStringLiteral("b.png"), Qt::green) });
    EXPECT_EQ(lastFilter, FeedbackDialog::tr("图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
    EXPECT_EQ(dialog->images().size(), 2);
    EXPECT_TRUE(child<QWidget>("feedbackThumbs")->isVisible());

    // Paste: the X clipboard's picture.
    QImage pasted(50, 50, QImage::Format_RGB32);
    pasted.fill(Qt::blue);
    QApplication::clipboard()->setImage(pasted);
    click(child<QPushButton>("feedbackPasteImage"));
    ASSERT_TRUE(waitUntil([&] { return dialog->images().size() == 3; }));
    EXPECT_EQ(dialog->images().last().name, QStringLiteral("clipboard.png"));
    ASSERT_TRUE(waitUntil([&] { return visibleThumbs() == 3; }));
    EXPECT_FALSE(child<QPushButton>("feedbackAddImage")->isEnabled());

    // A fourth: from the clipboard it is ignored, from a file refused.
    click(child<QPushButton>("feedbackPasteImage"));
    ASSERT_TRUE(waitUntil([&] { return dialog->pendingImageJobs() == 0; }));
    pumpEvents(50);
    EXPECT_EQ(dialog->images().size(), 3);
    EXPECT_FALSE(statusShown());
    EXPECT_FALSE(dialog->addImage({ Attachment::kImage, QStringLiteral("d.png"), "x" }));

    // 移除 on the first thumbnail.
    QList<QToolButton*> removes = dialog->findChildren<QToolButton*>(QStringLiteral("feedbackRemoveImage"));
    QToolButton* firstRemove = nullptr;
    for (QToolButton* b : removes) {
        if (b->isVisible()
            && (!firstRemove || b->mapToGlobal(QPoint()).x() < firstRemove->mapToGlobal(QPoint()).x()))
            firstRemove = b;
    }
    ASSERT_NE(firstRemove, nullptr);
    click(firstRemove);
    ASSERT_TRUE(waitUntil([&] { return dialog->images().size() == 2; }));
    EXPECT_EQ(dialog->images().first().name, QStringLiteral("b.png"));
    EXPECT_TRUE(child<QPushButton>("feedbackAddImage")->isEnabled());

    // Two more files for one place: the first fits, the second is refused.
    addFiles({ png(QStringLiteral("c.png"), Qt::yellow), png(QStringLiteral("d.png"), Qt::cyan) });
    EXPECT_EQ(dialog->images().size(), 3);
    EXPECT_EQ(status(), FeedbackDialog::tr("最多添加 %1 张截图。").arg(3));

    // Nothing on the clipboard.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(waitUntil([] { return QApplication::clipboard()->image().isNull(); }));
    click(child<QPushButton>("feedbackPasteImage"));
    ASSERT_TRUE(waitUntil([&] { return status() == FeedbackDialog::tr("剪贴板里没有图片。"); }));
}

TEST_F(FeedbackDialogTest, UnreadableFileIsNamedAsPlainText)
{
    open();
    const QString path = dir.filePath(QStringLiteral("<b>bad<i>.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    addFiles({ path });
    EXPECT_EQ(status(), FeedbackDialog::tr("这张图读不出来：%1").arg(QStringLiteral("<b>bad<i>.png")));
    EXPECT_EQ(child<QLabel>("feedbackStatus")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog->images().isEmpty());
}

TEST_F(FeedbackDialogTest, SendsTheReportWithTheLogLastAndBecomesDone)
{
    open("log line\n", QStringLiteral("me@example.com"));
    EXPECT_EQ(child<QLineEdit>("feedbackEmail")->text(), QStringLiteral("me@example.com"));
    QCheckBox* logBox = child<QCheckBox>("feedbackLog");
    ASSERT_TRUE(logBox->isVisible());
    EXPECT_FALSE(logBox->isChecked());
    clickCheckBox(logBox);
    ASSERT_TRUE(waitUntil([&] { return logBox->isChecked(); }));
    clickCheckBox(child<QCheckBox>("feedbackDiag"));
    ASSERT_TRUE(waitUntil([&] { return !child<QLabel>("feedbackDiagText")->isVisible(); }));
    addFiles({ png(QStringLiteral("a.png"), Qt::red) });
    writeMessage(QStringLiteral("the pin went away"));

    ASSERT_TRUE(sendAndWait());
    const QList<DevFeedbackRoutes::Report> reports = s_server->feedback().reports();
    ASSERT_EQ(reports.size(), 1);
    const DevFeedbackRoutes::Report report = reports.first();
    EXPECT_EQ(report.body.value(QLatin1String("diag")).toObject(), QJsonObject()) << "diagnostics off: {}";
    EXPECT_EQ(report.body.value(QLatin1String("message")).toString(), QStringLiteral("the pin went away"));
    ASSERT_EQ(report.files.size(), 2);
    EXPECT_EQ(report.files.at(1).name, QStringLiteral("kivrel.log"));
    EXPECT_EQ(report.files.at(1).data, QByteArray("log line\n"));
    EXPECT_EQ(status(), FeedbackDialog::tr("已收到，谢谢！反馈编号 %1。").arg(report.reference));
    EXPECT_EQ(child<QPushButton>("feedbackSend")->text(), FeedbackDialog::tr("完成"));
    EXPECT_FALSE(child<QPushButton>("feedbackCancel")->isVisible());
    EXPECT_TRUE(child<QPlainTextEdit>("feedbackMessage")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>("feedbackPasteImage")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("feedbackAddImage")->isEnabled());

    click(child<QPushButton>("feedbackSend"));
    ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); })) << "完成 closes the dialog";
}

TEST_F(FeedbackDialogTest, LogBoxIsHiddenWithoutALog)
{
    for (const QByteArray& log : { QByteArray(), QByteArray("") }) {
        open(log);
        EXPECT_FALSE(child<QCheckBox>("feedbackLog")->isVisible());
        dialog->close();
        ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
    }
}

TEST_F(FeedbackDialogTest, FailuresKeepEverythingAndSayWhy)
{
    api.setTransferTimeouts(3000, 3000);
    open();
    addFiles({ png(QStringLiteral("a.png"), Qt::red) });
    writeMessage(QStringLiteral("keep me"));
    const struct {
        const char* name;
        int status;
        QByteArray body;
        DevFault fault;
        QString text;
    } rows[] = {
        { "rate limited", 429, R"({"error":"rate_limited"})", DevFault::None,
            FeedbackDialog::tr("最近发得有点频繁，请稍后再试（内容还在）。") },
        { "reset", 200, "{}", DevFault::Reset, FeedbackDialog::tr("网络出错了，内容还在，可以再试一次。") },
        { "unknown code", 418, R"({"error":"<i>teapot</i>"})", DevFault::None,
            FeedbackDialog::errorText(QStringLiteral("<i>teapot</i>")) },
        { "HTML page", 503, "{}", DevFault::Html, FeedbackDialog::errorText(QStringLiteral("http_503")) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DevReply reply;
        reply.status = row.status;
        reply.body = row.body;
        reply.fault = row.fault;
        s_server->setReply("POST", QStringLiteral("/v1/feedback"), reply);
        ASSERT_TRUE(sendAndWait());
        s_server->clearReplies();
        EXPECT_EQ(status(), row.text);
        EXPECT_EQ(child<QPushButton>("feedbackSend")->text(), FeedbackDialog::tr("发送"));
        EXPECT_EQ(child<QPlainTextEdit>("feedbackMessage")->toPlainText(), QStringLiteral("keep me"));
        EXPECT_FALSE(child<QPlainTextEdit>("feedbackMessage")->isReadOnly());
        EXPECT_EQ(dialog->images().size(), 1);
    }
    EXPECT_TRUE(FeedbackDialog::errorText(QStringLiteral("x")).contains(kivrel::supportEmail()));

    // Another try goes through; the server takes the small picture but not
    // the large one.
    QImage large = kivrel::test::noiseImage(300, 300);
    ASSERT_TRUE(dialog->addImage(kivrel::ui::feedbackImageFromImage(large, QStringLiteral("large"))));
    s_server->feedback().setMaxFileBytes(dialog->images().first().data.size());
    ASSERT_TRUE(sendAndWait());
    s_server->feedback().setMaxFileBytes(DevFeedbackRoutes::kMaxFileBytes);
    const QList<DevFeedbackRoutes::Report> reports = s_server->feedback().reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().files.size(), 1);
    EXPECT_EQ(status(),
        FeedbackDialog::tr("已收到，谢谢！反馈编号 %1。").arg(reports.first().reference)
            + FeedbackDialog::tr("\n有 %1 个附件没传上去，文字内容已完整收到。").arg(1));
}

TEST_F(FeedbackDialogTest, ResultAfterCloseIsDropped)
{
    DevReply stall;
    stall.fault = DevFault::Stall;
    stall.times = 1;
    s_server->setReply("POST", QStringLiteral("/v1/feedback"), stall);
    api.setTransferTimeouts(2000, 2000);
    open();
    writeMessage(QStringLiteral("closing now"));
    click(child<QPushButton>("feedbackSend"));
    ASSERT_TRUE(waitUntil(
        [&] { return child<QPushButton>("feedbackSend")->text() == FeedbackDialog::tr("发送中…"); }));
    ASSERT_TRUE(waitUntil([&] { return !s_server->requests().isEmpty(); }));
    dialog->close();
    ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
    pumpEvents(2500); // the stalled answer times out and finds no dialog
    SUCCEED();
}

// Pictures for people to look at (build/screenshots/feedback): the empty
// dialog, three thumbnails, a report sent and a refusal, on the light and
// the dark application palette.
TEST_F(FeedbackDialogTest, PicturesOfEachStateLightAndDark)
{
    const QString folder = QStringLiteral(KIVREL_SHOTS_DIR "/feedback");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto save = [&](const char* state, const QString& theme) {
        pumpEvents(60);
        const QPixmap picture = dialog->grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(
            picture.save(folder + QStringLiteral("/feedback-%1-%2.png").arg(QLatin1String(state), theme)));
    };
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        SCOPED_TRACE(theme.toStdString());
        kivrel::ui::applyApplicationPalette(kivrel::ui::Theme::fromMode(theme));
        open();
        save("empty", theme);
        addFiles(
            { png(QStringLiteral("a.png"), Qt::red), png(QStringLiteral("b.png"), QColor(0x20, 0x80, 0xE0)),
                png(QStringLiteral("c.png"), Qt::darkGreen) });
        ASSERT_TRUE(waitUntil([&] { return visibleThumbs() == 3; }));
        save("three-thumbnails", theme);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("feedbackMessage"))
            ->setPlainText(QStringLiteral("The pin lost its shadow after a theme switch."));
        DevReply refused;
        refused.status = 429;
        refused.body = R"({"error":"rate_limited"})";
        s_server->setReply("POST", QStringLiteral("/v1/feedback"), refused);
        ASSERT_TRUE(sendAndWait());
        save("error", theme);
        s_server->clearReplies();
        ASSERT_TRUE(sendAndWait());
        EXPECT_EQ(child<QPushButton>("feedbackSend")->text(), FeedbackDialog::tr("完成"));
        save("sent", theme);
        delete dialog.data();
    }
    kivrel::ui::restoreDesktopPalette();
}

} // namespace
