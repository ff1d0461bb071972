#pragma once

// What an export of a whole guide is made from: the items of its visible
// steps with their pictures rendered, the options taken from its cover, the
// proposed file name, and the one call that writes any of the formats.
// Everything here works on copies and may run on any thread.

#include "steps/ExportItem.h"
#include "steps/StepDocument.h"

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace kivrel::steps {

enum class GuideFormat : int { Html = 0, Pdf = 1, Markdown = 2, Docx = 3, Pptx = 4, Scorm = 5, Json = 6 };

// Width the pictures of a single HTML page are scaled to.
inline constexpr int kHtmlExportImageWidth = 1600;
// Longest proposed file name before the suffix, in characters (code points).
inline constexpr int kMaxExportNameLength = 80;
// Accent of a cover without a valid one.
inline constexpr QRgb kDefaultCoverAccent = 0xFF007DFF;

// The full-size picture of an image file of the guide; null when it cannot
// be read.
using StepImageSource = std::function<QImage(const QString& name)>;
// Called after each item with the items done and their total.
using ExportProgress = std::function<void(int done, int total)>;

// Whether any step is left once the hidden ones are taken out.
bool hasExportableSteps(const StepDocument& doc);

// One item per step that is not hidden, in guide order, numbered as the step
// list shows them; image steps get their picture with its annotations drawn
// in. `images` null: the guide folder's files. Stops early, with the items
// made so far, once `cancel` holds true.
QList<ExportItem> buildExportItems(const StepDocument& doc, const QString& dir,
    const StepImageSource& images = {}, const std::atomic<bool>* cancel = nullptr,
    const ExportProgress& progress = {});

// The cover's date text trimmed, else the creation date as "yyyy-MM-dd",
// else empty.
QString coverDateText(const StepDocument& doc);

// The cover's texts, its accent (else #007DFF), its date (else the creation
// date) and, for an enabled cover, its logo read from the guide folder.
ExportOptions exportOptionsFor(const StepDocument& doc, const QString& dir);

// "<title>.<suffix>": characters no file name should hold replaced by "-",
// "steps" for a blank title, cut to kMaxExportNameLength code points.
QString exportFileName(const QString& title, const QString& suffix);
QString exportSuffix(GuideFormat format);

// One export with copies of all it reads, to be run on a worker.
struct GuideExportJob {
    GuideFormat format = GuideFormat::Html;
    QString path;
    QString title;
    StepDocument doc;
    QString dir;
    ExportOptions options; // its cancel flag is the one runGuideExport() is given
};

struct GuideExportResult {
    bool ok = false;
    bool cancelled = false;
    QString error; // empty when cancelled
};

// Builds the items and writes them; progress runs from 0 to total + 1 where
// the last step is the writing.
GuideExportResult runGuideExport(
    const GuideExportJob& job, const std::atomic<bool>* cancel, const ExportProgress& progress = {});

// Writes the items in `format`; a cancelled write (options.cancel) returns
// false with an empty error and leaves `path` as it was.
bool writeGuide(GuideFormat format, const QString& path, const QString& title, const QList<ExportItem>& items,
    const ExportOptions& options, QString* error);

} // namespace kivrel::steps
