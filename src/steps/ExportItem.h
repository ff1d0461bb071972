#pragma once

// What every guide export starts from: one item per exported step or text
// block in guide order, and the cover and style options, with the helpers
// the writers of the different formats share.

#include "steps/StepDocument.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace kivrel::steps {

struct ExportItem {
    qint32 number = 0; // major step number; 0: none
    QString title;
    QString desc; // plain description
    QImage image; // rendered step image; null for text-only items
    Callout callout = Callout::Plain; // a text block when not Plain
    qint32 sub = 0; // minor number; 1 or more marks a sub-step
    QString descRich; // rich description, may be empty

    // "4", "4.2", or empty for a text block or an unnumbered item.
    QString label() const;
};

struct ExportOptions {
    bool cover = false;
    QString subtitle;
    QString author;
    QString dateText; // written as it stands
    QImage logo; // null: no logo
    QColor accent = QColor(0x00, 0x7D, 0xFF);
    QString lang; // empty: the translated "zh-CN"
    // Read by the writers between items and before they replace the
    // target: once it holds true they stop, leave the target as it was and
    // return false with an empty error. Null: never cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

namespace exportdetail {

// Where an HTML page takes an image from: called with -1 for the cover logo.
using ImageSource = std::function<QString(int index, const ExportItem& item)>;

// Whether the export was cancelled through options.cancel.
bool cancelled(const ExportOptions& options);
// The end of a cancelled write: false with an empty *error.
bool stopped(QString* error);

// A text of the exports translated in the context "StepExport".
QString translated(const char* text);

void calloutPalette(Callout kind, QColor* fill, QColor* border);
QString calloutCssClass(Callout kind);
QString calloutTitle(const ExportItem& item);
QString calloutBody(const ExportItem& item);
// The sanitised rich description, else the plain one as rich HTML.
QString descHtml(const ExportItem& item);
// Whether the item has a description worth writing.
bool hasDescription(const ExportItem& item);
int stepCount(const QList<ExportItem>& items);
QString imageFileName(const ExportItem& item);
// imageFileName() of every item with an image, made unique across the list
// ("step-01.png", then "step-01_2.png" for a second item with that label);
// empty for items without an image. Text blocks never get one.
QList<QString> uniqueImageFileNames(const QList<ExportItem>& items);
QString langAttr(const ExportOptions& options);
QString accentHex(const ExportOptions& options);
// The author and the date text, trimmed and joined with " · " where both are set.
QString byLine(const ExportOptions& options);
// HTML element text: markup characters escaped, line feeds as "<br>".
QString htmlText(const QString& text);
// HTML text for places that cannot hold markup (titles, attributes): markup
// characters escaped, line breaks as spaces.
QString htmlLine(const QString& text);
// XML text: markup characters escaped; only characters XML allows are kept.
QString xmlText(const QString& text);
// Markdown inline text that stays text: every ASCII punctuation character
// escaped, line breaks as spaces.
QString markdownText(const QString& text);
// A relative link path with every unsafe character percent-encoded.
QString markdownLinkPath(const QString& path);
// PNG file bytes, scaled to `maxWidth` first when it is above 0 and narrower.
QByteArray pngBytes(const QImage& image, int maxWidth);
// Base64 of a PNG, or of a JPEG (quality 90, over white) when the PNG is
// larger than 1,536,000 bytes and the JPEG smaller.
QString encodeImageBase64(const QImage& image, int maxWidth, QString* mimeType);
// Runs `work(i)` for every i below `count` on up to the ideal thread count.
void parallelFor(int count, const std::function<void(int)>& work);

// The page of buildHtmlDocument() as UTF-8, built without a UTF-16 copy of it.
QByteArray buildHtmlUtf8(const QString& title, const QList<ExportItem>& items, const ExportOptions& options,
    const ImageSource& imageSource, const QString& headExtra, const QString& bodyExtra);
// One self-contained HTML page of the guide.
QString buildHtmlDocument(const QString& title, const QList<ExportItem>& items, const ExportOptions& options,
    const ImageSource& imageSource, const QString& headExtra, const QString& bodyExtra);

} // namespace exportdetail

} // namespace kivrel::steps
