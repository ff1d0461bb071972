#include "ui/GroupCard.h"

#include <QVBoxLayout>

namespace kivrel::ui {

GroupCard::GroupCard(const Theme&, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("groupCard"));
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(0);
}

GroupCard::~GroupCard() = default;

void GroupCard::addRow(QWidget* row, bool hairline)
{
    if (rows > 0 && hairline) {
        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        line->setProperty("role", QStringLiteral("hairline"));
        layout->addWidget(line);
    }
    layout->addWidget(row);
    ++rows;
}

} // namespace kivrel::ui
