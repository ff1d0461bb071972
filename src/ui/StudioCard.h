#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kivrel::ui {

// A rounded card with an outline; the owner sets theme and radius.
class StudioCard : public QWidget {
public:
    explicit StudioCard(QWidget* parent = nullptr);
    ~StudioCard() override;

    Theme theme;
    double radius = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
