#pragma once

#include <QImage>
#include <QStringList>

class QMimeData;
class QString;

// Clipboard content (an image, files, HTML, plain text or source code)
// turned into one image, so that it can be pinned like a screenshot. Text is
// laid out with Qt's rich-text document on a card with a 20-px free border.
// Run on the GUI thread (system fonts and text layout).
namespace kivrel::clipboard {

enum class ContentKind : int {
    None = 0,
    Image = 1,
    Files = 2,
    Html = 3,
    Text = 4,
};

struct RenderResult {
    QImage image; // null when nothing was rendered
    ContentKind kind = ContentKind::None;
};

// Whether plain text reads as source code (at least 40 % of its non-blank
// lines look like code, and it has at least two lines).
bool looksLikeCode(const QString& text);
QImage renderHtml(const QString& html, double dpr, int maxWidth);
QImage renderText(const QString& text, bool code, double dpr, int maxWidth);
// The first kind of content that renders wins: image, files, HTML, text.
RenderResult renderMimeData(const QMimeData* mimeData, double dpr, int maxWidth);

// The parts of a file list card: a size as "1.5 KB" or "1.0 MB", and the
// HTML table of the first rows (icon, escaped name, size) with a last row
// counting the paths left out.
QString fileSizeText(qint64 bytes);
QString fileListHtml(const QStringList& paths);

// Limits of what is laid out.
inline constexpr int kMaxTextChars = 20000;
inline constexpr qint64 kMaxFileBytes = 262144;
inline constexpr int kMaxFileRows = 10;
inline constexpr int kCardPadding = 20;
inline constexpr int kMaxTextHeight = 5960;

} // namespace kivrel::clipboard
