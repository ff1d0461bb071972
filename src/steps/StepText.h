#pragma once

// The text under a click, read from the step's picture, for steps in
// windows that tell nothing about their elements (no accessibility).

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>

namespace kivrel::ocr {
class OcrService;
struct OcrResult;
} // namespace kivrel::ocr

namespace kivrel::steps {

// The part of a step picture read for the text under its click: a strip
// around the click (wide enough for a button's or a field's caption),
// `scale` device pixels per logical unit, inside the image.
QRect textCropAround(const QSize& imageSize, const QPointF& click, double scale);

// The line of `result` under `point`, or beside it by a few pixels (a click
// on a button rarely hits its letters); the smallest such line when there
// are several. Empty when none is, when the recogniser found no lines and
// read the whole picture as one, or when it failed.
QString textLineAt(const ocr::OcrResult& result, const QPointF& point);

// Reads with `service` and picks the line under the point.
std::function<QString(const QImage&, const QPointF&)> textReaderAt(ocr::OcrService* service);

} // namespace kivrel::steps
