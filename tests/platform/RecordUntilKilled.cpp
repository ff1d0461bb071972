// Records the main display with system audio and microphone into the file
// named on the command line until the process is killed. Prints "started"
// once the first frame is in the file.
#include "platform/ScreenRecorder.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_until_killed <file.mp4>\n");
        return 2;
    }
    auto recorder = kivrel::platform::createScreenRecorder();
    QObject::connect(recorder.get(), &kivrel::platform::IScreenRecorder::started, [] {
        std::printf("started\n");
        std::fflush(stdout);
    });
    QObject::connect(recorder.get(), &kivrel::platform::IScreenRecorder::finished,
        [](const kivrel::platform::RecordResult& result) {
            std::fprintf(stderr, "finished early: %s\n", qPrintable(result.error));
            QCoreApplication::exit(1);
        });
    kivrel::platform::RecordOptions options;
    options.outputPath = QString::fromLocal8Bit(argv[1]);
    options.systemAudio = true;
    options.microphone = true;
    QString error;
    if (!recorder->start(options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
