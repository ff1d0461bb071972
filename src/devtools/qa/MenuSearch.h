#pragma once

#include <QString>

class QAction;
class QMenu;

namespace kivrel::qa {

// The first entry of `menu` (separators skipped) whose text contains
// `label`, compared case-sensitively and as written: "设置" finds "设置…",
// "设置..." does not. Hidden and disabled entries count. Null for none.
QAction* findAction(const QMenu* menu, const QString& label);

} // namespace kivrel::qa
