// The process-wide OCR service. ctest runs every case in a process of its
// own; run directly, the cases run in this order, the failed-load case first
// while nothing is loaded.

#include "OcrFixtures.h"
#include "OcrTestSupport.h"

#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::ocr {
namespace {

QImage textImage()
{
    return fixtures::twoColumns().image;
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(OcrService, FailedLoadIsRememberedUntilTheRootChanges)
{
    OcrService* service = OcrService::instance();
    QTemporaryDir root;
    service->setModelRoot(root.path());
    const QString expected = QStringLiteral("缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）")
                                 .arg(root.path() + QStringLiteral("/PP-OCRv6_tiny_det_onnx/inference.onnx"));
    const OcrResult first = service->run(blank(50, 50));
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.error, expected);

    // The models appear, but the remembered failure answers without looking.
    for (const char* file : { "PP-OCRv6_tiny_det_onnx/inference.onnx",
             "PP-OCRv6_tiny_rec_onnx/inference.onnx", "PP-OCRv6_tiny_rec_onnx/inference.yml" }) {
        const QString target = QDir(root.path()).filePath(QLatin1String(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::link(QDir(testing::sourceModelRoot()).filePath(QLatin1String(file)), target));
    }
    const OcrResult second = service->run(blank(50, 50));
    EXPECT_EQ(second.error, expected);
    EXPECT_EQ(second.detMs, 0.0);

    service->setModelRoot(root.path());
    const OcrResult third = service->run(textImage());
    EXPECT_TRUE(third.ok) << third.error.toStdString();
    EXPECT_EQ(third.lines.size(), 6);
}

// Run in a copy of this test program outside the source tree, where the
// lookup finds no model folder (see NoModelFolderAnywhere).
TEST(OcrService, ChildWithoutModels)
{
    if (!qEnvironmentVariableIsSet("KIVREL_OCR_NO_MODELS_CHILD"))
        GTEST_SKIP() << "runs only as the child of NoModelFolderAnywhere";
    ASSERT_TRUE(PpOcrEngine::findModelRoot().isEmpty()) << PpOcrEngine::findModelRoot().toStdString();
    const QString expected
        = QStringLiteral("找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）");
    OcrService* service = OcrService::instance();
    EXPECT_EQ(service->run(blank(50, 50)).error, expected);
    // A folder appearing where the lookup would look is not seen: no second lookup.
    qputenv("KIVREL_OCR_MODELS", QFile::encodeName(testing::sourceModelRoot()));
    EXPECT_EQ(service->run(blank(50, 50)).error, expected);
    service->setModelRoot(testing::sourceModelRoot());
    EXPECT_TRUE(service->run(blank(50, 50)).ok);
}

TEST(OcrService, NoModelFolderAnywhere)
{
    if (qEnvironmentVariableIsSet("KIVREL_OCR_NO_MODELS_CHILD"))
        GTEST_SKIP();
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kivrel-ocr-XXXXXX"));
    const QString copy = dir.filePath(QStringLiteral("ocr_service_test"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KIVREL_OCR_NO_MODELS_CHILD"), QStringLiteral("1"));
    env.remove(QStringLiteral("KIVREL_OCR_MODELS"));
    const kivrel::test::ProcessResult child = kivrel::test::runProgram(copy,
        { QStringLiteral("--gtest_filter=OcrService.ChildWithoutModels") }, std::chrono::seconds(60), env);
    EXPECT_TRUE(kivrel::test::ranToEnd(child));
    EXPECT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
    EXPECT_TRUE(child.out.contains("[  PASSED  ] 1 test")) << child.out.toStdString();
}

TEST(OcrService, TinyImageLoadsTheModelsAndIsNotRemembered)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    const OcrResult tiny = service->run(blank(3, 3));
    EXPECT_FALSE(tiny.ok);
    EXPECT_EQ(tiny.error, QStringLiteral("图像太小"));
    const OcrResult next = service->run(textImage());
    EXPECT_TRUE(next.ok) << next.error.toStdString();
}

TEST(OcrService, ModelRootChangesAfterLoadingChangeNothing)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    ASSERT_TRUE(service->run(blank(50, 50)).ok);
    QTemporaryDir empty;
    service->setModelRoot(empty.path());
    EXPECT_TRUE(service->run(textImage()).ok);
}

TEST(OcrService, ResultsArriveOnTheGuiThreadInRequestOrder)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    QObject receiver;
    std::vector<int> order;
    std::vector<OcrResult> results;
    const QImage images[] = { textImage(), blank(3, 3), blank(64, 64), fixtures::englishParagraph().image };
    for (int i = 0; i < 4; ++i) {
        service->recognize(images[i], &receiver, [&, i](const OcrResult& result) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            order.push_back(i);
            results.push_back(result);
        });
    }
    EXPECT_TRUE(order.empty()); // recognize returns at once
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return order.size() == 4; }, 120000));
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(results[0].lines.size(), 6);
    EXPECT_EQ(results[1].error, QStringLiteral("图像太小"));
    EXPECT_TRUE(results[3].ok);
}

TEST(OcrService, CallbackIsDroppedWhenTheReceiverIsGone)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    int dropped = 0;
    auto queued = std::make_unique<QObject>();
    auto running = std::make_unique<QObject>();
    // The first request is still running when its receiver goes; the second
    // is still queued.
    service->recognize(fixtures::textPage1080().image, running.get(), [&](const OcrResult&) { ++dropped; });
    service->recognize(textImage(), queued.get(), [&](const OcrResult&) { ++dropped; });
    QTest::qWait(50);
    running.reset();
    queued.reset();

    bool delivered = false;
    QObject alive;
    service->recognize(textImage(), &alive, [&](const OcrResult& result) {
        delivered = true;
        EXPECT_TRUE(result.ok);
    });
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return delivered; }, 120000));
    QTest::qWait(20);
    EXPECT_EQ(dropped, 0);
}

TEST(OcrService, NullReceiverIsNeverCalled)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    bool called = false;
    service->recognize(blank(20, 20), nullptr, [&](const OcrResult&) { called = true; });
    bool after = false;
    QObject alive;
    service->recognize(blank(20, 20), &alive, [&](const OcrResult&) { after = true; });
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return after; }, 120000));
    EXPECT_FALSE(called);
}

TEST(OcrService, RootChangesWhileTheWorkerRuns)
{
    // The worker reads the remembered state while the GUI thread writes it.
    OcrService* service = OcrService::instance();
    QTemporaryDir empty;
    service->setModelRoot(empty.path());
    QObject receiver;
    int answered = 0;
    for (int i = 0; i < 6; ++i)
        service->recognize(blank(40, 40), &receiver, [&](const OcrResult&) { ++answered; });
    QElapsedTimer clock;
    clock.start();
    for (int flips = 0; answered < 6 && clock.elapsed() < 120000; ++flips) {
        service->setModelRoot(flips % 2 ? empty.path() : testing::sourceModelRoot());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(answered, 6);
    service->setModelRoot(testing::sourceModelRoot());
    EXPECT_TRUE(service->run(textImage()).ok);
}

// Last: a stopped service stays stopped for the rest of the process.
TEST(OcrService, StopEndsTheWorkerDropsTheQueueAndRefusesLaterRequests)
{
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    ASSERT_TRUE(service->run(blank(50, 50)).ok);

    // One request running (a full page takes a while), three queued behind it.
    QObject receiver;
    std::vector<OcrResult> answers;
    service->recognize(fixtures::textPage1080().image, &receiver,
        [&](const OcrResult& result) { answers.push_back(result); });
    for (int i = 0; i < 3; ++i)
        service->recognize(
            textImage(), &receiver, [&](const OcrResult& result) { answers.push_back(result); });
    service->stop(); // returns with the worker idle

    // The running request answers (cut short, or done if it was quicker
    // than the stop); the queued ones never run.
    QTest::qWait(200);
    EXPECT_LE(answers.size(), 1u);
    for (const OcrResult& answer : answers)
        EXPECT_TRUE(answer.ok || !answer.error.isEmpty());

    // Afterwards every request fails at once, by either way of asking.
    const OcrResult direct = service->run(textImage());
    EXPECT_FALSE(direct.ok);
    EXPECT_FALSE(direct.error.isEmpty());
    bool answered = false;
    service->recognize(textImage(), &receiver, [&](const OcrResult& result) {
        answered = true;
        EXPECT_FALSE(result.ok);
    });
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return answered; }));
    service->stop(); // a second stop is harmless
}

TEST(OcrService, StopBeforeTheFirstRequestLoadsNothing)
{
    // Run on its own (ctest), nothing is loaded yet; run after the case
    // above, the service is already stopped. Either way nothing loads.
    OcrService* service = OcrService::instance();
    service->setModelRoot(testing::sourceModelRoot());
    service->stop();
    const OcrResult result = service->run(textImage());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.detMs, 0.0);
    EXPECT_FALSE(result.error.isEmpty());
}

} // namespace
} // namespace kivrel::ocr
