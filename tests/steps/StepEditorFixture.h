#pragma once

// The step editor windows of the tests: guide folders with pictures on
// disk, a window shown wholly on the first monitor, and waits for the
// worker that decodes the current step's picture.

#include "config/AppInfo.h"
#include "annotate/ToolStyles.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"
#include "steps/editor/StepEditorWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

using steps::Step;
using steps::StepDocStore;
using steps::StepDocument;
using ui::StepEditorWindow;

inline QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, 0, width, height);
    return image;
}

inline Step imageStep(const QString& image, const QString& title)
{
    Step step;
    step.id = steps::newStepId();
    step.image = image;
    step.title = title;
    step.click = QPointF(-1, -1);
    return step;
}

inline Step noteStep(const QString& title, steps::Callout callout = steps::Callout::Plain)
{
    Step step;
    step.id = steps::newStepId();
    step.title = title;
    step.callout = callout;
    return step;
}

inline StepDocument readDoc(const QString& dir)
{
    StepDocument doc;
    EXPECT_TRUE(StepDocStore::load(dir, &doc));
    return doc;
}

class StepEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        appSettings().remove(QStringLiteral("steps/textPanelHeight"));
        // The tools start with their default colours and sizes, whatever an
        // earlier test in this process left behind.
        QSettings().remove(QLatin1String(ToolStyles::kSettingsKey));
    }

    void TearDown() override
    {
        ui::dialogs::closeFloating();
        m_window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A guide folder with these steps; image steps get a 640 x 400 picture
    // each unless `writeImages` is off.
    QString makeGuide(const QString& name, const QList<Step>& stepList,
        const QString& title = QStringLiteral("指南"), bool writeImages = true)
    {
        const QString dir = m_root.filePath(name);
        StepDocument doc;
        doc.title = title;
        doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        doc.steps = stepList;
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        int k = 0;
        for (const Step& step : stepList) {
            if (!writeImages || step.image.isEmpty())
                continue;
            const QImage image = picture(640, 400, QColor::fromHsv((40 * k++) % 360, 160, 200));
            EXPECT_TRUE(StepDocStore::writeImage(dir, step.image, image));
        }
        return dir;
    }

    QString threeStepGuide(const QString& name = QStringLiteral("guide"))
    {
        return makeGuide(name,
            { imageStep(QStringLiteral("step-001.png"), QStringLiteral("打开设置")),
                imageStep(QStringLiteral("step-002.png"), QStringLiteral("点击「保存」")),
                noteStep(QStringLiteral("记得检查结果")) });
    }

    StepEditorWindow* window()
    {
        if (!m_window)
            m_window = std::make_unique<StepEditorWindow>(SettingsConfig());
        return m_window.get();
    }

    StepEditorWindow* shown()
    {
        StepEditorWindow* w = window();
        // Wholly on the first monitor, where the pointer can reach it all.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        w->move(screen.topLeft() + QPoint(20, 20));
        w->resize(std::min(1200, screen.width() - 40), std::min(760, screen.height() - 40));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        pumpEvents(50);
        return w;
    }

    // The current step's picture is decoded on a worker: waits for it.
    static bool settled(StepEditorWindow* w)
    {
        return waitUntil([w] { return !w->isImagePending(); });
    }

    static bool openAndSettle(StepEditorWindow* w, const QString& dir)
    {
        return w->openDocument(dir, nullptr) && settled(w);
    }

    static bool selectAndSettle(StepEditorWindow* w, int index)
    {
        w->selectStep(index);
        return settled(w);
    }

    static QPoint centreOf(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

    QTemporaryDir m_root;
    std::unique_ptr<StepEditorWindow> m_window;
};

} // namespace kivrel::test
