#pragma once

#include "steps/ExportItem.h"
#include "steps/StepDocument.h"
#include "ui/Theme.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace kivrel::ui {

class MenuPanel;
class WindowChrome;

// The step pictures of a preview, read as the page needs them: the size of
// each item's rendered picture (invalid: the item has none) and the call
// that renders one. `load` runs on worker threads, several at a time, so it
// works on copies of all it reads.
struct PreviewPictures {
    QList<QSize> sizes;
    std::function<QImage(int index)> load;
};

// The guide as the exports lay it out, before anything is written: one
// tall white page with the cover, the title, the step count and every
// exported step and text block. "返回编辑" closes the window; "导出" asks
// for a format through exportRequested().
//
// The window shows at once: a step's picture is a grey box of its size
// until a worker has rendered and scaled it, those nearest the visible part
// first. Pictures scrolled far out of sight are let go and made again when
// they come near.
class StepPreviewWindow : public QWidget {
    Q_OBJECT

public:
    // The items' own images are the pictures.
    StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover& cover,
        const QList<steps::ExportItem>& items, const steps::ExportOptions& options,
        QWidget* parent = nullptr);
    // The pictures come from `pictures`; the items' images are not used.
    StepPreviewWindow(const Theme& theme, const QString& title, const steps::GuideCover& cover,
        const QList<steps::ExportItem>& items, const steps::ExportOptions& options,
        const PreviewPictures& pictures, QWidget* parent = nullptr);
    ~StepPreviewWindow() override;

    // Page width for a canvas `width` wide: 380 at least, 860 at most,
    // 40 px of backdrop either side.
    static int pageWidthFor(int width);

    MenuPanel* exportMenu() const { return m_menu; }
    QWidget* canvas() const { return m_canvas; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The step pictures as the page paints them, in device pixels; null
    // where an item has none or it is not made yet.
    QList<QImage> pageImages() const;
    // Where each item's picture is on the canvas, known before any picture
    // is read; empty where an item has none.
    QList<QRectF> pictureBoxes() const;
    // Where each item (badge, texts and picture) is on the canvas, from the
    // page's left margin to its right one.
    QList<QRectF> itemBoxes() const;
    // Pictures being made on workers.
    int picturesInFlight() const;
    // Whether every picture the scroll area shows is painted, not its
    // placeholder.
    bool picturesInSightShown() const;

Q_SIGNALS:
    void exportRequested(int format);
    // A picture came from its worker and is painted.
    void pictureShown(int index);

private:
    WindowChrome* m_chrome = nullptr;
    MenuPanel* m_menu = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};

} // namespace kivrel::ui
