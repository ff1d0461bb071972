#pragma once

#include <QStringList>

namespace kivrel {

// The editor, step-guide, media, history, recording and tool bar window
// tools of the developer tools' module. Each takes the whole argument list
// and returns the process exit code; its lines go to stdoutStream().
int windowChromeProbe(const QStringList& arguments);
int renderBackgroundPreview(const QStringList& arguments);
int renderEditPreview(const QStringList& arguments);
int renderVideoPreview(const QStringList& arguments);
int renderHistoryPreview(const QStringList& arguments);
int renderStepsPreview(const QStringList& arguments);
int renderRecordPreview(const QStringList& arguments);
int renderToolbarConfigPreview(const QStringList& arguments);
int renderToolbarPreview(const QStringList& arguments);
int renderSettingsPreview(const QStringList& arguments);

} // namespace kivrel
