#include "history/browser/HistoryTrashCard.h"

#include "ui/ActionButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>

namespace kivrel::ui {

HistoryTrashCard::HistoryTrashCard(const Theme& theme, QWidget* parent)
    : BatchPill(theme, parent)
{
    setObjectName(QStringLiteral("historyTrashCard"));
    auto* row = static_cast<QHBoxLayout*>(layout());
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("historyTrashText"));
    row->addWidget(m_text);
    // The texts keep the history window's translation context: the card
    // is the same wherever it shows.
    m_undo = new ActionButton(QCoreApplication::translate("kivrel::ui::HistoryWindow", "撤销"),
        IconRef { QStringLiteral("ed_undo") }, ActionButton::Soft, theme, this);
    m_undo->setObjectName(QStringLiteral("historyTrashUndo"));
    m_undo->setMinimumHeight(32);
    m_undo->setToolTip(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    row->addSpacing(8);
    row->addWidget(m_undo);
    hide();
    connect(m_undo, &QToolButton::clicked, this, [this] {
        hide();
        Q_EMIT undoRequested();
    });
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The pointer on the card keeps it.
        if (underMouse())
            m_timer.start();
        else
            hide();
    });
}

HistoryTrashCard::~HistoryTrashCard() = default;

void HistoryTrashCard::showMoved(int count)
{
    m_text->setText(
        QCoreApplication::translate("kivrel::ui::HistoryWindow", "已将 %n 条记录移到废纸篓", nullptr, count));
    show();
    place(); // the text's width may have changed while shown
    m_timer.start();
}

} // namespace kivrel::ui
