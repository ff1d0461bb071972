#pragma once

#include <QImage>

namespace kivrel {

class CaptureHistory;
struct HistoryRecord;

// The output image of a screenshot record: its edited output when there is
// one, else the captured image rendered with its selection and the
// annotations stored with it. Null when its files are missing.
QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record);

} // namespace kivrel
