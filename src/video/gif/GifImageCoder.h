#pragma once

// Turns one image into GIF bytes: median-cut palette over a 15-bit colour
// histogram, Floyd-Steinberg error diffusion and LZW coding. The working
// memory is kept between images, so one coder per thread codes many frames
// without new allocations; the bytes do not depend on what it coded before.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace GifEncoder::detail {

// One image ready to be written: palette, transparency and LZW data.
struct CodedImage {
    std::uint8_t palette[768] = {};
    bool transparent = false; // index 255 is the transparent colour
    std::vector<std::uint8_t> lzw; // the coded bytes, not yet in sub-blocks
};

// How closely an image is matched. The plain coder cuts a 15-bit histogram,
// splits the box of the widest colour extent, maps each pixel through its
// 15-bit cell's centre and spreads the whole error. The frame-difference
// stream's coder cuts an 18-bit histogram (`fineHistogram`), maps through
// 18-bit cells, splits the box whose mean leaves the largest squared error,
// moves the palette to its cells' means in a few refining rounds, and
// spreads `diffusion` of the error, only from pixels its entry misses by
// more than `ditherThreshold` on some channel.
struct CoderFidelity {
    bool fineCells = false;
    float diffusion = 1.0f;
    bool splitLargestError = false;
    int refineRounds = 0;
    int ditherThreshold = -1;
    bool fineHistogram = false;
};

class ImageCoder {
public:
    explicit ImageCoder(CoderFidelity fidelity = {});
    ~ImageCoder();
    ImageCoder(const ImageCoder&) = delete;
    ImageCoder& operator=(const ImageCoder&) = delete;

    // Codes width x height pixels of `format` (rows without padding). With
    // `shown` (4 bytes a pixel, rows without padding; it may be `pixels`
    // themselves when they are format 2), the red, green and blue of each
    // opaque pixel are replaced by the palette entry it is shown in; the
    // bytes of transparent pixels stay. May throw std::bad_alloc.
    void code(const std::uint8_t* pixels, int format, int width, int height, CodedImage* out,
        std::uint8_t* shown = nullptr);

private:
    struct Box {
        std::vector<std::uint32_t> cells;
        bool splittable = true;
    };
    template <class Reader>
    void codeWith(const std::uint8_t* pixels, int width, int height, CodedImage* out, std::uint8_t* shown);
    void buildPalette(int maxColours);
    void refinePalette(int rounds);
    int nearest(int key);
    int keyOf(int red, int green, int blue) const;
    int histogramCell(int red, int green, int blue) const;

    CoderFidelity m_fidelity;
    int m_bits = 5; // per channel in the histogram

    // Histogram of 15-bit colours: count and channel sums per cell.
    std::vector<std::uint64_t> m_count, m_sumRed, m_sumGreen, m_sumBlue;
    std::vector<std::uint32_t> m_occupied;
    std::vector<Box> m_boxes;
    std::uint8_t m_palette[768] = {};
    int m_used = 0;
    std::vector<std::uint16_t> m_nearest; // palette index per 15- or 18-bit colour, kUnknown until asked
    std::vector<float> m_errors; // two rows of (red, green, blue) errors
    struct Dictionary;
    std::unique_ptr<Dictionary> m_dictionary;
};

// Appends the graphic control extension, the image descriptor, the local
// colour table and the data sub-blocks of one image.
void appendImage(std::vector<std::uint8_t>* out, const CodedImage& image, int left, int top, int width,
    int height, int delay);

// The file header for a logical screen of width x height, looping forever.
std::vector<std::uint8_t> fileHeader(int width, int height);

// One row of `count` pixels of `format` as 0x00RRGGBB words (alpha left out).
void readOpaqueRow(const std::uint8_t* pixels, int format, int count, std::uint32_t* out);

// Writes all bytes; false when the stream reports an error.
bool writeBytes(std::FILE* file, const std::vector<std::uint8_t>& bytes);
// Writes the trailer, flushes the file to the disk and closes it; false when
// any step failed (a full disk shows here at the latest).
bool finishFile(std::FILE* file);
// Removes a partly written file, but only a regular one: a device or a pipe
// given as the path stays.
void removePartialFile(const std::string& path);

// Stores `message` in `error` when given; returns -1, the encoder's failure.
inline int fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return -1;
}

inline constexpr char kWriteFailed[] = "GifEncoder: 写入输出文件失败";
inline constexpr char kTooManyPixels[] = "GifEncoder: 帧像素过多";
inline constexpr char kOutOfMemory[] = "GifEncoder: 内存不足";

} // namespace GifEncoder::detail
