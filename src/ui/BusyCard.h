#pragma once

#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QTimer>
#include <QWidget>

namespace kivrel::ui {

// A small floating card for one long operation: a spinner with a caption,
// optional progress bar and cancel strip while it runs; then a done look
// (green check, title, detail, "copy link" and optional "set password"
// buttons), a failed look (red mark and wrapped reason) or a wider notice
// look. Finished looks hide themselves after a while unless the pointer
// rests on the card. Owners keep one card and reuse it; a hidden card gives
// its native window up, so that each show maps a new one.
class BusyCard : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    enum class Look { Progress, Done, Notice, Failed };

    explicit BusyCard(QWidget* parent = nullptr);
    ~BusyCard() override;

    void setTheme(const Theme& theme) override;
    void setVisible(bool visible) override;
    void setText(const QString& text);
    void setProgress(double progress);
    void setCancellable(bool cancellable);
    void setSettingsVisible(bool visible);
    void showDone(const QString& title, const QString& detail);
    void showFailed(const QString& title, const QString& detail);
    void showNotice(const QString& title, const QString& detail);
    void clearDone();
    void applySize();
    void centerOn(const QRect& r);
    void moveToTopRight(const QRect& r, int margin);

    Look look() const;
    QString text() const { return m_text; }
    QString detail() const { return m_detail; }
    double progress() const { return m_progress; }
    bool isCancellable() const { return m_cancellable; }
    bool isCopied() const { return m_copied; }
    int spinAngle() const { return m_spinAngle; }
    bool isSpinning() const { return m_spinTimer.isActive(); }
    // Milliseconds until the card hides by itself, -1 when it will not.
    int hideInMs() const;

    // Hide delays are multiplied by this factor (1 by default); tests use
    // short delays.
    void setDelayScale(double scale) { m_delayScale = scale; }

    int cardWidth() const;
    int cardHeight() const;
    int reasonHeight() const;
    int noticeDetailHeight() const;
    QRect cardRect() const;
    QRectF copyButtonRect() const;
    QRectF settingsButtonRect() const;
    QRect closeButtonRect() const;
    QRect cancelRect() const;

Q_SIGNALS:
    void cancelRequested();
    void copyRequested();
    void settingsRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QFont detailFont() const;
    void finish(const QString& title, const QString& detail, int hideMs);
    void startHide(int ms);
    bool finished() const { return m_done || m_failed; }
    void paintProgress(QPainter& p, const QRectF& card);
    void paintFailed(QPainter& p, const QRectF& card);
    void paintDone(QPainter& p, const QRectF& card, bool notice);
    void paintClose(QPainter& p);

    Theme m_theme = Theme::light();
    QString m_text;
    double m_progress = -1;
    bool m_cancellable = false;
    bool m_done = false;
    bool m_failed = false;
    QString m_detail;
    bool m_hoverCopy = false;
    bool m_hoverSettings = false;
    bool m_settingsVisible = false;
    bool m_notice = false;
    bool m_copied = false;
    QTimer m_hideTimer;
    QTimer m_copyHideTimer;
    QTimer m_spinTimer;
    int m_spinAngle = 0;
    double m_delayScale = 1.0;
};

} // namespace kivrel::ui
