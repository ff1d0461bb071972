#include "ui/PanelBuilders.h"

#include "ui/ToggleSwitch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui {

namespace {

QLabel* roleLabel(const QString& text, const char* role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

// Lays out a button row side by side or one above the other as its width
// allows (see makeButtonRow).
class RowOrColumn final : public QObject {
public:
    RowOrColumn(QWidget* host, QBoxLayout* box)
        : QObject(host)
        , m_box(box)
    {
        host->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            arrange(static_cast<QWidget*>(watched)->width());
        return false;
    }

private:
    void arrange(int room)
    {
        int widest = 0;
        int count = 0;
        for (int i = 0; i < m_box->count(); ++i) {
            if (const QWidget* widget = m_box->itemAt(i)->widget()) {
                widest = std::max(widest, widget->sizeHint().width());
                ++count;
            }
        }
        // Side by side the buttons share the row equally.
        const int need = count * widest + (count - 1) * m_box->spacing();
        const auto direction = need <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_box->direction() != direction)
            m_box->setDirection(direction);
    }

    QBoxLayout* m_box;
};

} // namespace

QWidget* makeButtonRow(const QList<QWidget*>& buttons, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* box = new QBoxLayout(QBoxLayout::LeftToRight, row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    new RowOrColumn(row, box);
    for (QWidget* button : buttons) {
        button->setParent(row);
        // The row follows the panel's width instead of widening it.
        button->setMinimumWidth(1);
        box->addWidget(button);
    }
    return row;
}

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
