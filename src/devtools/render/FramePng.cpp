#include "devtools/render/FramePng.h"

#include <QImage>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace kivrel::render {
namespace {

// What the libpng callbacks write to. Only plain data: libpng leaves its
// writing functions by longjmp on an error, past any destructor.
struct PngTarget {
    QByteArray* bytes = nullptr;
    char message[256] = {};
    std::jmp_buf failed {};
};

PngTarget& targetOf(png_structp png)
{
    return *static_cast<PngTarget*>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    PngTarget& target = targetOf(png);
    std::strncpy(target.message, message ? message : "libpng error", sizeof target.message - 1);
    std::longjmp(target.failed, 1);
}

void onWarning(png_structp, png_const_charp) { }

void onWrite(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<PngTarget*>(png_get_io_ptr(png))
        ->bytes->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

void onFlush(png_structp) { }

// Whether every pixel of a 32-bit picture is opaque.
bool allOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb alpha = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            alpha &= row[x];
        if (alpha != 0xFF000000u)
            return false;
    }
    return true;
}

// One row of 32-bit pixels (0xAARRGGBB) as R, G, B bytes.
void packRgb(const QRgb* from, int width, png_byte* to)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = from[x];
        to[0] = png_byte(pixel >> 16);
        to[1] = png_byte(pixel >> 8);
        to[2] = png_byte(pixel);
        to += 3;
    }
}

// The picture as rows of `rowBytes` each, either packed from 32-bit pixels
// into `row` (RGB) or taken as they are (RGBA8888). Only C data below the
// jump point; false with target.message set on a libpng error.
bool writeRows(
    png_structp png, png_infop info, PngTarget& target, const QImage& image, bool rgb, png_byte* row)
{
    if (setjmp(target.failed) != 0)
        return false;
    png_set_write_fn(png, &target, onWrite, onFlush);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
        rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    // Fewer, larger IDAT chunks: less per-chunk work for writer and readers.
    png_set_compression_buffer_size(png, 1u << 17);
    png_write_info(png, info);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        if (rgb) {
            packRgb(reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, row);
            png_write_row(png, row);
        } else {
            png_write_row(png, image.constScanLine(y));
        }
    }
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray encodeFramePng(const QImage& image, QString* error)
{
    QByteArray bytes;
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("No image");
        return bytes;
    }
    // 32-bit pixels as they are where possible; anything else (grey,
    // indexed, 16 bits a channel) through Qt's conversion first.
    QImage pixels = image;
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        pixels
            = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool rgb = allOpaque(pixels);
    if (!rgb)
        pixels = pixels.convertToFormat(QImage::Format_RGBA8888); // straight alpha, bytes in PNG order
    std::vector<png_byte> row(rgb ? size_t(pixels.width()) * 3 : 0);
    bytes.reserve(pixels.width() * pixels.height());

    PngTarget target;
    target.bytes = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeRows(png, info, target, pixels, rgb, row.data());
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written) {
        if (error)
            *error = target.message[0] ? QString::fromUtf8(target.message) : QStringLiteral("Out of memory");
        bytes.clear();
    }
    return bytes;
}

} // namespace kivrel::render
