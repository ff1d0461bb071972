#pragma once

#include <QImage>
#include <QString>

namespace kivrel {

struct FilenameContext;
struct OutputOptions;
struct SettingsConfig;

// A copy to the clipboard in two halves: the costly one (output options,
// PNG encoding, the clipboard file) runs on any thread; the clipboard
// itself is set on the GUI thread.
struct ClipboardCopy {
    QImage image;
    QString filePath; // empty: the image alone goes to the clipboard
    QByteArray png; // the clipboard file's bytes, offered to readers of image/png
    bool withImage = false; // with a file: the image in the same clipboard item
};

ClipboardCopy prepareClipboardCopy(
    const QImage& image, const SettingsConfig& config, const FilenameContext& context);
void deliverClipboardCopy(const ClipboardCopy& copy);
// The image as every output hands it on: scaled and bordered as set.
QImage outputImageOf(const QImage& image, const SettingsConfig& config);
// The options of that, as set.
OutputOptions outputOptionsOf(const SettingsConfig& config);

} // namespace kivrel
