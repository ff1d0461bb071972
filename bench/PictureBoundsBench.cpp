// Pictures read from files within the picture bounds: the time and the
// peak memory of reading a huge PNG as a guide preview and the history
// import did (QImageReader, with the application's 1 GB allocation limit)
// and as they do now (refused by the header beyond the bounds, decoded
// scaled for a preview within them).

#include "config/PictureBounds.h"
#include "history/BoundedPicture.h"
#include "support/HugePng.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace kivrel;

namespace {

double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

enum Way { Reader, Bounded, BoundedPreview };

void BM_ReadHugePng(benchmark::State& state)
{
    const QSize sizes[] = { { 16000, 16000 }, { 1400, 190000 }, { 8000, 8000 } };
    const QSize size = sizes[state.range(0)];
    const auto way = Way(state.range(1));
    QImageReader::setAllocationLimit(1024); // as the application sets it
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(test::blackPng(quint32(size.width()), quint32(size.height())));
    }
    double added = 0;
    QSize read;
    for (auto _ : state) {
        const double before = statusMb("VmRSS:");
        resetPeak();
        QImage image;
        if (way == Reader)
            image = QImageReader(path).read();
        else
            image = readBoundedPicture(path, way == BoundedPreview ? QSize(1400, kMaxPictureSide) : QSize())
                        .image;
        read = image.size();
        added = std::max(added, statusMb("VmHWM:") - before);
    }
    state.counters["file_MB"] = QFile(path).size() / 1048576.0;
    state.counters["added_peak_MB"] = added;
    state.counters["read_width"] = read.width();
    state.counters["read_height"] = read.height();
}
BENCHMARK(BM_ReadHugePng)
    ->ArgNames({ "picture", "way" })
    ->ArgsProduct({ { 0, 1, 2 }, { Reader, Bounded, BoundedPreview } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
