// A second process creating guide folders: steps_store_child <root> <count>
// creates <count> folders for one fixed time and prints their paths.

#include "steps/StepDocStore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const int count = QByteArray(argv[2]).toInt();
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i)
        out << kivrel::steps::StepDocStore::createDocDir(root, when) << '\n';
    return 0;
}
