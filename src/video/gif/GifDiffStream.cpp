// The frame-difference stream: the caller's thread finds what changed and
// writes finished images in order; worker threads quantise and code them.

#include "video/gif/GifEncoder.h"
#include "video/gif/GifImageCoder.h"

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace GifEncoder {

namespace {

// Frames waiting or in work hold at most this many bytes of pixels.
constexpr std::int64_t kInFlightBytes = std::int64_t(512) << 20;
constexpr std::uint32_t kNeverShown = 0xFFFFFFFFu; // no 0x00RRGGBB word equals it

// Lossy sources: a pixel whose red, green and blue differ from both
// neighbours in its row by at most this much in sum lies in a flat area
// (a gradient, a window's background), where a step of a level or two is
// plain to see; elsewhere (text, edges, pictures) it is lost in the detail.
constexpr int kFlatDistance = 6;
// The tolerance in flat areas, at most.
constexpr int kFlatTolerance = 1;
// A pixel unchanged for this many frames whose shown colour misses it by more
// than kRefreshDistance (channel differences in sum) is coded again, at most
// kMaxRefreshes times until it changes: the frame that coded it may have had
// a crowded palette (a window dragged over a gradient), a later calmer frame
// shows it closer. The lag also bounds the frames in work, so the colours
// shown are known by then whatever the threads' pace.
constexpr int kRefreshLagFrames = 12;
constexpr int kRefreshDistance = 2;
constexpr int kMaxRefreshes = 4;

// Whether `colour` (0x00RRGGBB) still counts as the colour `shown`: no
// channel differs by more than `tolerance`. Nothing is alike kNeverShown.
inline bool alike(std::uint32_t colour, std::uint32_t shown, int tolerance)
{
    if (colour == shown)
        return true;
    if (shown >> 24)
        return false;
    const int red = int((colour >> 16) & 0xFF) - int((shown >> 16) & 0xFF);
    const int green = int((colour >> 8) & 0xFF) - int((shown >> 8) & 0xFF);
    const int blue = int(colour & 0xFF) - int(shown & 0xFF);
    return std::abs(red) <= tolerance && std::abs(green) <= tolerance && std::abs(blue) <= tolerance;
}

// The channel differences of two colours in sum; huge against kNeverShown.
inline int distance(std::uint32_t colour, std::uint32_t shown)
{
    if (shown >> 24)
        return 1 << 20;
    const int red = int((colour >> 16) & 0xFF) - int((shown >> 16) & 0xFF);
    const int green = int((colour >> 8) & 0xFF) - int((shown >> 8) & 0xFF);
    const int blue = int(colour & 0xFF) - int(shown & 0xFF);
    return std::abs(red) + std::abs(green) + std::abs(blue);
}

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Job {
    std::int64_t sequence = 0;
    Area area;
    int delay = 1;
    std::vector<std::uint8_t> pixels; // RGBA of `area`, unchanged pixels transparent
};

struct Result {
    std::int64_t sequence = 0;
    Area area;
    int delay = 1;
    bool unchanged = false; // nothing changed: the frame before is shown longer
    detail::CodedImage image;
    // RGBA of `area` as shown: the palette entries of the coded pixels;
    // transparent where the frame before stays.
    std::vector<std::uint8_t> shown;
    std::string failure;
};

} // namespace

struct GifDiffStream {
    std::FILE* file = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> shown; // per pixel, the colour last coded
    std::vector<std::uint32_t> row;
    // Lossy sources only: per pixel, the colour the file shows (kNeverShown
    // until known), the frame that coded it last, and how often it was
    // coded again since it last changed, and how far off it was shown
    // before the last of those (a refresh that did not bring it closer is
    // not tried again: the palette cannot do better).
    std::vector<std::uint32_t> displayed;
    std::vector<std::int64_t> codedIn;
    std::vector<std::uint8_t> refreshes;
    std::vector<std::uint8_t> missedBefore;
    int maxInFlight = 2;
    int tolerance = 0; // where the source has detail
    int flatTolerance = 0;
    bool lossy = false; // flat areas and refreshes
    // An 18-bit histogram and 18-bit cells, the box of the largest error
    // split first, three refining rounds, half the error spread and only
    // where the palette misses by more than 6 levels: on two 800 x 560
    // desktop recordings (bench_video_gif, exact differences) SSIM rises
    // from 0.985 and 0.969 to 0.997 and 0.996 at about the same size.
    detail::CoderFidelity fidelity { true, 0.5f, true, 3, 6, true };

    std::mutex mutex;
    std::condition_variable jobReady;
    std::condition_variable resultReady;
    std::deque<Job> jobs;
    std::map<std::int64_t, Result> results;
    // Pixel buffers of finished jobs, used again: a fresh 4 MB buffer per
    // frame costs more in zeroing and page faults than its coding.
    std::vector<std::vector<std::uint8_t>> spare;
    std::int64_t submitted = 0;
    std::int64_t written = 0;
    bool stopping = false;
    std::vector<std::thread> workers;

    // Written by the caller's thread only.
    Result pending;
    bool hasPending = false;
    detail::CodedImage blank; // 1 x 1 transparent
    bool failed = false;
    std::string failure;

    ~GifDiffStream()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        jobReady.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        if (file)
            std::fclose(file);
    }

    void work()
    {
        std::unique_ptr<detail::ImageCoder> coder;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                jobReady.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Result result;
            result.sequence = job.sequence;
            result.area = job.area;
            result.delay = job.delay;
            try {
                if (!coder)
                    coder = std::make_unique<detail::ImageCoder>(fidelity);
                // The job's pixels become the colours shown, read back by
                // the writer.
                coder->code(job.pixels.data(), 2, job.area.width, job.area.height, &result.image,
                    lossy ? job.pixels.data() : nullptr);
            } catch (const std::bad_alloc&) {
                result.failure = detail::kOutOfMemory;
            }
            result.shown = std::move(job.pixels);
            {
                std::lock_guard lock(mutex);
                results.emplace(job.sequence, std::move(result));
            }
            resultReady.notify_all();
        }
    }

    void flushPending()
    {
        if (!hasPending || failed)
            return;
        hasPending = false;
        std::vector<std::uint8_t> bytes;
        const Area& a = pending.area;
        detail::appendImage(&bytes, pending.image, a.left, a.top, a.width, a.height, pending.delay);
        if (!detail::writeBytes(file, bytes)) {
            failed = true;
            failure = detail::kWriteFailed;
        }
    }

    // Notes the colours `result` shows for the pixels it coded last, then
    // gives its buffer back.
    void noteShown(Result& result)
    {
        const Area& a = result.area;
        const std::uint8_t* in = result.shown.data();
        for (int y = 0; y < a.height && lossy && !result.shown.empty(); ++y) {
            const std::size_t start = std::size_t(a.top + y) * std::size_t(width) + std::size_t(a.left);
            for (int x = 0; x < a.width; ++x, in += 4) {
                if (in[3] == 0 || codedIn[start + std::size_t(x)] != result.sequence)
                    continue;
                displayed[start + std::size_t(x)]
                    = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | std::uint32_t(in[2]);
            }
        }
        if (result.shown.empty())
            return;
        std::lock_guard lock(mutex);
        spare.push_back(std::move(result.shown));
    }

    // Called in sequence order on the caller's thread.
    void write(Result&& result)
    {
        noteShown(result);
        if (failed)
            return;
        if (!result.failure.empty()) {
            failed = true;
            failure = result.failure;
            return;
        }
        if (result.unchanged) {
            if (hasPending && pending.delay + result.delay <= 65535) {
                pending.delay += result.delay;
                return;
            }
            flushPending();
            result.area = Area { 0, 0, 1, 1 };
            result.image = blank;
        } else {
            flushPending();
        }
        pending = std::move(result);
        hasPending = true;
    }

    // Writes every finished result that is next in order; with `until`,
    // waits until fewer than `until` frames are in flight.
    void drain(std::int64_t until)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            auto next = results.find(written);
            if (next != results.end()) {
                Result result = std::move(next->second);
                results.erase(next);
                ++written;
                lock.unlock();
                write(std::move(result));
                lock.lock();
                continue;
            }
            if (submitted - written < until)
                return;
            resultReady.wait(lock);
        }
    }

    enum class Coding { Kept, Changed, Refreshed };

    // How the pixel `x` of `row` (the frame's row starting at `start`) is
    // treated in frame `sequence`: coded when its colour changed beyond the
    // tolerance of its area, or (lossy sources, flat areas) coded again when
    // what is shown misses it and a calmer frame may do better.
    // `exact`: the frame compares exactly (GifDiffStreamAddFrame).
    Coding coding(std::size_t start, int x, std::int64_t sequence, bool exact) const
    {
        const std::size_t index = start + std::size_t(x);
        const std::uint32_t colour = row[std::size_t(x)];
        if (!lossy || exact)
            return alike(colour, shown[index], exact ? 0 : tolerance) ? Coding::Kept : Coding::Changed;
        const bool flat = (x == 0 || distance(colour, row[std::size_t(x - 1)]) <= kFlatDistance)
            && (x + 1 == width || distance(colour, row[std::size_t(x + 1)]) <= kFlatDistance);
        if (!alike(colour, shown[index], flat ? flatTolerance : tolerance))
            return Coding::Changed;
        if (!flat || refreshes[index] >= kMaxRefreshes || sequence - codedIn[index] < kRefreshLagFrames)
            return Coding::Kept;
        const int missed = distance(colour, displayed[index]);
        const bool refresh
            = missed > kRefreshDistance && (refreshes[index] == 0 || missed < missedBefore[index]);
        return refresh ? Coding::Refreshed : Coding::Kept;
    }

    // Compares the frame with what is shown; returns the changed area's job,
    // or an empty area when nothing changed.
    Job difference(const unsigned char* pixels, int format, int delay, bool exact)
    {
        const std::int64_t sequence = submitted;
        const int bytesPerPixel = BytesPerPixelFor(format);
        const std::size_t rowBytes = std::size_t(width) * std::size_t(bytesPerPixel);
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y) {
            detail::readOpaqueRow(pixels + rowBytes * std::size_t(y), format, width, row.data());
            const std::size_t start = std::size_t(y) * std::size_t(width);
            int x = 0;
            while (x < width && coding(start, x, sequence, exact) == Coding::Kept)
                ++x;
            if (x == width)
                continue;
            int last = width - 1;
            while (coding(start, last, sequence, exact) == Coding::Kept)
                --last;
            left = std::min(left, x);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
        Job job;
        job.delay = delay;
        if (right < 0)
            return job;
        job.area = Area { left, top, right - left + 1, bottom - top + 1 };
        {
            std::lock_guard lock(mutex);
            if (!spare.empty()) {
                job.pixels = std::move(spare.back());
                spare.pop_back();
            }
        }
        // Buffers only grow: what lies beyond the area is never read.
        const std::size_t bytes = std::size_t(job.area.width) * std::size_t(job.area.height) * 4;
        if (job.pixels.size() < bytes)
            job.pixels.resize(bytes);
        std::uint8_t* out = job.pixels.data();
        for (int y = top; y <= bottom; ++y) {
            detail::readOpaqueRow(pixels + rowBytes * std::size_t(y), format, width, row.data());
            const std::size_t start = std::size_t(y) * std::size_t(width);
            for (int x = left; x <= right; ++x, out += 4) {
                const std::uint32_t colour = row[std::size_t(x)];
                const std::size_t index = start + std::size_t(x);
                const Coding how = coding(start, x, sequence, exact);
                if (how == Coding::Kept) {
                    std::memset(out, 0, 4);
                    continue;
                }
                shown[index] = colour;
                if (lossy) {
                    refreshes[index] = how == Coding::Refreshed ? refreshes[index] + 1 : 0;
                    missedBefore[index] = std::uint8_t(std::min(distance(colour, displayed[index]), 255));
                    codedIn[index] = sequence;
                }
                out[0] = std::uint8_t(colour >> 16);
                out[1] = std::uint8_t(colour >> 8);
                out[2] = std::uint8_t(colour);
                out[3] = 255;
            }
        }
        return job;
    }
};

GifDiffStream* GifDiffStreamBegin(
    int width, int height, const std::string& path, int threads, std::string* error, int tolerance)
{
    if (width < 1 || width > 65535 || height < 1 || height > 65535) {
        detail::fail(error, "GifEncoder: 帧尺寸非法");
        return nullptr;
    }
    const std::int64_t pixels = std::int64_t(width) * height;
    if (pixels > kMaxFramePixels) {
        detail::fail(error, detail::kTooManyPixels);
        return nullptr;
    }
    std::unique_ptr<GifDiffStream> stream;
    try {
        stream = std::make_unique<GifDiffStream>();
        stream->width = width;
        stream->height = height;
        stream->tolerance = std::clamp(tolerance, 0, 255);
        stream->flatTolerance = std::min(stream->tolerance, kFlatTolerance);
        stream->lossy = stream->tolerance > 0;
        stream->shown.assign(std::size_t(pixels), kNeverShown);
        if (stream->lossy) {
            stream->displayed.assign(std::size_t(pixels), kNeverShown);
            stream->codedIn.assign(std::size_t(pixels), -1);
            stream->refreshes.assign(std::size_t(pixels), 0);
            stream->missedBefore.assign(std::size_t(pixels), 0);
        }
        stream->row.resize(std::size_t(width));
        const std::uint8_t clear[4] = { 0, 0, 0, 0 };
        detail::ImageCoder().code(clear, 2, 1, 1, &stream->blank);
    } catch (const std::bad_alloc&) {
        detail::fail(error, detail::kOutOfMemory);
        return nullptr;
    }
    stream->file = std::fopen(path.c_str(), "wb");
    if (!stream->file) {
        detail::fail(error, "GifEncoder: 打开输出文件失败 " + path);
        return nullptr;
    }
    if (!detail::writeBytes(stream->file, detail::fileHeader(width, height))) {
        stream->failed = true;
        stream->failure = detail::kWriteFailed;
    }
    if (threads < 1)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t frameBytes = pixels * 4;
    stream->maxInFlight
        = int(std::clamp<std::int64_t>(kInFlightBytes / frameBytes, 1, std::int64_t(threads) * 2));
    // A refresh needs the colours shown kRefreshLagFrames frames before.
    if (stream->lossy)
        stream->maxInFlight = std::min(stream->maxInFlight, kRefreshLagFrames);
    threads = std::min(threads, stream->maxInFlight);
    try {
        for (int i = 0; i < threads; ++i)
            stream->workers.emplace_back([s = stream.get()] { s->work(); });
    } catch (const std::system_error&) {
        if (stream->workers.empty()) {
            detail::fail(error, detail::kOutOfMemory);
            return nullptr; // the destructor closes the file; the caller removes it
        }
    }
    return stream.release();
}

int GifDiffStreamAddFrame(GifDiffStream* stream, const unsigned char* pixels, int format, int width,
    int height, int delay, std::string* error, bool exact)
{
    if (!stream || !pixels || !stream->file)
        return detail::fail(error, "GifEncoder: 流未初始化或帧数据为空");
    if (width != stream->width || height != stream->height)
        return detail::fail(error, "GifEncoder: 帧尺寸与流不一致");
    delay = std::clamp(delay, 1, 65535);
    stream->drain(stream->maxInFlight);
    if (stream->failed)
        return detail::fail(error, stream->failure);
    Job job;
    try {
        job = stream->difference(pixels, format, delay, exact);
    } catch (const std::bad_alloc&) {
        return detail::fail(error, detail::kOutOfMemory);
    }
    {
        std::lock_guard lock(stream->mutex);
        job.sequence = stream->submitted++;
        if (job.area.width == 0) {
            Result result;
            result.unchanged = true;
            result.delay = delay;
            stream->results.emplace(job.sequence, std::move(result));
        } else {
            stream->jobs.push_back(std::move(job));
        }
    }
    stream->jobReady.notify_one();
    stream->drain(stream->maxInFlight);
    return stream->failed ? detail::fail(error, stream->failure) : 0;
}

int GifDiffStreamEnd(GifDiffStream* stream, std::string* error)
{
    if (!stream)
        return 0;
    std::unique_ptr<GifDiffStream> owned(stream);
    owned->drain(1);
    owned->flushPending();
    std::FILE* file = owned->file;
    owned->file = nullptr;
    const bool finished = file && detail::finishFile(file);
    if (owned->failed)
        return detail::fail(error, owned->failure);
    return finished ? 0 : detail::fail(error, detail::kWriteFailed);
}

} // namespace GifEncoder
