// The settings window's switches clicked with real pointer input, one by
// one on the General, Capture and Save pages: each must flip and draw its
// knob at the matching end. Every switch is clicked back and the whole
// configuration restored at the end.

#include "devtools/selftests/HidToggleProbe.h"

#include "app/AppController.h"
#include "devtools/dev/ModalWatchdog.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/ProbeSupport.h"
#include "devtools/selftests/SelfTests.h"
#include "settings/SettingsWindow.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace kivrel {
namespace hidtoggle {

QString mouseEventLine(const QMouseEvent& event, const QObject& watched)
{
    return QStringLiteral("%1:%2(btn=%3 btns=%4 pos=%5,%6 src=%7 mod=%8)")
        .arg(event.type() == QEvent::MouseButtonPress ? QStringLiteral("P") : QStringLiteral("R"))
        .arg(QString::fromLatin1(watched.metaObject()->className()))
        .arg(int(event.button()))
        .arg(int(event.buttons()))
        .arg(QString::number(event.position().x(), 'g', QLocale::FloatingPointShortest))
        .arg(QString::number(event.position().y(), 'g', QLocale::FloatingPointShortest))
        .arg(int(event.source()))
        .arg(int(event.modifiers()));
}

bool Counter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        lines << mouseEventLine(*static_cast<QMouseEvent*>(event), *watched);
    return false;
}

} // namespace hidtoggle

namespace {

QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QPointF centreOf(const QWidget* widget)
{
    return QPointF(widget->mapToGlobal(QPointF(widget->width() / 2.0, widget->height() / 2.0)));
}

void clickAt(const QPointF& point, int pressMs, int releaseMs)
{
    dev::postGlobalMouseButtonClicks(point, true, 1);
    dev::pump(pressMs);
    dev::postGlobalMouseButtonClicks(point, false, 1);
    dev::pump(releaseMs);
}

void diagnosticClick(QWidget* window)
{
    QAbstractButton* target = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && button->isEnabled() && !button->objectName().isEmpty()) {
            target = button;
            break;
        }
    }
    if (!target)
        return;
    auto counter = std::make_unique<hidtoggle::Counter>();
    qApp->installEventFilter(counter.get());
    const QPointF point = centreOf(target);
    int clicks = 0;
    const QMetaObject::Connection counted
        = QObject::connect(target, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    counter->lines.clear();
    dev::postGlobalMouseMove(point);
    dev::pump(150);
    clickAt(point, 80, 400);
    QObject::disconnect(counted);
    stdoutStream() << "诊断：" << target->metaObject()->className() << " obj=" << target->objectName()
                   << " text=" << target->text() << " 点=" << point.x() << ',' << point.y()
                   << " clicked=" << clicks << " 收到鼠标事件=" << counter->lines.join(u',') << '\n';
    stdoutStream().flush();
    qApp->removeEventFilter(counter.get());
}

} // namespace

int runHidToggleProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;
    probes::SettingsRestore restore(controller.settingsStore());
    controller.showSettings();
    dev::pump(1200);
    QPointer<ui::SettingsWindow> window = controller.settingsWindow();
    report.check(QStringLiteral("设置窗已打开"), window && window->isVisible());
    if (!window) {
        probes::printLeftOver(controller);
        return 1;
    }
    window->raise();
    window->activateWindow();
    dev::pump(400);
    out << "前台=" << probes::frontmost() << '\n';
    diagnosticClick(window);

    auto animation = std::make_unique<QVariantAnimation>();
    animation->setDuration(100);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start();
    dev::pump(500);
    out << "诊断：独立动画 100ms 后 state=" << int(animation->state())
        << " value=" << animation->currentValue().toDouble() << '\n';
    out.flush();
    if (auto* first = window->findChild<ui::ToggleSwitch*>()) {
        const bool was = first->isChecked();
        first->setChecked(!was);
        dev::pump(500);
        out << "诊断：程序内 setChecked 后 position=" << first->position()
            << " checked=" << int(first->isChecked()) << '\n';
        out.flush();
        first->setChecked(was);
        dev::pump(500);
    }
    animation.reset();

    for (int page = 0; page <= 2 && window; ++page) {
        window->showPage(page);
        dev::pump(400);
        for (ui::ToggleSwitch* toggle : window->findChildren<ui::ToggleSwitch*>()) {
            const QString name = toggle->objectName();
            if (!window || !toggle->isVisibleTo(window) || !toggle->isEnabled() || name.isEmpty()
                || name == QLatin1String("autoStart") || name == QLatin1String("autoCheckUpdates"))
                continue;
            QPointer<ui::ToggleSwitch> guarded = toggle;
            // A page taller than the window scrolls: the switch is brought
            // into view as a user would scroll to it.
            for (QWidget* parent = toggle->parentWidget(); parent; parent = parent->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(parent)) {
                    area->ensureWidgetVisible(toggle);
                    dev::pump(100);
                    break;
                }
            }
            const bool was = toggle->isChecked();
            const QPointF point = centreOf(toggle);
            const QWidget* hit = QApplication::widgetAt(point.toPoint());
            const QString hitName
                = hit ? QString::fromLatin1(hit->metaObject()->className()) : QStringLiteral("无");
            dev::postGlobalMouseMove(point);
            dev::pump(120);
            clickAt(point, 60, 400);
            // A switch may ask first (a folder for direct saves): the dialog
            // is named in the detail and dismissed, so that it does not take
            // the clicks meant for the next switches.
            QString asked;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = QStringLiteral(" 弹出了「%1」").arg(modal->windowTitle());
                dev::abortModalWindow();
                dev::pump(300);
            }
            if (!guarded)
                break;
            const bool checked = guarded->isChecked();
            report.check(QStringLiteral("真实点击开关 %1：滑块画到了对应位置").arg(name),
                std::abs(guarded->position() - (checked ? 1.0 : 0.0)) < 0.01,
                QStringLiteral("checked=%1 position=%2")
                    .arg(int(checked))
                    .arg(shortest(guarded->position())));
            report.check(QStringLiteral("真实点击开关 %1：翻转").arg(name), checked != was,
                QStringLiteral("命中控件=%1 点=%2,%3%4")
                    .arg(hitName, shortest(point.x()), shortest(point.y()), asked));
            if (checked != was)
                clickAt(point, 60, 300);
        }
    }
    if (window)
        window->close();
    dev::pump(300);
    probes::printLeftOver(controller);
    return report.finish(QStringLiteral("HID TOGGLE"));
}

} // namespace kivrel
