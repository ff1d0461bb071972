// A small window of another process for the desktop-service tests: a button,
// a label and a long-titled button at fixed places, a solid red icon, and
// accessibility switched on. Prints "ready <pid> <window id>" once shown and
// quits when its standard input closes.
//   kivrel_test_window <title> <x> <y> [frameless WxH]

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivrel-test-window"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 4)
        return 2;

    QWidget window;
    window.setWindowTitle(args.at(1));
    QPixmap red(32, 32);
    red.fill(Qt::red);
    window.setWindowIcon(QIcon(red));
    if (args.size() >= 6 && args.at(4) == QLatin1String("frameless")) {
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
    });
    return app.exec();
}
