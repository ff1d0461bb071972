#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace kivrel::app {

// Preview stills sent with an upload: JPEGs of at most kMaxFrameBytes whose
// longer side is at most kMaxFrameSide pixels, at most kMaxFrames of them,
// in the order of the source. Pure functions, safe on any thread.
constexpr int kMaxFrameSide = 1280;
constexpr qsizetype kMaxFrameBytes = 1400000;
constexpr int kMaxFrames = 12;

// One frame, or empty when the image is null or no quality gets it small
// enough. Transparency is flattened onto white.
QByteArray encodeUploadFrame(const QImage& image);
// The same with another byte limit: qualities 80, 65, 50 and 35 are tried
// in turn until one fits. (Qt's encoder keeps even random pixels at
// 1280 x 1280 under kMaxFrameBytes at 80, so the lower ones serve encoders
// and limits that differ.)
QByteArray encodeUploadFrame(const QImage& image, qsizetype maxBytes);
// Up to `count` (held to 1..12) frames at evenly spaced times of a video;
// empty when it does not open. With `error`, an empty result says why
// there (the reader's reason, or "no frame could be decoded").
QList<QByteArray> uploadFramesFromVideo(const QString& path, int count, QString* error = nullptr);
// Up to `count` evenly spaced images of a GIF (or any image file); a still
// gives one. A GIF's images are decoded side by side (see GifStills.h) and
// read up to the first damaged one: the stills before it are kept, and
// `error` names the damage. With `error`, an empty result says why there
// (the reader's reason).
QList<QByteArray> uploadFramesFromGif(const QString& path, int count, QString* error = nullptr);
// Up to `count` evenly spaced images of a list.
QList<QByteArray> uploadFramesFromImages(const QList<QImage>& images, int count);

} // namespace kivrel::app
