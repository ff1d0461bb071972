#pragma once

#include "net/FeedbackService.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kivrel::ui {

// Largest screenshot attachment.
constexpr qint64 kMaxFeedbackImageBytes = 3 * 1024 * 1024;
// Largest picture file read at all; a larger one is refused unread.
constexpr qint64 kMaxFeedbackSourceBytes = 256 * 1024 * 1024;

// An image attachment of `image` within the size limit: PNG when that fits,
// else JPEG at falling sizes and qualities (named <base>.jpg). No data when
// nothing fits or the image is null.
feedback::Attachment feedbackImageFromImage(const QImage& image, const QString& name);

// An image attachment of the picture file at `path`: PNG, JPEG and WebP
// files within the limit go unchanged; others are decoded and made an
// attachment as above. No data for anything that is not a readable regular
// picture file of at most kMaxFeedbackSourceBytes. Slow for large files: call
// it off the GUI thread.
feedback::Attachment feedbackImageFromFile(const QString& path);

// The picture of an attachment's data scaled to fit `box` (physical
// pixels), decoded at that size where the format allows; null when the data
// is no picture.
QImage feedbackThumbnail(const QByteArray& data, const QSize& box);

} // namespace kivrel::ui
