#include "ui/PanelBuilders.h"

#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kivrel::ui {

namespace {

QLabel* roleLabel(const QString& text, const char* role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

} // namespace

QVBoxLayout* makePanelPage(QWidget* page, const QString& title, const Theme&, const QString& hint)
{
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    auto* header = new QWidget(page);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(18, 16, 18, 8);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(roleLabel(title, "title", header));
    if (!hint.isEmpty()) {
        QLabel* hintLabel = roleLabel(hint, "hint", header);
        hintLabel->setWordWrap(true);
        headerLayout->addWidget(hintLabel);
    }
    pageLayout->addWidget(header);

    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The arrows and Space belong to the window (seeking, playback); the
    // wheel still scrolls.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(120);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pageLayout->addWidget(scroll, 1);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panelContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 4, 14, 20);
    column->setSpacing(10);
    scroll->setWidget(content);
    return column;
}

QLabel* makeSectionLabel(const QString& text, const Theme&, QWidget* parent)
{
    QLabel* label = roleLabel(text, "section", parent);
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    label->setFont(f);
    label->setContentsMargins(2, 6, 0, 0);
    return label;
}

QLabel* makeHintLabel(const QString& text, const Theme&, QWidget* parent)
{
    QLabel* label = roleLabel(text, "hint", parent);
    label->setWordWrap(true);
    label->setContentsMargins(2, 0, 2, 0);
    return label;
}

QWidget* makeToggleRow(const QString& label, bool checked, const Theme& theme, QWidget* parent,
    const std::function<void(bool)>& onToggled)
{
    auto* row = new QWidget(parent);
    row->setFixedHeight(40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(roleLabel(label, "body", row));
    auto* toggle = new ToggleSwitch(row);
    toggle->setTheme(theme);
    toggle->setChecked(checked);
    QObject::connect(toggle, &ToggleSwitch::toggled, row, [onToggled](bool on) {
        if (onToggled)
            onToggled(on);
    });
    layout->addStretch(1);
    layout->addWidget(toggle);
    return row;
}

} // namespace kivrel::ui
