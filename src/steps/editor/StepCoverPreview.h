#pragma once

#include "edit/CanvasBackdrop.h"
#include "steps/StepDocument.h"
#include "ui/Theme.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace kivrel::ui {

// The cover page of a guide as its exports will show it: a white upright
// page of ISO proportions on the canvas backdrop with the logo, the title,
// an accent bar, the subtitle and the author and date. A cover that is
// switched off is painted faded with a notice.
class StepCoverPreview : public QWidget {
public:
    static constexpr double kPageRatio = 1.4142;

    explicit StepCoverPreview(const Theme& theme, QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setCover(
        const QString& title, const steps::GuideCover& cover, const QImage& logo, const QString& dateText);

    // Where the page is painted at the current size; empty when it is not.
    QRectF pageRect() const;
    QString title() const { return m_title; }
    const steps::GuideCover& cover() const { return m_cover; }
    const QImage& logo() const { return m_logo; }
    QString dateText() const { return m_dateText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Theme m_theme;
    CanvasBackdropCache m_backdrop;
    QString m_title;
    steps::GuideCover m_cover;
    QImage m_logo;
    QString m_dateText;
};

} // namespace kivrel::ui
