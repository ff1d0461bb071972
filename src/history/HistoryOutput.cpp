#include "history/HistoryOutput.h"

#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "history/CaptureHistory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <algorithm>
#include <optional>
#include <utility>

namespace kivrel {

namespace {

// The record's selection in the captured picture; the whole picture when
// it has none.
QRectF selectionOf(const QImage& image, const HistoryRecord& record)
{
    if (record.rect.width() > 0 && record.rect.height() > 0)
        return record.rect;
    const double r = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    return QRectF(0, 0, image.width() / r, image.height() / r);
}

// The captured picture with its selection and annotations drawn.
QImage renderCaptured(QImage image, const HistoryRecord& record)
{
    if (image.isNull())
        return {};
    const QRectF selection = selectionOf(image, record);
    AnnotationManager annotations;
    annotations.loadFromJson(record.annotations, record.seqCounter, {}, 0);
    // The loaded picture is this call's own: shapes may be drawn on it.
    return ExportService::renderSelection(std::move(image), selection, &annotations);
}

// The captured picture cut to the record's selection, nothing drawn on it.
QImage cutSelection(const QImage& image, const HistoryRecord& record)
{
    if (image.isNull())
        return {};
    return ExportService::renderSelection(image, selectionOf(image, record), nullptr);
}

// Every field of a record that its output depends on.
bool sameOutputInputs(const HistoryRecord& a, const HistoryRecord& b)
{
    return a.id == b.id && a.uuid == b.uuid && a.imageFile == b.imageFile && a.renderedFile == b.renderedFile
        && a.dpr == b.dpr && a.rect == b.rect && a.annotations == b.annotations
        && a.seqCounter == b.seqCounter;
}

// The index's entry of `record` (same id and uuid), if it still has one.
std::optional<HistoryRecord> storedEntry(const CaptureHistory& history, const HistoryRecord& record)
{
    const QList<HistoryRecord> records = history.readIndex();
    const auto stored = std::find_if(records.cbegin(), records.cend(),
        [&record](const HistoryRecord& r) { return r.id == record.id && r.uuid == record.uuid; });
    if (stored == records.cend())
        return std::nullopt;
    return *stored;
}

} // namespace

QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record)
{
    const QImage rendered = history.loadRendered(record);
    if (!rendered.isNull())
        return rendered;
    // Loaded ready to paint on: the annotated copy needs no conversion.
    return renderCaptured(history.loadImage(record, true), record);
}

QImage renderHistoryCapture(const CaptureHistory& history, const HistoryRecord& record)
{
    const QImage captured = cutSelection(history.loadImage(record), record);
    return captured.isNull() ? history.loadRendered(record) : captured;
}

QStringList historyTypedTexts(const HistoryRecord& record)
{
    QStringList texts;
    const QJsonArray shapes = QJsonDocument::fromJson(record.annotations.toUtf8()).array();
    for (const QJsonValue& value : shapes) {
        const QJsonObject shape = value.toObject();
        if (shape.value(QLatin1String("type")).toString() != QLatin1String("text"))
            continue;
        const QString text = shape.value(QLatin1String("text")).toString().trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

QString withTypedTexts(const QString& recognised, const QStringList& typed)
{
    QString text = recognised;
    for (const QString& line : typed) {
        if (text.contains(line, Qt::CaseInsensitive))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += line;
    }
    return text;
}

HistoryOutputReadAhead::HistoryOutputReadAhead(const CaptureHistory& history, const HistoryRecord& record)
    : m_record(record)
{
    // A record changed or removed since the request was made is rendered
    // under the lock, as it is then.
    if (!entryMatches(history))
        return;
    m_read = true;
    // Stamped before reading: a file replaced in between has another stamp
    // by the time it is checked, so what was read is not used.
    m_renderedPath = history.renderedPath(record);
    m_renderedStamp = history::fileStampOf(m_renderedPath);
    m_image = history.loadRendered(record);
    if (!m_image.isNull())
        return;
    m_imageRead = true;
    m_imagePath = history.imagePath(record);
    m_imageStamp = history::fileStampOf(m_imagePath);
    m_image = renderCaptured(history.loadImage(record, true), record);
}

bool HistoryOutputReadAhead::entryMatches(const CaptureHistory& history) const
{
    const std::optional<HistoryRecord> stored = storedEntry(history, m_record);
    return stored && sameOutputInputs(*stored, m_record);
}

bool HistoryOutputReadAhead::isCurrent(const CaptureHistory& history) const
{
    if (!m_read || !entryMatches(history))
        return false;
    if (history::fileStampOf(m_renderedPath) != m_renderedStamp)
        return false;
    return !m_imageRead || history::fileStampOf(m_imagePath) == m_imageStamp;
}

QImage renderHistoryOutputAhead(const CaptureHistory& history, const HistoryRecord& record, QMutex& lock,
    const std::function<void()>& onLocked)
{
    std::optional<HistoryOutputReadAhead> ahead(std::in_place, history, record);
    QMutexLocker locker(&lock);
    if (onLocked)
        onLocked();
    if (ahead->isCurrent(history))
        return ahead->image();
    // Its picture goes before another is made: two at once would double the
    // memory a 4K render takes.
    ahead.reset();
    // Changed meanwhile: rendered as the store has it now. A record the
    // index no longer has gives nothing, even where its picture file is
    // still there because another record shares it.
    const std::optional<HistoryRecord> stored = storedEntry(history, record);
    return stored ? renderHistoryOutput(history, *stored) : QImage();
}

} // namespace kivrel
