// A second process for the history tests: adds, changes and removes records
// in a history folder the way another Kivrel process would, so the tests can
// run two of them at once or kill one at any moment; and saves over files in
// a private file system that the tests fill up.

#include "history/CaptureHistory.h"
#include "history/SaveService.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cstdio>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;

namespace {

QImage smallImage(quint32 seed)
{
    QImage image(32, 24, QImage::Format_ARGB32);
    image.fill(QColor::fromRgb(seed * 2654435761u));
    image.setDevicePixelRatio(2.0);
    return image;
}

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

qint64 addOne(const CaptureHistory& history, quint32 seed)
{
    HistoryRecord record;
    record.rect = QRectF(1, 1, 10, 8);
    record.ocrText = QStringLiteral("text %1").arg(seed);
    QMutexLocker locker(&kivrel::historyMutex());
    return history.add(record, smallImage(seed), smallImage(seed + 1)).id;
}

int addMany(const CaptureHistory& history, int count)
{
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        if (addOne(history, quint32(i)) == 0)
            ++failed;
    }
    say("failed " + QByteArray::number(failed));
    return failed == 0 ? 0 : 1;
}

// Adds, updates, edits and removes in a loop; after each finished operation
// prints the number of records it leaves.
int churn(const CaptureHistory& history, quint32 seed)
{
    QRandomGenerator random(seed);
    for (quint32 step = 0;; ++step) {
        const QList<HistoryRecord> records = history.readIndex();
        const int op = records.size() < 3 ? 0 : int(random.bounded(4));
        bool ok = true;
        int expected = int(records.size());
        const qint64 id = records.isEmpty() ? 0 : records.at(int(random.bounded(int(records.size())))).id;
        QMutexLocker locker(&kivrel::historyMutex());
        switch (op) {
        case 0:
            ok = history.add(HistoryRecord(), smallImage(step), smallImage(step + 7)).id != 0;
            ++expected;
            break;
        case 1:
            ok = history.update(id, [step](HistoryRecord& r) {
                r.note = QStringLiteral("note %1").arg(step);
                r.tags = { QStringLiteral("t%1").arg(step % 5) };
            });
            break;
        case 2:
            ok = history.saveEdited(id, smallImage(step + 3));
            break;
        default:
            ok = history.remove(id);
            --expected;
            break;
        }
        if (!ok)
            return 1;
        say("count " + QByteArray::number(expected));
    }
}

// Sends a history's records to its trash, puts them back and empties the
// trash in a loop, adding a record now and then; says "step" after each
// finished operation.
int trashChurn(const CaptureHistory& history, quint32 seed)
{
    QRandomGenerator random(seed);
    for (quint32 step = 0;; ++step) {
        const QList<HistoryRecord> records = history.readIndex();
        const int op = records.size() < 3 ? 0 : int(random.bounded(5));
        const qint64 id = records.isEmpty() ? 0 : records.at(int(random.bounded(int(records.size())))).id;
        QMutexLocker locker(&kivrel::historyMutex());
        bool ok = true;
        switch (op) {
        case 0:
            ok = history.add(HistoryRecord(), smallImage(step + seed * 1000), smallImage(step + 7)).id != 0;
            break;
        case 1:
        case 2:
            ok = history.moveToTrash({ id }) == 1;
            break;
        case 3:
            history.restoreLastTrashed();
            break;
        default:
            history.emptyTrash(QDateTime::currentMSecsSinceEpoch());
            break;
        }
        if (!ok)
            return 1;
        say("step");
    }
}

// The records of a history file as it is on disk (not through the store,
// which would repair it); false when it does not parse.
bool readRecords(const QString& path, bool trash, QList<HistoryRecord>* records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || (trash ? !document.isObject() : !document.isArray()))
        return false;
    const QJsonArray array
        = trash ? document.object().value(QLatin1String("records")).toArray() : document.array();
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        records->append(
            HistoryRecord::fromJson(trash ? object.value(QLatin1String("record")).toObject() : object));
    }
    return true;
}

// Checks that the index (and with `withTrash` the trash) parse and that
// every record's files exist; says the number of records in the index.
int check(const QString& root, bool withTrash)
{
    QList<HistoryRecord> records;
    if (!readRecords(QDir(root).filePath(QStringLiteral("index.json")), false, &records)) {
        say("broken");
        return 2;
    }
    const qsizetype inIndex = records.size();
    if (withTrash && !readRecords(QDir(root).filePath(QStringLiteral("trash.json")), true, &records)) {
        say("broken trash");
        return 2;
    }
    for (const HistoryRecord& record : std::as_const(records)) {
        for (const QString& name : { record.imageFile, record.renderedFile }) {
            if (!name.isEmpty() && !QFile::exists(QDir(root).filePath(name))) {
                say("missing " + name.toUtf8());
                return 3;
            }
        }
    }
    say("count " + QByteArray::number(inIndex));
    return 0;
}

// On a file system with no space left: tries to change the history.
int whenFull(const CaptureHistory& history, const QString& filler)
{
    {
        QMutexLocker locker(&kivrel::historyMutex());
        say("add "
            + QByteArray(
                history.add(HistoryRecord(), smallImage(99), smallImage(98)).id != 0 ? "ok" : "failed"));
        const QList<HistoryRecord> records = history.readIndex();
        const bool updated = !records.isEmpty() && history.update(records.first().id, [](HistoryRecord& r) {
            r.note = QString(20000, QLatin1Char('n'));
        });
        say("update " + QByteArray(updated ? "ok" : "failed"));
        say("records " + QByteArray::number(history.readIndex().size()));
    }
    QFile::remove(filler);
    say("add-after " + QByteArray(addOne(history, 5) != 0 ? "ok" : "failed"));
    return 0;
}

// Writes over a file the way a save dialog does: a noise image of
// `size` x `size` pixels (which compresses badly) or `size` bytes.
int writeOver(const QString& path, const QString& kind, int size)
{
    QString error;
    bool ok = false;
    if (kind == QLatin1String("image")) {
        QImage noise(size, size, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < size; ++y)
            random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), size);
        ok = kivrel::SaveService::writeImage(path, noise, &error);
    } else {
        ok = kivrel::SaveService::writeFile(path, QByteArray(size, 'x'), &error);
    }
    say(ok ? QByteArray("ok") : "failed " + error.toUtf8().replace('\n', " | "));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 64;
    const QString command = args.at(1);
    if (command == QLatin1String("write-over") && args.size() == 5)
        return writeOver(args.at(2), args.at(3), args.at(4).toInt());
    const CaptureHistory history(args.at(2));
    if (command == QLatin1String("add") && args.size() == 4)
        return addMany(history, args.at(3).toInt());
    if (command == QLatin1String("churn") && args.size() == 4)
        return churn(history, args.at(3).toUInt());
    if (command == QLatin1String("check"))
        return check(args.at(2), false);
    if (command == QLatin1String("check-with-trash"))
        return check(args.at(2), true);
    if (command == QLatin1String("trash-churn") && args.size() == 4)
        return trashChurn(history, args.at(3).toUInt());
    if (command == QLatin1String("when-full") && args.size() == 4)
        return whenFull(history, args.at(3));
    return 64;
}
