#pragma once

#include <QLineEdit>
#include <QString>

namespace kivrel::ui {

// The width at which `field` shows `text` whole (its frame, text margins and
// the icons of its actions counted), within [least, most].
int fieldWidthFor(const QLineEdit* field, const QString& text, int least, int most);

// The same for the wider of the field's text and its placeholder.
int fieldWidthForContents(const QLineEdit* field, int least, int most);

// A line edit that asks for the width its placeholder (and, where it follows
// it, its text) needs, within [least, most], measured in the font and style
// it has when laid out (a style sheet set later changes both). Its minimum
// is the same width.
class FittingLineEdit : public QLineEdit {
public:
    enum class Fit { Placeholder, TextAndPlaceholder };
    FittingLineEdit(int least, int most, Fit fit, QWidget* parent = nullptr);
    ~FittingLineEdit() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int fittingWidth() const;

    int m_least;
    int m_most;
    Fit m_fit;
};

} // namespace kivrel::ui
