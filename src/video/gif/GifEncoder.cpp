#include "video/gif/GifEncoder.h"

#include "video/gif/GifImageCoder.h"

#include <new>

namespace GifEncoder {

namespace {

constexpr char kBadSize[] = "GifEncoder: 帧尺寸非法";

bool validScreenSide(int side)
{
    return side >= 1 && side <= 65535;
}

} // namespace

int BytesPerPixelFor(int format)
{
    switch (format) {
    case 1:
        return 2;
    case 4:
        return 3;
    default:
        return 4;
    }
}

GifStream* GifStreamBegin(int width, int height, int delay, const std::string& path, std::string* error)
{
    const auto refuse = [&](const std::string& message) -> GifStream* {
        std::fprintf(stderr, "GifEncoder: %s\n", message.c_str());
        detail::fail(error, message);
        return nullptr;
    };
    if (!validScreenSide(width) || !validScreenSide(height))
        return refuse(kBadSize);
    if (std::int64_t(width) * height > kMaxFramePixels)
        return refuse(detail::kTooManyPixels);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return refuse("GifEncoder: 打开输出文件失败 " + path);
    auto* stream = new (std::nothrow) GifStream;
    if (!stream) {
        std::fclose(file);
        detail::removePartialFile(path);
        return refuse(detail::kOutOfMemory);
    }
    stream->file = file;
    stream->width = width;
    stream->height = height;
    stream->delay = delay < 2 ? 1 : (delay > 65535 ? 65535 : delay);
    stream->writeFailed = !detail::writeBytes(file, detail::fileHeader(width, height));
    return stream;
}

int GifStreamAddFrame(
    GifStream* stream, const unsigned char* pixels, int format, int width, int height, std::string* error)
{
    if (!stream || !pixels || !stream->file)
        return detail::fail(error, "GifEncoder: 流未初始化或帧数据为空");
    if (width != stream->width || height != stream->height)
        return detail::fail(error, "GifEncoder: 帧尺寸与流不一致");
    if (std::int64_t(width) * height < 1)
        return detail::fail(error, "GifEncoder: 帧量化失败");
    if (std::int64_t(width) * height > kMaxFramePixels)
        return detail::fail(error, detail::kTooManyPixels);
    if (stream->writeFailed)
        return detail::fail(error, detail::kWriteFailed);
    std::vector<std::uint8_t> bytes;
    try {
        detail::ImageCoder coder;
        detail::CodedImage image;
        coder.code(pixels, format, width, height, &image);
        detail::appendImage(&bytes, image, 0, 0, width, height, stream->delay);
    } catch (const std::bad_alloc&) {
        return detail::fail(error, detail::kOutOfMemory);
    }
    if (!detail::writeBytes(stream->file, bytes)) {
        stream->writeFailed = true;
        return detail::fail(error, detail::kWriteFailed);
    }
    return 0;
}

int GifStreamEnd(GifStream* stream, std::string* error)
{
    if (!stream)
        return 0;
    bool ok = !stream->writeFailed;
    if (stream->file)
        ok = detail::finishFile(stream->file) && ok;
    delete stream;
    return ok ? 0 : detail::fail(error, detail::kWriteFailed);
}

int Encode(const std::vector<FrameInput>& frames, int delay, const std::string& path, std::string* error)
{
    if (frames.empty())
        return detail::fail(error, "GifEncoder: 帧列表为空");
    const int width = frames.front().width;
    const int height = frames.front().height;
    if (!validScreenSide(width) || !validScreenSide(height))
        return detail::fail(error, kBadSize);
    for (const FrameInput& frame : frames) {
        if (frame.width != width || frame.height != height)
            return detail::fail(error, "GifEncoder: 帧尺寸不一致");
        if (!frame.pixels
            || std::int64_t(frame.byteLength) < std::int64_t(BytesPerPixelFor(frame.format)) * width * height)
            return detail::fail(error, "GifEncoder: 帧像素缓冲不足（byteLength < width*height*bpp）");
    }
    GifStream* stream = GifStreamBegin(width, height, delay, path, error);
    if (!stream)
        return -1;
    for (const FrameInput& frame : frames) {
        if (GifStreamAddFrame(stream, frame.pixels, frame.format, width, height, error) != 0) {
            const bool unwritten = stream->writeFailed;
            GifStreamEnd(stream, nullptr);
            if (unwritten)
                detail::removePartialFile(path);
            return -1;
        }
    }
    if (GifStreamEnd(stream, error) != 0) {
        detail::removePartialFile(path);
        return -1;
    }
    return 0;
}

} // namespace GifEncoder
