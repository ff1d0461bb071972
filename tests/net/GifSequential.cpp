#include "GifSequential.h"

#include "net/cloud/GifStills.h"

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace kivrel::test {

using app::GifCanvas;
using app::GifPalette;

namespace {

int readBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<std::pair<const QByteArray*, qsizetype>*>(gif->UserData);
    const int n = int(std::min<qsizetype>(length, source->first->size() - source->second));
    std::memcpy(out, source->first->constData() + source->second, size_t(n));
    source->second += n;
    return n;
}

GifPalette paletteOf(const ColorMapObject* map)
{
    GifPalette palette;
    if (map) {
        palette.count = map->ColorCount;
        for (int i = 0; i < map->ColorCount; ++i)
            palette.colours[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    return palette;
}

} // namespace

SequentialGif readGifSequentially(const QByteArray& bytes, const std::function<bool(int)>& keep)
{
    SequentialGif out;
    std::pair<const QByteArray*, qsizetype> source { &bytes, 0 };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readBytes, &error);
    if (!gif) {
        out.damaged = true;
        return out;
    }
    const auto* head = reinterpret_cast<const uchar*>(bytes.constData());
    GifCanvas canvas(QSize(gif->SWidth, gif->SHeight), head[10], head[11], paletteOf(gif->SColorMap));
    QList<QByteArray> controls;
    QSize screen(-1, -1); // the pictures' size, once the first image is known
    bool done = false;
    while (!done && !out.damaged) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            out.damaged = true;
            break;
        }
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                out.damaged = true;
                break;
            }
            const GifImageDesc desc = gif->Image;
            if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > INT_MAX / desc.Height) {
                out.damaged = true;
                break;
            }
            // Only the part on the screen is kept (a declared size may be
            // huge); rows are read one at a time, as giflib's whole-image
            // call reads them.
            if (!screen.isValid())
                screen = GifCanvas::pictureSize(
                    QSize(gif->SWidth, gif->SHeight), QRect(desc.Left, desc.Top, desc.Width, desc.Height));
            const int columns = std::clamp(screen.width() - desc.Left, 0, desc.Width);
            const int rows = std::clamp(screen.height() - desc.Top, 0, desc.Height);
            std::vector<GifPixelType> raster(size_t(columns) * size_t(rows));
            std::vector<GifPixelType> line(size_t(desc.Width));
            const auto readRow = [&](int y) {
                if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK)
                    return false;
                if (y < rows)
                    std::copy_n(line.data(), columns, raster.data() + size_t(y) * size_t(columns));
                return true;
            };
            bool clean = true;
            if (desc.Interlace) {
                for (const auto& [first, step] : { std::pair { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } })
                    for (int y = first; clean && y < desc.Height; y += step)
                        clean = readRow(y);
            } else {
                for (int y = 0; clean && y < desc.Height; ++y)
                    clean = readRow(y);
            }
            if (!clean) {
                out.damaged = true;
                break;
            }
            for (const QByteArray& control : std::exchange(controls, {}))
                canvas.control(reinterpret_cast<const uchar*>(control.constData()), int(control.size()));
            const GifPalette local = paletteOf(desc.ColorMap);
            if (!canvas.draw(
                    QRect(desc.Left, desc.Top, desc.Width, desc.Height), &local, raster.data(), columns)) {
                out.damaged = true;
                break;
            }
            const int index = int(out.pictures.size());
            out.pictures.append(!keep || keep(index) ? canvas.picture() : QImage());
            break;
        }
        case EXTENSION_RECORD_TYPE: {
            int function = 0;
            GifByteType* data = nullptr;
            if (DGifGetExtension(gif, &function, &data) == GIF_ERROR) {
                out.damaged = true;
                break;
            }
            if (function == GRAPHICS_EXT_FUNC_CODE && data)
                controls.append(QByteArray(reinterpret_cast<const char*>(data + 1), data[0]));
            while (data && !out.damaged)
                out.damaged = DGifGetExtensionNext(gif, &data) == GIF_ERROR;
            break;
        }
        case TERMINATE_RECORD_TYPE:
            done = true;
            break;
        default:
            break;
        }
    }
    if (done && out.pictures.isEmpty())
        out.damaged = true;
    DGifCloseFile(gif, &error);
    return out;
}

bool sameBits(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace kivrel::test
