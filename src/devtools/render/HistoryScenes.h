#pragma once

// The demo frames tool's scenes of the capture-history window: searching,
// its three layouts, a growing selection and the uploaded records with the
// viewer, all on one demo history made for them.

#include "config/SettingsConfig.h"
#include "devtools/history/DemoHistory.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace kivrel::render {

// The demo history's twelve screenshots of familiar applications, newest
// first, from today back to 50 days ago: tags, favourites and three uploads
// with a share link. Titles, recognised texts and tags are demo texts.
dev::DemoHistoryTable historyScenesTable();

// The first visible line edit below `root`, in Qt's child order; null when
// none is shown.
QLineEdit* firstVisibleLineEdit(QWidget* root);

// The chosen ones of "history", "layouts", "batch" and "cloud", in that
// order, each on its own window over the history of `table` (null: the
// demo history), which is written into a temporary folder before the first
// and removed after the last. Rows the history refuses are left out.
void runHistoryScenes(const QString& outDir, const SettingsConfig& config, const QStringList& scenes,
    int* failedWrites, const dev::DemoHistoryTable* table = nullptr);

} // namespace kivrel::render
