#pragma once

#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QList>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace kivrel::ui::dialogs {

class IconBadge;

// The rounded card every dialog is made of: optional badge, title and
// message, an optional content widget and a row of buttons. It finishes
// exactly once, emitting finished(id); it never hides or deletes itself.
// Destroyed unfinished, it finishes with cancelResult() first.
class DialogCard : public QWidget {
    Q_OBJECT
public:
    class CardButton : public QToolButton {
    public:
        CardButton(const Button& button, const Theme& theme, QWidget* parent);
        QSize sizeHint() const override;
        const Button& button() const { return m_button; }
        void setTheme(const Theme& theme)
        {
            m_theme = theme;
            update();
        }

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        Button m_button;
        Theme m_theme;
    };

    explicit DialogCard(const Theme& theme, QWidget* parent = nullptr);
    ~DialogCard() override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setIcon(Icon icon);
    void setContent(QWidget* content);
    void setButtons(const QList<Button>& buttons);
    void setCardWidth(int width);

    void done(int result);
    bool click(int id);
    bool hasButton(int id) const;
    bool isFinished() const { return m_finished; }
    // What Escape would answer: the first cancel button, else the only
    // button, else 0.
    int cancelResult() const;

    QString titleText() const;
    QString messageText() const;
    QWidget* content() const { return m_content; }
    const Theme& theme() const { return m_theme; }
    const QList<CardButton*>& buttonWidgets() const { return m_buttonWidgets; }

    void fitHeight();
    void applyStyle();
    // The card, its badge, its buttons and a content that takes a theme
    // (ThemeTarget) in `theme`, at once.
    void setTheme(const Theme& theme);
    // Square frame for hosts that cannot show translucent corners.
    void setSquareFrame(bool square);

Q_SIGNALS:
    void finished(int id);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateVisibility();
    // The id Escape answers, when any.
    std::optional<int> escapeResult() const;

    Theme m_theme;
    IconBadge* m_badge = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QWidget* m_head = nullptr;
    QList<Button> m_buttons;
    QList<CardButton*> m_buttonWidgets;
    Icon m_icon = Icon::None;
    bool m_finished = false;
    bool m_squareFrame = false;
};

} // namespace kivrel::ui::dialogs
