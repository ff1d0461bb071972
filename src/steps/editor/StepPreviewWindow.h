#pragma once

#include "steps/ExportItem.h"
#include "steps/StepDocument.h"
#include "ui/Theme.h"

#include <QList>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace kivrel::ui {

class MenuPanel;
class WindowChrome;

// The guide as the exports lay it out, before anything is written: one
// tall white page with the cover, the title, the step count and every
// exported step and text block. "返回编辑" closes the window; "导出" asks
// for a format through exportRequested().
class StepPreviewWindow : public QWidget {
    Q_OBJECT

public:
    StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover& cover,
        const QList<steps::ExportItem>& items, const steps::ExportOptions& options,
        QWidget* parent = nullptr);
    ~StepPreviewWindow() override;

    // Page width for a canvas `width` wide: 380 at least, 860 at most,
    // 40 px of backdrop either side.
    static int pageWidthFor(int width);

    MenuPanel* exportMenu() const { return m_menu; }
    QWidget* canvas() const { return m_canvas; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The step pictures as the page paints them.
    QList<QImage> pageImages() const;

Q_SIGNALS:
    void exportRequested(int format);

private:
    WindowChrome* m_chrome = nullptr;
    MenuPanel* m_menu = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};

} // namespace kivrel::ui
