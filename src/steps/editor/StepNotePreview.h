#pragma once

#include "edit/CanvasBackdrop.h"
#include "steps/StepDocument.h"
#include "steps/StepTitles.h"
#include "ui/Theme.h"

#include <QString>
#include <QWidget>

class QTextDocument;

namespace kivrel::ui {

// The preview of a step without a screenshot: a white page-like card on the
// canvas backdrop, with the step's number, title and description, or a
// coloured callout box, as the exported document will show it. The type
// shrinks when the text does not fit; an empty step shows grey hints and a
// hidden one a pill above the card.
class StepNotePreview : public QWidget {
public:
    struct Content {
        steps::Callout callout = steps::Callout::Plain;
        steps::StepLabel label;
        bool hidden = false;
        QString title;
        QString description;
        QString richDescription;
    };

    // What one paint lays out: the card's width and height and the scale
    // its type was shrunk to.
    struct Layout {
        double width = 0;
        double height = 0;
        double scale = 1;
    };

    explicit StepNotePreview(const Theme& theme, QWidget* parent = nullptr);
    ~StepNotePreview() override;

    void setTheme(const Theme& theme);
    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    // The card the present content and size give; zero size when the
    // widget is too small for one.
    Layout cardLayout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Texts;
    struct Measure;
    Texts prepare() const;
    Measure layOut(const Texts& texts, double cardWidth, double scale, QTextDocument* description);
    double naturalWidth(const Texts& texts) const;

    Theme m_theme;
    Content m_content;
    CanvasBackdropCache m_backdrop;
};

} // namespace kivrel::ui
