// Feeds arbitrary bytes to the guide reader, as a parsed object and as a
// doc.json on disk, and checks that what it reads survives a round trip and
// numbers and titles without trouble.

#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace kivrel::steps;

namespace {

QTemporaryDir* folder = nullptr;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(folder->filePath(StepDocStore::kDocFileName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    StepDocument doc;
    QString error;
    if (!StepDocStore::load(folder->path(), &doc, &error)) {
        check(!error.isEmpty());
        check(doc == StepDocument());
        return 0;
    }
    QSet<QString> ids;
    for (const Step& step : std::as_const(doc.steps)) {
        check(!step.id.isEmpty());
        check(step.t >= 0 && step.t <= kMaxStepTimeMs);
        ids.insert(step.id);
        defaultStepTitle(step);
        StepDocStore::imagePath(folder->path(), step.image);
    }
    check(ids.size() == doc.steps.size());
    check(numberSteps(doc.steps).size() == doc.steps.size());
    defaultDocTitle(doc);
    const QByteArray written = QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact);
    const StepDocument back = StepDocument::fromJson(QJsonDocument::fromJson(written).object());
    check(back == doc);
    return 0;
}
