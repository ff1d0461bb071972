#pragma once

#include "edit/EditCanvas.h"
#include "support/TestEnv.h"
#include "ui/DialogTestSupport.h"

#include <QSettings>
#include <QTest>

#include <memory>

namespace kivrel::test {

// An editing canvas in a real window on the test desktop, driven with XTest.
class CanvasTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // The tools start with their default colours and sizes, whatever an
        // earlier test in this process left behind.
        QSettings().remove(QLatin1String(ToolStyles::kSettingsKey));
        canvas = std::make_unique<ui::EditCanvas>();
        canvas->setWindowTitle(QStringLiteral("kivrel canvas test"));
        canvas->resize(800, 600);
        canvas->move(60, 60);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get(), kHangGuardMs));
        ASSERT_TRUE(activate(canvas.get()));
    }

    void TearDown() override { canvas.reset(); }

    // A picture with a plain view: zoom 1 and the document origin at (100, 100).
    void showPicture(const QImage& image)
    {
        canvas->setBaseImage(image);
        canvas->applyCamera(edit::Camera { 1.0, QPointF(100, 100) }, true);
    }

    QPoint viewPoint(const QPointF& doc) const { return canvas->toView(doc).toPoint(); }

    // A real left drag from `from` to `to` (view coordinates).
    bool dragOn(const QPoint& from, const QPoint& to, int steps = 8)
    {
        if (!hover(canvas.get(), from))
            return false;
        const QPoint origin = m_input.windowOrigin(static_cast<unsigned>(canvas->winId()));
        m_input.pressButton(1);
        pumpEvents(30);
        for (int i = 1; i <= steps; ++i) {
            m_input.moveTo(origin + from + (to - from) * i / steps);
            pumpEvents(15);
        }
        m_input.releaseButton(1);
        pumpEvents(60);
        return true;
    }

    // Wheel notches with the pointer on `at`: positive up, negative down.
    bool wheelAt(const QPoint& at, int notches, const QStringList& modifiers = {})
    {
        if (!hover(canvas.get(), at))
            return false;
        for (const QString& modifier : modifiers)
            m_input.pressKey(modifier);
        pumpEvents(30);
        const int button = notches > 0 ? 4 : 5;
        for (int i = 0; i < std::abs(notches); ++i) {
            m_input.pressButton(button);
            m_input.releaseButton(button);
            pumpEvents(20);
        }
        for (const QString& modifier : modifiers)
            m_input.releaseKey(modifier);
        pumpEvents(60);
        return true;
    }

    std::unique_ptr<ui::EditCanvas> canvas;
};

} // namespace kivrel::test
