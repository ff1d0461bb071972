#include "devtools/render/DemoScripts.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"

#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace kivrel::render {
namespace {

void pick(OverlaySession& session, ToolType tool)
{
    session.overlay->setTool(tool);
}

// Picks `tool` and shows the overlay with it for `durationMs`.
void showTool(OverlaySession& session, Clip& clip, ToolType tool, int durationMs = 300)
{
    pick(session, tool);
    clip.grab(session.overlay.get(), durationMs, 60);
}

QWidget* widgetOf(OverlaySession& session)
{
    return session.overlay.get();
}

// The first stat card's box widened by `margin` desktop pixels.
std::pair<QPointF, QPointF> firstCard(const OverlaySession& session, double margin)
{
    return { session.app(224, 92) - QPointF(margin, margin),
        session.app(496, 210) + QPointF(margin, margin) };
}

} // namespace

void reportClipFailures(Clip& clip, int* failedWrites)
{
    const int failed = clip.failedWrites();
    if (failed == 0)
        return;
    demoOut() << "FAILED " << clip.name << ' ' << failed << '\n';
    *failedWrites += failed;
}

void runDemoScript(const QString& outDir, const SettingsConfig& config, const char* name,
    const DemoScript& script, int* failedWrites)
{
    Clip clip(outDir, QString::fromLatin1(name));
    OverlaySession session(config, true);
    QWidget* overlay = widgetOf(session);
    clip.grab(overlay, 600, 150);
    script(session, clip);
    clip.grab(overlay, 1200, 100);
    overlay->close();
    demoOut() << name << " frames=" << clip.frames << '\n';
    reportClipFailures(clip, failedWrites);
    session.overlay.reset();
}

void recordStroke(QWidget* widget, Clip& clip, const QList<QPointF>& points)
{
    hoverMove(widget, points.first());
    pressAt(widget, points.first());
    for (qsizetype k = 1; k < points.size(); ++k) {
        dragMove(widget, points.at(k));
        clip.grab(widget, 40, 8);
    }
    releaseAt(widget, points.last());
    clip.grab(widget, 300, 40);
}

DemoScript demoShapes(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Rect);
        const auto [from, to] = firstCard(s, 6);
        recordDrag(w, clip, 18, from, to);
        showTool(s, clip, ToolType::Circle);
        recordDrag(w, clip, 18, s.app(804, 92) - QPointF(8, 8), s.app(1076, 210) + QPointF(8, 8));
    };
}

DemoScript demoArrows(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Arrow);
        recordDrag(w, clip, 18, s.app(660, kArrowStartAppY), s.app(880, 120));
        showTool(s, clip, ToolType::Line);
        recordDrag(w, clip, 18, s.app(244, 640), s.app(420, 640));
    };
}

DemoScript demoPen(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Pen);
        QList<QPointF> loop;
        for (int i = 0; i <= 40; ++i) {
            const double a = 2 * std::numbers::pi * 1.05 * i / 40;
            loop.append(s.app(700, 540) + QPointF(64 * std::cos(a), 18 * std::sin(a)));
        }
        recordStroke(w, clip, loop);
        showTool(s, clip, ToolType::Marker);
        QList<QPointF> line;
        for (int j = 0; j <= 24; ++j)
            line.append(s.app(450 + 8.5 * j, 556));
        recordStroke(w, clip, line);
    };
}

DemoScript demoText(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Text);
        clickAt(w, s.app(560, 300));
        pumpEvents(120);
        auto* editor = w->findChild<QPlainTextEdit*>();
        if (!editor)
            return;
        clip.grab(w, 300, 60);
        const QString text = demoTr(QStringLiteral("Up 24% this month"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            sendDemoKey(editor, QEvent::KeyPress, 0, text.mid(i, 1));
            sendDemoKey(editor, QEvent::KeyRelease, 0, text.mid(i, 1));
            if (i % 2 == 0 || i == text.size() - 1)
                clip.grab(w, 80, 20);
        }
        sendDemoKey(editor, QEvent::KeyPress, Qt::Key_Escape, {});
        clip.grab(w, 500, 80);
    };
}

DemoScript demoNumbers(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Sequence);
        for (const QPointF& at : { s.app(300, 150), s.app(590, 150), s.app(880, 150), s.app(700, 330) }) {
            hoverMove(w, at);
            clip.grab(w, 160, 40);
            clickAt(w, at);
            clip.grab(w, 450, 60);
        }
    };
}

DemoScript demoMosaic(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Mosaic);
        recordDrag(w, clip, 18, s.app(450, 520), s.app(700, 654));
        QToolButton* blur = nullptr;
        if (ui::AttributeBar* bar = s.overlay->attributeBarWidget()) {
            for (QToolButton* button : bar->findChildren<QToolButton*>()) {
                if (button->property("kivrelSegmentKey").toString() == QLatin1String("blur"))
                    blur = button;
            }
        }
        if (!blur)
            return;
        blur->click();
        pumpEvents(80);
        clip.grab(w, 300, 60);
        recordDrag(w, clip, 18, s.app(244, 520), s.app(434, 654));
    };
}

DemoScript demoSpotlight(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Spotlight);
        const auto [from, to] = firstCard(s, 10);
        recordDrag(w, clip, 22, from, to);
    };
}

DemoScript demoMagnifier(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Magnifier);
        recordDrag(w, clip, 22, s.app(930, 270), s.app(1030, 330));
    };
}

DemoScript demoSmartErase(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::SmartErase, 500);
        recordDrag(w, clip, 22, s.app(236, 560), s.app(1076, 608));
        pumpEvents(300);
    };
}

DemoScript demoEraser(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        pick(s, ToolType::Rect);
        const auto [from, to] = firstCard(s, 6);
        recordDrag(w, clip, 10, from, to);
        pick(s, ToolType::Arrow);
        recordDrag(w, clip, 10, s.app(640, kArrowStartAppY), s.app(840, 112));
        showTool(s, clip, ToolType::Eraser, 400);
        QList<QPointF> zigzag;
        for (int k = 0; k <= 20; ++k)
            zigzag.append(s.app(210 + 8 * k, 100 + 30 * (k % 4)));
        recordStroke(w, clip, zigzag);
    };
}

DemoScript demoWatermark(const QString&, const SettingsConfig&)
{
    return [](OverlaySession& s, Clip& clip) {
        QWidget* w = widgetOf(s);
        showTool(s, clip, ToolType::Watermark, 400);
        const QString text = demoTr(QStringLiteral("Acme · Confidential"));
        AnnotationManager& annotations = s.overlay->annotationManager();
        for (qsizetype k = 1; k <= text.size(); k += 2) {
            annotations.setWatermarkText(text.left(k), false);
            w->update();
            clip.grab(w, 80, 30);
        }
        annotations.setWatermarkText(text, true);
        w->update();
        clip.grab(w, 800, 60);
    };
}

} // namespace kivrel::render
