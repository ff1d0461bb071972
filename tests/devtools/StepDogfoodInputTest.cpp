// The dogfood run's guarded input on the test desktop: real XTest clicks
// that land only on the window meant, counted by the platform's XI2 input
// monitor; and how the run finds its windows and buttons.

#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/StepDogfood.h"
#include "edit/window/EditHomeWindow.h"
#include "platform/InputMonitor.h"
#include "support/TestEnv.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivrel {
namespace {

using test::waitUntil;

// A plain window that counts the presses it gets.
class Target : public QWidget {
public:
    Target()
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setStyleSheet(QStringLiteral("background: #335;"));
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

bool exposed(QWidget* widget)
{
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

// Real presses anywhere on the display as the XI2 monitor hears them. A
// marker click at the end proves that every event sent before it has come
// in: the presses before the marker are what the code under test sent.
class PressCounter {
public:
    PressCounter()
        : monitor(platform::createInputMonitor())
    {
        QObject::connect(monitor.get(), &platform::IInputMonitor::eventRecorded,
            [this](const platform::InputEventRecord& event) {
                if (event.kind == platform::InputEventRecord::Press)
                    presses.append(event.pos);
            });
    }
    bool start()
    {
        monitor->setClicksOnly(true);
        return monitor->start();
    }
    // The presses heard before a marker click at `marker`; -1 when the
    // marker never came.
    int pressesBefore(const QPointF& marker)
    {
        const qsizetype before = presses.size();
        dev::postGlobalMouseButton(marker, true);
        dev::postGlobalMouseButton(marker, false);
        if (!waitUntil([&] { return presses.size() > before && presses.last() == marker; }))
            return -1;
        return int(presses.size()) - 1;
    }
    void clear() { presses.clear(); }
    ~PressCounter() { monitor->stop(); }

private:
    std::unique_ptr<platform::IInputMonitor> monitor;
    QList<QPointF> presses;
};

QString printed(const std::function<void()>& run)
{
    testing::internal::CaptureStdout();
    run();
    stdoutStream().flush();
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}

enum class Cover {
    Nothing, // the target itself is under the point
    NoWindow, // no window at all is under the point
    OwnPopup, // a popup of this application lies over the target
};

struct GuardCase {
    const char* name;
    Cover cover;
    bool passes;
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

class GuardedInputTest : public testing::TestWithParam<GuardCase> { };

TEST_P(GuardedInputTest, ClicksOnlyWhereTheTargetIsOnTop)
{
    ASSERT_TRUE(test::haveX11Display());
    ASSERT_TRUE(dev::accessibilityTrusted());
    const GuardCase& c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Target target;
    target.setGeometry(QRect(screen.center() - QPoint(150, 100), QSize(300, 200)));
    target.show();
    ASSERT_TRUE(waitUntil([&] { return exposed(&target); }));
    QWidget popup(nullptr, Qt::ToolTip);
    popup.setStyleSheet(QStringLiteral("background: #c33;"));
    const QPointF point = c.cover == Cover::NoWindow ? QPointF(screen.right() - 4, screen.bottom() - 4)
                                                     : QPointF(target.geometry().center());
    if (c.cover == Cover::OwnPopup) {
        popup.setGeometry(QRect(target.geometry().center() - QPoint(40, 30), QSize(80, 60)));
        popup.show();
        ASSERT_TRUE(waitUntil([&] { return exposed(&popup); }));
    }
    dev::pump(300);
    PressCounter counter;
    ASSERT_TRUE(counter.start());
    // The marker lands on the target, away from the popup.
    const QPointF marker = QPointF(target.geometry().topLeft() + QPoint(12, 12));

    GuardedInput input;
    bool clicked = false;
    const QString out = printed([&] { clicked = input.guardedClick(point, &target, 100); });
    EXPECT_EQ(clicked, c.passes);
    EXPECT_EQ(input.aborted(), !c.passes);
    EXPECT_EQ(counter.pressesBefore(marker), c.passes ? 1 : 0) << out.toStdString();
    if (c.passes) {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    } else {
        const QString found = c.cover == Cover::NoWindow ? QStringLiteral("0") : QStringLiteral("\\d+");
        const QRegularExpression abort(QStringLiteral(
            "^ABORT：点 \\(%1,%2\\) 处最上层窗口 %3 不是目标窗口 [1-9]\\d*，为避免点到别的应用而中止\n$")
                                           .arg(point.x())
                                           .arg(point.y())
                                           .arg(found));
        EXPECT_TRUE(abort.match(out).hasMatch()) << out.toStdString();
        if (c.cover == Cover::OwnPopup) {
            EXPECT_FALSE(out.contains(QStringLiteral("最上层窗口 0 "))) << out.toStdString();
        }
    }

    // Once aborted, nothing more is sent: a widget click prints FAILED, a
    // drag does nothing; otherwise the widget click is made.
    popup.hide();
    dev::pump(200);
    counter.clear();
    const QString after = printed([&] {
        input.clickWidget(&target, QStringLiteral("目标"));
        input.guardedDrag(QPointF(target.geometry().center()),
            QPointF(target.geometry().center()) + QPointF(40, 0), &target);
    });
    EXPECT_EQ(after.split(u'\n').first(),
        c.passes ? QStringLiteral("click 目标 ok") : QStringLiteral("click 目标 FAILED"));
    EXPECT_EQ(counter.pressesBefore(marker), c.passes ? 2 : 0) << after.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Covers, GuardedInputTest,
    testing::Values(GuardCase { "target_on_top", Cover::Nothing, true },
        GuardCase { "no_window_under_the_point", Cover::NoWindow, false },
        GuardCase { "own_popup_over_the_target", Cover::OwnPopup, false }),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST(GuardedInput, AMissingWidgetAbortsTheRun)
{
    GuardedInput input;
    const QString out = printed([&] { input.clickWidget(nullptr, QStringLiteral("从剪贴板打开")); });
    EXPECT_EQ(out, QStringLiteral("找不到控件：从剪贴板打开\n"));
    EXPECT_TRUE(input.aborted());
}

QToolButton* addButton(QWidget* parent, const QString& text, bool tool)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    if (tool)
        button->setProperty("kivrelTool", 3);
    return button;
}

TEST(StepDogfoodFind, ButtonsByTextAndToolProperty)
{
    QWidget root;
    new QVBoxLayout(&root);
    QToolButton* plain = addButton(&root, QStringLiteral("形状"), false);
    auto* box = new QWidget(&root);
    new QVBoxLayout(box);
    QToolButton* hidden = addButton(box, QStringLiteral("形状"), true);
    QToolButton* firstTile = addButton(box, QStringLiteral("形状"), true);
    QToolButton* secondTile = addButton(&root, QStringLiteral("形状"), true);
    root.layout()->addWidget(plain);
    root.layout()->addWidget(box);
    root.layout()->addWidget(secondTile);
    box->layout()->addWidget(hidden);
    box->layout()->addWidget(firstTile);
    root.show();
    hidden->hide();
    ASSERT_TRUE(waitUntil([&] { return root.isVisible() && firstTile->isVisible(); }));

    // A tile is wanted: the plain button is skipped, the hidden tile too,
    // and the first tile in creation order wins.
    EXPECT_EQ(stepDogfoodFindButton(&root, QStringLiteral("形状"), 1), firstTile);
    EXPECT_EQ(stepDogfoodFindButton(&root, QStringLiteral("形状"), -1), plain);
    EXPECT_EQ(stepDogfoodFindButton(&root, QStringLiteral("形"), -1), nullptr);
    EXPECT_EQ(stepDogfoodFindButton(nullptr, QStringLiteral("形状"), -1), nullptr);
}

TEST(StepDogfoodFind, TheEditorFragmentMissesTheStartPage)
{
    QTemporaryDir history;
    ASSERT_TRUE(history.isValid());
    ui::EditHomeWindow home(history.path(), ui::Theme::fromMode(QStringLiteral("light")), nullptr);
    home.show();
    ASSERT_TRUE(waitUntil([&] { return home.isVisible(); }));
    EXPECT_EQ(stepDogfoodFindTopLevel("EditHomeWindow"), &home);
    EXPECT_EQ(stepDogfoodFindTopLevel("EditWindow"), nullptr);
    home.hide();
    EXPECT_EQ(stepDogfoodFindTopLevel("EditHomeWindow"), nullptr);
}

} // namespace
} // namespace kivrel
