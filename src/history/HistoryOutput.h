#pragma once

#include "history/HistoryRecord.h"
#include "history/HistoryStorage.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QMutex;

namespace kivrel {

class CaptureHistory;

// The output image of a screenshot record: its edited output when there is
// one, else the captured image rendered with its selection and the
// annotations stored with it. Null when its files are missing.
QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record);

// What a record's text is read from: the captured pixels of its selection,
// without the annotations or a watermark drawn over them (an arrow across a
// word would hide it from the reader). Records whose captured picture is
// gone give their output instead; null when neither can be read.
QImage renderHistoryCapture(const CaptureHistory& history, const HistoryRecord& record);

// The texts typed into the record's text shapes, in drawing order, each
// trimmed; empty ones left out.
QStringList historyTypedTexts(const HistoryRecord& record);

// Recognised text with the typed texts added as lines of their own, each
// one only when the recognised text does not hold it already.
QString withTypedTexts(const QString& recognised, const QStringList& typed);

// The output of a record read and rendered without the history lock, with
// what it was made from: the record's entry in the index, as far as the
// render reads it, and the files read. A running history job may change
// the record meanwhile; `isCurrent`, asked with the lock held, says whether
// the store still holds exactly that, so the picture is the record's
// output as it is now.
class HistoryOutputReadAhead {
public:
    HistoryOutputReadAhead(const CaptureHistory& history, const HistoryRecord& record);

    const QImage& image() const { return m_image; }
    bool isCurrent(const CaptureHistory& history) const;

private:
    // The index entry of `m_record` matches it in every field the render
    // reads.
    bool entryMatches(const CaptureHistory& history) const;

    HistoryRecord m_record;
    bool m_read = false;
    QString m_renderedPath;
    history::FileStamp m_renderedStamp;
    // Only what the render opened counts: the captured image is not read
    // while an edited output is there.
    bool m_imageRead = false;
    QString m_imagePath;
    history::FileStamp m_imageStamp;
    QImage m_image;
};

// The output of `record` as the store holds it once every history job
// that runs now is done: its files are read and rendered before `lock` is
// taken, and with it held only checked to be unchanged; a record changed
// meanwhile is rendered again under the lock. `onLocked` runs once the
// lock is taken.
QImage renderHistoryOutputAhead(const CaptureHistory& history, const HistoryRecord& record, QMutex& lock,
    const std::function<void()>& onLocked = {});

} // namespace kivrel
