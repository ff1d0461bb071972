#include "video/gif/GifImageCoder.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

namespace GifEncoder::detail {

namespace {

constexpr int kCells = 32768; // 5 bits each of red, green and blue
constexpr std::uint16_t kUnknown = 0xFFFF;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kMaxCodes = 4096;

// The palette entry of the smallest squared distance to the colour, the
// lowest on equal distances.
template <class T> int nearestEntry(const std::uint8_t* palette, int used, T red, T green, T blue)
{
    int best = 0;
    T bestDistance = std::numeric_limits<T>::max();
    for (int i = 0; i < used; ++i) {
        const T dr = red - T(palette[i * 3]);
        const T dg = green - T(palette[i * 3 + 1]);
        const T db = blue - T(palette[i * 3 + 2]);
        const T distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int cellOf(int red, int green, int blue)
{
    return (red >> 3) * 1024 + (green >> 3) * 32 + (blue >> 3);
}

// Pixel readers, one per layout: the colour in 8 bits per channel, and
// whether the pixel is transparent.
struct Rgb565 {
    static constexpr int kBytes = 2;
    static bool read(const std::uint8_t* p, int& r, int& g, int& b)
    {
        const unsigned word = unsigned(p[0]) | (unsigned(p[1]) << 8);
        r = int(((word >> 11) & 31) * 255 / 31);
        g = int(((word >> 5) & 63) * 255 / 63);
        b = int((word & 31) * 255 / 31);
        return false;
    }
};
struct Rgba {
    static constexpr int kBytes = 4;
    static bool read(const std::uint8_t* p, int& r, int& g, int& b)
    {
        r = p[0];
        g = p[1];
        b = p[2];
        return p[3] < 16;
    }
};
struct Bgra {
    static constexpr int kBytes = 4;
    static bool read(const std::uint8_t* p, int& r, int& g, int& b)
    {
        b = p[0];
        g = p[1];
        r = p[2];
        return p[3] < 16;
    }
};
struct Rgb888 {
    static constexpr int kBytes = 3;
    static bool read(const std::uint8_t* p, int& r, int& g, int& b)
    {
        r = p[0];
        g = p[1];
        b = p[2];
        return false;
    }
};
struct Rgb10A2 {
    static constexpr int kBytes = 4;
    static bool read(const std::uint8_t* p, int& r, int& g, int& b)
    {
        const std::uint32_t word = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8)
            | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        r = int(((word & 1023) * 255 + 511) / 1023);
        g = int((((word >> 10) & 1023) * 255 + 511) / 1023);
        b = int((((word >> 20) & 1023) * 255 + 511) / 1023);
        return (word >> 30) == 0;
    }
};

// Codes packed least significant bit first into whole bytes.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>* out)
        : m_out(out)
    { }
    void put(int code, int width)
    {
        m_bits |= std::uint64_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_out->push_back(std::uint8_t(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void flush()
    {
        if (m_count > 0)
            m_out->push_back(std::uint8_t(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
    }

private:
    std::vector<std::uint8_t>* m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

void putLe16(std::vector<std::uint8_t>* out, int value)
{
    out->push_back(std::uint8_t(value & 0xFF));
    out->push_back(std::uint8_t((value >> 8) & 0xFF));
}

} // namespace

// The LZW dictionary, 4096 x 256 entries indexed by (prefix code x 256 +
// next index). An entry holds the dictionary's generation above its code, so
// emptying the dictionary is one increment instead of a 4 MiB fill.
struct ImageCoder::Dictionary {
    static constexpr std::uint32_t kGenerations = 1u << 20;
    Dictionary()
        : entries(
            static_cast<std::uint32_t*>(std::calloc(std::size_t(kMaxCodes) * 256, sizeof(std::uint32_t))))
    {
        if (!entries)
            throw std::bad_alloc();
    }
    ~Dictionary() { std::free(entries); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    void clear()
    {
        if (++generation >= kGenerations) {
            std::memset(entries, 0, std::size_t(kMaxCodes) * 256 * sizeof(std::uint32_t));
            generation = 1;
        }
    }
    std::uint32_t* entries;
    std::uint32_t generation = 1;
};

namespace {

// LZW coder of one image's index stream (minimum code size 8).
class LzwCoder {
public:
    LzwCoder(std::uint32_t* entries, std::uint32_t generation, std::vector<std::uint8_t>* out)
        : m_entries(entries)
        , m_generation(generation)
        , m_bits(out)
    {
        m_bits.put(kClearCode, 9);
    }
    // Returns true when the dictionary must be emptied (the caller bumps the
    // generation and hands it back through restart()).
    bool add(int index)
    {
        if (m_prefix < 0) {
            m_prefix = index;
            return false;
        }
        std::uint32_t& entry = m_entries[std::size_t(m_prefix) * 256 + std::size_t(index)];
        if ((entry >> 12) == m_generation) {
            m_prefix = int(entry & 0xFFF);
            return false;
        }
        m_bits.put(m_prefix, m_width);
        m_prefix = index;
        if (m_next < kMaxCodes) {
            entry = (m_generation << 12) | std::uint32_t(m_next);
            if (m_width < 12 && m_next == (1 << m_width))
                ++m_width;
            ++m_next;
            return false;
        }
        m_bits.put(kClearCode, m_width);
        m_width = 9;
        m_next = kFirstFreeCode;
        return true;
    }
    void restart(std::uint32_t generation) { m_generation = generation; }
    void finish()
    {
        m_bits.put(m_prefix, m_width);
        m_bits.put(kEndCode, m_width);
        m_bits.flush();
    }

private:
    std::uint32_t* m_entries;
    std::uint32_t m_generation;
    BitWriter m_bits;
    int m_prefix = -1;
    int m_width = 9;
    int m_next = kFirstFreeCode;
};

} // namespace

ImageCoder::ImageCoder(CoderFidelity fidelity)
    : m_fidelity(fidelity)
    , m_bits(fidelity.fineHistogram ? 6 : 5)
    , m_count(std::size_t(1) << (3 * m_bits))
    , m_sumRed(m_count.size())
    , m_sumGreen(m_count.size())
    , m_sumBlue(m_count.size())
    , m_nearest(fidelity.fineCells ? std::size_t(1) << 18 : std::size_t(kCells), kUnknown)
    , m_dictionary(std::make_unique<Dictionary>())
{
    m_occupied.reserve(m_count.size());
}

ImageCoder::~ImageCoder() = default;

void ImageCoder::code(
    const std::uint8_t* pixels, int format, int width, int height, CodedImage* out, std::uint8_t* shown)
{
    switch (format) {
    case 1:
        codeWith<Rgb565>(pixels, width, height, out, shown);
        break;
    case 3:
        codeWith<Bgra>(pixels, width, height, out, shown);
        break;
    case 4:
        codeWith<Rgb888>(pixels, width, height, out, shown);
        break;
    case 9:
        codeWith<Rgb10A2>(pixels, width, height, out, shown);
        break;
    default:
        codeWith<Rgba>(pixels, width, height, out, shown);
        break;
    }
}

template <class Reader>
void ImageCoder::codeWith(
    const std::uint8_t* pixels, int width, int height, CodedImage* out, std::uint8_t* shown)
{
    const std::size_t rowFloats = std::size_t(width) * 3;
    m_errors.assign(rowFloats * 2, 0.0f);
    out->lzw.clear();
    out->lzw.reserve(std::size_t(width) * std::size_t(height) / 4 + 64);
    for (const std::uint32_t cell : m_occupied) {
        m_count[cell] = 0;
        m_sumRed[cell] = 0;
        m_sumGreen[cell] = 0;
        m_sumBlue[cell] = 0;
    }
    m_occupied.clear();

    // Histogram of the opaque pixels.
    bool transparent = false;
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);
    const std::uint8_t* p = pixels;
    for (std::size_t i = 0; i < pixelCount; ++i, p += Reader::kBytes) {
        int r = 0, g = 0, b = 0;
        if (Reader::read(p, r, g, b)) {
            transparent = true;
            continue;
        }
        const int cell = histogramCell(r, g, b);
        ++m_count[cell];
        m_sumRed[cell] += std::uint64_t(r);
        m_sumGreen[cell] += std::uint64_t(g);
        m_sumBlue[cell] += std::uint64_t(b);
    }
    for (std::size_t cell = 0; cell < m_count.size(); ++cell) {
        if (m_count[cell] > 0)
            m_occupied.push_back(std::uint32_t(cell));
    }

    std::memset(m_palette, 0, sizeof m_palette);
    m_used = 1; // an image without opaque pixels has the one entry (0, 0, 0)
    if (!m_occupied.empty())
        buildPalette(transparent ? 255 : 256);
    std::fill(m_nearest.begin(), m_nearest.end(), kUnknown);

    // Floyd-Steinberg over two rows of errors, each index going straight to
    // the LZW coder.
    m_dictionary->clear();
    LzwCoder lzw(m_dictionary->entries, m_dictionary->generation, &out->lzw);
    float* current = m_errors.data();
    float* below = current + rowFloats;
    const float diffusion = m_fidelity.diffusion;
    const int ditherThreshold = m_fidelity.ditherThreshold;
    p = pixels;
    for (int y = 0; y < height; ++y) {
        const bool lastRow = y + 1 >= height;
        for (int x = 0; x < width; ++x, p += Reader::kBytes) {
            int r = 0, g = 0, b = 0;
            int index = 255;
            if (!Reader::read(p, r, g, b)) {
                float* e = current + std::size_t(x) * 3;
                const float v[3] = { float(r) + e[0], float(g) + e[1], float(b) + e[2] };
                int q[3];
                for (int c = 0; c < 3; ++c)
                    q[c] = std::clamp(static_cast<int>(v[c]), 0, 255);
                index = nearest(keyOf(q[0], q[1], q[2]));
                const std::uint8_t* chosen = m_palette + index * 3;
                if (shown)
                    std::memcpy(
                        shown + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4, chosen, 3);
                // A pixel its entry matches closely spreads nothing: flat
                // areas and text stay free of dithering noise.
                const int missed
                    = std::max({ std::abs(r - chosen[0]), std::abs(g - chosen[1]), std::abs(b - chosen[2]) });
                for (int c = 0; c < 3 && missed > ditherThreshold; ++c) {
                    const float error = (v[c] - float(chosen[c])) * diffusion;
                    if (x + 1 < width)
                        e[3 + c] += error * 0.4375f;
                    if (!lastRow) {
                        float* d = below + std::size_t(x) * 3 + c;
                        if (x > 0)
                            d[-3] += error * 0.1875f;
                        d[0] += error * 0.3125f;
                        if (x + 1 < width)
                            d[3] += error * 0.0625f;
                    }
                }
            }
            if (lzw.add(index)) {
                m_dictionary->clear();
                lzw.restart(m_dictionary->generation);
            }
        }
        std::swap(current, below);
        std::fill(below, below + rowFloats, 0.0f);
    }
    lzw.finish();

    std::memcpy(out->palette, m_palette, sizeof m_palette);
    out->transparent = transparent;
}

void ImageCoder::buildPalette(int maxColours)
{
    struct Extent {
        int low[3];
        int high[3];
    };
    const int bits = m_bits;
    const int top = (1 << bits) - 1;
    const auto axisValue
        = [bits, top](std::uint32_t cell, int axis) { return int(cell >> ((2 - axis) * bits)) & top; };
    const auto extentOf = [&](const Box& box) {
        Extent e { { top, top, top }, { 0, 0, 0 } };
        for (const std::uint32_t cell : box.cells) {
            for (int axis = 0; axis < 3; ++axis) {
                const int v = axisValue(cell, axis);
                e.low[axis] = std::min(e.low[axis], v);
                e.high[axis] = std::max(e.high[axis], v);
            }
        }
        return e;
    };

    const bool byError = m_fidelity.splitLargestError;
    // The squared colour error the box's mean leaves over its cells (taking
    // each cell at its own mean colour).
    const auto errorOf = [&](const Box& box) {
        double count = 0, red = 0, green = 0, blue = 0, squares = 0;
        for (const std::uint32_t cell : box.cells) {
            const double n = double(m_count[cell]);
            const double r = double(m_sumRed[cell]), g = double(m_sumGreen[cell]),
                         b = double(m_sumBlue[cell]);
            count += n;
            red += r;
            green += g;
            blue += b;
            squares += (r * r + g * g + b * b) / n;
        }
        return count > 0 ? squares - (red * red + green * green + blue * blue) / count : 0.0;
    };
    m_boxes.resize(1);
    m_boxes[0].cells.assign(m_occupied.begin(), m_occupied.end());
    m_boxes[0].splittable = true;
    std::vector<Extent> extents { extentOf(m_boxes[0]) };
    std::vector<double> errors { byError ? errorOf(m_boxes[0]) : 0.0 };
    while (int(m_boxes.size()) < maxColours) {
        int best = -1;
        int bestExtent = -1;
        double bestError = -1;
        for (int i = 0; i < int(m_boxes.size()); ++i) {
            if (!m_boxes[std::size_t(i)].splittable || m_boxes[std::size_t(i)].cells.size() < 2)
                continue;
            const Extent& e = extents[std::size_t(i)];
            const int extent = std::max({ e.high[0] - e.low[0], e.high[1] - e.low[1], e.high[2] - e.low[2] });
            if (byError) {
                if (extent >= 1 && errors[std::size_t(i)] > bestError) {
                    best = i;
                    bestExtent = extent;
                    bestError = errors[std::size_t(i)];
                }
                continue;
            }
            if (extent > bestExtent) {
                best = i;
                bestExtent = extent;
            }
        }
        if (best < 0 || bestExtent < 1)
            break;
        const Extent e = extents[std::size_t(best)];
        const int red = e.high[0] - e.low[0], green = e.high[1] - e.low[1], blue = e.high[2] - e.low[2];
        const int axis = (blue > red && blue > green) ? 2 : (green > red ? 1 : 0);

        Box& box = m_boxes[std::size_t(best)];
        std::uint64_t perValue[64] = {};
        std::uint64_t total = 0;
        for (const std::uint32_t cell : box.cells) {
            perValue[axisValue(cell, axis)] += m_count[cell];
            total += m_count[cell];
        }
        int split = 0;
        std::uint64_t running = 0;
        for (int v = 0; v <= top; ++v) {
            running += perValue[v];
            if (2 * running >= total) {
                split = v;
                break;
            }
        }
        // A box about half at its top value would otherwise put everything
        // in its low part and never split: keep one value on each side.
        split = std::clamp(split, e.low[axis], e.high[axis] - 1);
        Box high;
        std::vector<std::uint32_t> low;
        low.reserve(box.cells.size());
        for (const std::uint32_t cell : box.cells)
            (axisValue(cell, axis) <= split ? low : high.cells).push_back(cell);
        if (low.empty() || high.cells.empty()) {
            box.splittable = false;
            continue;
        }
        box.cells = std::move(low);
        extents[std::size_t(best)] = extentOf(box);
        extents.push_back(extentOf(high));
        if (byError) {
            errors[std::size_t(best)] = errorOf(box);
            errors.push_back(errorOf(high));
        }
        m_boxes.push_back(std::move(high));
    }

    m_used = std::min(maxColours, int(m_boxes.size()));
    for (int i = 0; i < m_used; ++i) {
        std::uint64_t count = 0, red = 0, green = 0, blue = 0;
        for (const std::uint32_t cell : m_boxes[std::size_t(i)].cells) {
            count += m_count[cell];
            red += m_sumRed[cell];
            green += m_sumGreen[cell];
            blue += m_sumBlue[cell];
        }
        if (count == 0)
            continue;
        m_palette[i * 3] = std::uint8_t(red / count);
        m_palette[i * 3 + 1] = std::uint8_t(green / count);
        m_palette[i * 3 + 2] = std::uint8_t(blue / count);
    }
    refinePalette(m_fidelity.refineRounds);
}

void ImageCoder::refinePalette(int rounds)
{
    // Each round moves every cell (at its mean colour) to its nearest entry
    // and every entry to the mean of its cells.
    std::vector<double> sums;
    for (int round = 0; round < rounds; ++round) {
        sums.assign(std::size_t(m_used) * 4, 0.0);
        for (const std::uint32_t cell : m_occupied) {
            const double count = double(m_count[cell]);
            const double red = double(m_sumRed[cell]) / count;
            const double green = double(m_sumGreen[cell]) / count;
            const double blue = double(m_sumBlue[cell]) / count;
            const int best = nearestEntry(m_palette, m_used, red, green, blue);
            double* sum = sums.data() + std::size_t(best) * 4;
            sum[0] += count;
            sum[1] += double(m_sumRed[cell]);
            sum[2] += double(m_sumGreen[cell]);
            sum[3] += double(m_sumBlue[cell]);
        }
        for (int i = 0; i < m_used; ++i) {
            const double* sum = sums.data() + std::size_t(i) * 4;
            if (sum[0] <= 0)
                continue; // no cell is nearest: the entry stays
            for (int c = 0; c < 3; ++c)
                m_palette[i * 3 + c] = std::uint8_t(std::lround(sum[1 + c] / sum[0]));
        }
    }
}

int ImageCoder::histogramCell(int red, int green, int blue) const
{
    if (m_bits == 6)
        return ((red >> 2) << 12) | ((green >> 2) << 6) | (blue >> 2);
    return cellOf(red, green, blue);
}

int ImageCoder::keyOf(int red, int green, int blue) const
{
    if (m_fidelity.fineCells)
        return ((red >> 2) << 12) | ((green >> 2) << 6) | (blue >> 2);
    return cellOf(red, green, blue);
}

int ImageCoder::nearest(int key)
{
    std::uint16_t& known = m_nearest[std::size_t(key)];
    if (known != kUnknown)
        return known;
    // The colour at the centre of the key's cell.
    int r = 0, g = 0, b = 0;
    if (m_fidelity.fineCells) {
        r = ((key >> 12) & 63) * 4 + 2;
        g = ((key >> 6) & 63) * 4 + 2;
        b = (key & 63) * 4 + 2;
    } else {
        r = ((key >> 10) & 31) * 8 + 4;
        g = ((key >> 5) & 31) * 8 + 4;
        b = (key & 31) * 8 + 4;
    }
    const int best = nearestEntry(m_palette, m_used, r, g, b);
    known = std::uint16_t(best);
    return best;
}

void appendImage(std::vector<std::uint8_t>* out, const CodedImage& image, int left, int top, int width,
    int height, int delay)
{
    out->reserve(out->size() + 800 + image.lzw.size() + image.lzw.size() / 255 + 1);
    const std::uint8_t control[] = { 0x21, 0xF9, 0x04, std::uint8_t(image.transparent ? 0x05 : 0x04) };
    out->insert(out->end(), std::begin(control), std::end(control));
    putLe16(out, delay);
    out->push_back(image.transparent ? 255 : 0);
    out->push_back(0x00);
    out->push_back(0x2C);
    putLe16(out, left);
    putLe16(out, top);
    putLe16(out, width);
    putLe16(out, height);
    out->push_back(0x87);
    out->insert(out->end(), std::begin(image.palette), std::end(image.palette));
    out->push_back(0x08);
    for (std::size_t at = 0; at < image.lzw.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, image.lzw.size() - at);
        out->push_back(std::uint8_t(length));
        out->insert(out->end(), image.lzw.begin() + std::ptrdiff_t(at),
            image.lzw.begin() + std::ptrdiff_t(at + length));
    }
    out->push_back(0x00);
}

std::vector<std::uint8_t> fileHeader(int width, int height)
{
    std::vector<std::uint8_t> out { 'G', 'I', 'F', '8', '9', 'a' };
    putLe16(&out, width);
    putLe16(&out, height);
    const std::uint8_t rest[] = { 0x70, 0x00, 0x00, 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
        '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00 };
    out.insert(out.end(), std::begin(rest), std::end(rest));
    return out;
}

void readOpaqueRow(const std::uint8_t* pixels, int format, int count, std::uint32_t* out)
{
    const auto readAll = [&](auto reader) {
        using Reader = decltype(reader);
        for (int i = 0; i < count; ++i, pixels += Reader::kBytes) {
            int r = 0, g = 0, b = 0;
            Reader::read(pixels, r, g, b);
            out[i] = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
        }
    };
    switch (format) {
    case 1:
        readAll(Rgb565 {});
        break;
    case 3:
        readAll(Bgra {});
        break;
    case 4:
        readAll(Rgb888 {});
        break;
    case 9:
        readAll(Rgb10A2 {});
        break;
    default:
        readAll(Rgba {});
        break;
    }
}

bool writeBytes(std::FILE* file, const std::vector<std::uint8_t>& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && !std::ferror(file);
}

bool finishFile(std::FILE* file)
{
    bool ok = std::fputc(0x3B, file) != EOF;
    ok = std::fflush(file) == 0 && ok;
    // Devices and pipes cannot be synced; a regular file must reach the disk
    // before it may replace anything.
    if (ok && ::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        ok = false;
    ok = !std::ferror(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void removePartialFile(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(path.c_str());
}

} // namespace GifEncoder::detail
