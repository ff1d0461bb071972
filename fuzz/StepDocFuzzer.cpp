// Feeds arbitrary bytes to the guide reader as a doc.json on disk: its JSON
// reader must agree with Qt's, and what it reads must survive being written
// and read again, and number and title without trouble.

#include "steps/JsonText.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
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
    QJsonParseError qtError;
    const QJsonDocument qt = QJsonDocument::fromJson(bytes, &qtError);
    QJsonObject parsed;
    const bool parsedOk = parseJsonObject(bytes, &parsed);
    check(parsedOk == (qtError.error == QJsonParseError::NoError && qt.isObject()));
    if (parsedOk) {
        check(parsed == qt.object());
        check(QJsonDocument::fromJson(compactJson(parsed)).object() == parsed);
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
    // What save writes and load reads, without the disk (whose syncing
    // would slow the fuzzer down a hundredfold).
    QJsonObject again;
    check(parseJsonObject(compactJson(doc.toJson()), &again));
    check(StepDocument::fromJson(again) == doc);
    return 0;
}
