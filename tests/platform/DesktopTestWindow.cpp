// A small window of another process for the desktop-service tests: a button,
// a label and a long-titled button at fixed places, a solid red icon, and
// accessibility switched on. Prints "ready <pid> <window id>" once shown and
// quits when its standard input closes.
//   kivrel_test_window <title> <x> <y> [frameless WxH]
//   kivrel_test_window <title> <x> <y> group
//     a group box at 20,20 300x200 holding a button at 40,60 140x40 (in the box)
//   kivrel_test_window <title> <x> <y> page WxH
//     a frameless window filled by a scroll area over a tall page of numbered
//     rows (no scroll bars); prints "press <x> <y>" for every mouse press and
//     "shown <offset>" once it has painted at a new scroll offset (pixels)
//   kivrel_test_window <title> <x> <y> list WxH
//     the same over a list of identical rows under a heading
//   kivrel_test_window <title> <x> <y> guide
//     500x360: a menu bar with the menu 文件, a button 保存 at 20,40 160x40
//     and a password field labelled 密码 at 100,120 200x30 (in the window);
//     once ready, prints "focus password" or "focus other" at each change of
//     the keyboard focus

#include "NumberedPage.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

namespace {

// The scrolled page; it reports presses so that a test can tell whether a
// click reached it.
class PageWidget : public QWidget {
public:
    explicit PageWidget(int width, bool list = false)
        : m_list(list)
    {
        setFixedSize(width, 200 * kivrel::test::kNumberedRowHeight);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (m_list)
            kivrel::test::paintRepeatedList(painter, event->rect(), width());
        else
            kivrel::test::paintNumberedPage(painter, event->rect(), width());
        // The scroll area moves the page up by the offset scrolled.
        const int offset = -y();
        if (offset != m_shownOffset) {
            m_shownOffset = offset;
            std::printf("shown %d\n", offset);
            std::fflush(stdout);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint p = event->globalPosition().toPoint();
        std::printf("press %d %d\n", p.x(), p.y());
        std::fflush(stdout);
    }

private:
    bool m_list = false;
    int m_shownOffset = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivrel-test-window"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 4)
        return 2;

    QWidget window;
    bool ready = false;
    window.setWindowTitle(args.at(1));
    QPixmap red(32, 32);
    red.fill(Qt::red);
    window.setWindowIcon(QIcon(red));
    if (args.size() >= 6 && (args.at(4) == QLatin1String("page") || args.at(4) == QLatin1String("list"))) {
        window.setWindowFlags(Qt::FramelessWindowHint);
        const QStringList size = args.at(5).split(QLatin1Char('x'));
        window.resize(size.value(0).toInt(), size.value(1).toInt());
        auto* area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setGeometry(window.rect());
        area->setWidget(new PageWidget(window.width(), args.at(4) == QLatin1String("list")));
    } else if (args.size() >= 5 && args.at(4) == QLatin1String("group")) {
        window.resize(400, 300);
        auto* box = new QGroupBox(QStringLiteral("Settings group"), &window);
        box->setGeometry(20, 20, 300, 200);
        auto* inside = new QPushButton(QStringLiteral("Inside"), box);
        inside->setGeometry(40, 60, 140, 40);
    } else if (args.size() >= 5 && args.at(4) == QLatin1String("guide")) {
        window.resize(500, 360);
        auto* bar = new QMenuBar(&window);
        bar->setGeometry(0, 0, 500, 28);
        QMenu* file = bar->addMenu(QStringLiteral("文件"));
        file->addAction(QStringLiteral("打开"));
        // The menu opens and closes in this process's own time: a test
        // waits for these lines before it types Escape or clicks elsewhere.
        QObject::connect(file, &QMenu::aboutToShow, &app, [] {
            std::printf("menu shown\n");
            std::fflush(stdout);
        });
        QObject::connect(file, &QMenu::aboutToHide, &app, [] {
            std::printf("menu hidden\n");
            std::fflush(stdout);
        });
        auto* save = new QPushButton(QStringLiteral("保存"), &window);
        save->setGeometry(20, 40, 160, 40);
        auto* label = new QLabel(QStringLiteral("密码"), &window);
        label->setGeometry(20, 120, 70, 30);
        auto* password = new QLineEdit(&window);
        password->setEchoMode(QLineEdit::Password);
        password->setGeometry(100, 120, 200, 30);
        label->setBuddy(password);
        QObject::connect(&app, &QApplication::focusChanged, &app, [&ready, password](QWidget*, QWidget* now) {
            if (!ready)
                return;
            std::printf("focus %s\n", now == password ? "password" : "other");
            std::fflush(stdout);
        });
    } else if (args.size() >= 6 && args.at(4) == QLatin1String("frameless")) {
        window.setWindowFlags(Qt::FramelessWindowHint);
        const QStringList size = args.at(5).split(QLatin1Char('x'));
        window.resize(size.value(0).toInt(), size.value(1).toInt());
    } else {
        window.resize(400, 300);
        auto* button = new QPushButton(QStringLiteral("Press me"), &window);
        button->setGeometry(20, 20, 160, 40);
        auto* label = new QLabel(QStringLiteral("Hello label"), &window);
        label->setGeometry(20, 80, 160, 30);
        auto* longButton = new QPushButton(QString(200, QLatin1Char('x')), &window);
        longButton->setGeometry(20, 130, 300, 40);
    }
    window.move(args.at(2).toInt(), args.at(3).toInt());
    window.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    QTimer::singleShot(300, &app, [&] {
        std::printf("ready %lld %llu\n", static_cast<long long>(QApplication::applicationPid()),
            static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
        ready = true;
    });
    return app.exec();
}
