#pragma once

#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "support/TestEnv.h"
#include "ui/DialogTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <memory>

namespace kivrel::test {

// A picture with something on it: a gradient with a frame and a diagonal.
inline QImage testPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 120, 220));
    gradient.setColorAt(1, QColor(240, 180, 60));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    painter.drawLine(0, 0, width, height);
    return image;
}

inline QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/edit-window");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

// Saves what the widget shows and reads the file back.
inline QImage saveShot(QWidget& widget, const QString& name)
{
    const QString path = shotPath(name);
    EXPECT_TRUE(widget.grab().save(path));
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

// Sends a drop of `data` at `pos` (window coordinates): drops from another
// X client cannot be scripted on the test desktop, so the window gets the
// event Qt would make of one. Whether the window accepted it.
inline bool dropOn(QWidget* window, QMimeData* data, const QPoint& pos)
{
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

// An image editor window on the test desktop.
class EditWindowTest : public DesktopTest {
protected:
    void TearDown() override { editor.reset(); }

    void makeWindow(const SettingsConfig& config = {})
    {
        editor.reset();
        editor = std::make_unique<ui::EditWindow>(config);
        editor->move(40, 40);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
        activate(editor.get());
    }

    // The top bar's buttons stay clear of the window buttons at its right end.
    void assertActionsClearOfChrome()
    {
        QWidget* copy = editor->findChild<QWidget*>(QStringLiteral("editCopy"));
        ASSERT_NE(copy, nullptr);
        const int right = copy->mapTo(editor.get(), QPoint(copy->width(), 0)).x();
        EXPECT_LE(right, editor->width() - ui::EditWindow::kChromeButtonsWidth);
    }

    std::unique_ptr<ui::EditWindow> editor;
};

} // namespace kivrel::test
