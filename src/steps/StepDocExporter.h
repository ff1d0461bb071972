#pragma once

// The guide writers. Each write function returns true once the whole file
// is on disk, or false with a message in *error (when error is not null);
// files are replaced only once their new content is complete, so a failed
// export leaves the previous file as it was. All functions may run on any
// thread, several at once.

#include "steps/ExportItem.h"

namespace kivrel::steps {

class StepDocExporter {
public:
    // The step image with its annotations painted over it; null for a null image.
    static QImage renderStep(
        const QImage& image, const QString& annotationsJson, const QString& seqCounterJson);
    // renderStep()'s picture made without painting the step image over a
    // blank one: its pixels are copied into memory kept for large pictures
    // and only the annotations are painted, the same pixels. Painting a
    // whole large picture hands Qt's shared thread pool a slice of work for
    // every few lines, ahead of the GUI thread's own painting there.
    static QImage renderStepCopied(
        const QImage& image, const QString& annotationsJson, const QString& seqCounterJson);
    static QString calloutLabel(Callout kind);
    static void calloutColors(Callout kind, QColor* fill, QColor* border);

    // One self-contained page: inline style, images as data: URIs at most
    // `imageWidth` wide.
    static QString toHtml(
        const QString& title, const QList<ExportItem>& items, int imageWidth, const ExportOptions& options);
    // toHtml() written to `path` as UTF-8.
    static bool writeHtml(const QString& path, const QString& title, const QList<ExportItem>& items,
        int imageWidth, QString* error, const ExportOptions& options);
    // The text at `path` and its images in "<base name>_images" beside it.
    static bool writeMarkdown(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
    // "kivrel-guide" JSON with its images in "<base name>_images" beside it.
    static bool writeJson(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
    // An A4 PDF at 150 dpi.
    static bool writePdf(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
    // A Word document (A4): cover, title, step count, one heading per step
    // with its description and picture, shaded boxes for text blocks.
    static bool writeDocx(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
    // A 16:9 presentation: a cover slide, then one slide per step or text block.
    static bool writePptx(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
    // A SCORM 1.2 package: the HTML page with its pictures under "images/",
    // reporting "incomplete" when opened and "completed" once read to the end.
    static bool writeScorm(const QString& path, const QString& title, const QList<ExportItem>& items,
        QString* error, const ExportOptions& options);
};

} // namespace kivrel::steps
