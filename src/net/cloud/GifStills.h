#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

namespace kivrel::app {

// ---- Pictures of an animated GIF at chosen images ----
//
// The images' data are decoded by giflib, each on its own and side by side
// on a few threads; the pictures are laid over each other in order. A file
// is read up to its first damaged image: whatever giflib cannot decode
// cleanly (data cut short or broken, an image of no size, a block it does
// not know) ends the reading there, whether the images are decoded side by
// side or one by one.

// A palette as a GIF holds it.
struct GifPalette {
    std::array<QRgb, 256> colours {};
    int count = 0; // 0: none
};

// The picture an animated GIF shows after each image, laid over the one
// before the way Qt's GIF reader does (so the pictures match the ones the
// program showed until now): the first picture starts cleared (to the
// transparent colour, else the background colour, where the first image
// does not cover the screen) and takes every pixel of the first image,
// later images leave their transparent pixels; an image without a graphic
// control block keeps the transparent index of the one before; a picture
// is ARGB32 when the first image has a transparent index, else RGB32.
// Images reaching past the screen are cut to it.
class GifCanvas {
public:
    // `screen` is the logical screen's size (0 x 0: the first image's far
    // corner), `screenFlags` and `background` its descriptor's bytes.
    GifCanvas(QSize screen, int screenFlags, int background, const GifPalette& global);

    // The size the pictures will have when the first image lies at
    // `firstImage`; empty when it is beyond what one picture may take
    // (Qt's limit on a decoded picture's memory and 16384 x 16384 pixels).
    static QSize pictureSize(QSize screen, const QRect& firstImage);

    // A graphic control block's bytes (the first sub-block, `length` bytes).
    void control(const unsigned char* block, int length);
    // Lays one image over the picture: `pixels` are its colour indexes from
    // its top left corner, `stride` bytes a row (only the part on the
    // screen is read). False when the picture cannot be allocated.
    bool draw(const QRect& image, const GifPalette* local, const unsigned char* pixels, qsizetype stride);
    const QImage& picture() const { return m_picture; }

private:
    void disposePrevious();
    void fill(int left, int top, int width, int height, QRgb colour);
    QRgb colour(int index) const;

    QSize m_screen;
    int m_globalCount = 0;
    int m_background = -1;
    GifPalette m_global;
    bool m_hasGlobal = false;
    const GifPalette* m_palette = nullptr; // the latest image's
    int m_paletteCount = 0;
    int m_transparent = -1;
    int m_disposal = 0;
    bool m_disposed = true;
    int m_frame = -1;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    GifPalette m_local;
    QImage m_picture;
    QList<QRgb> m_saved; // under the latest image, for "restore previous"
};

struct GifStills {
    QList<QImage> pictures; // in the order of `indexes`
    QList<int> indexes; // the images they show
    int imageCount = 0; // images found in the file's blocks
    QString error; // empty when every image up to the last one asked decoded cleanly
};

// The images whose pictures `uploadFramesFromGif` sends: `count` (held to
// 1..12) evenly spaced ones of `imageCount`, the first and the last among
// them; each image at most once.
QList<int> gifStillIndexes(int imageCount, int count);

struct GifStillsRead {
    int imageCount = 0;
    QString error;
};

// The pictures of the GIF at `path` after the images gifStillIndexes picks,
// up to the first damaged image (whose cause `error` names), handed to
// `still` in order as they are made (on the calling thread), so that they
// need not be held at full size. `threads` decode side by side (0: one per
// processor at hand; 1: one by one).
GifStillsRead readGifStills(
    const QString& path, int count, int threads, const std::function<void(int index, const QImage&)>& still);
// The same with the pictures gathered.
GifStills readGifStills(const QString& path, int count, int threads = 0);

} // namespace kivrel::app
