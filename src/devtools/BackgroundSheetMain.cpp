// kivrel_background_sheet [output.png] [--size WxH]: draws every generated
// background style twice, on the GPU (left) and by the CPU approximation
// (right), one style a row with its name, for a person to look over. Run it
// on a desktop with OpenGL; without one both columns are the CPU's.

#include "config/AtomicFile.h"
#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/ColorBgStyles.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a PNG contact sheet of every generated background, GPU and CPU side by side."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Size of each picture."),
        QStringLiteral("WxH"), QStringLiteral("320x180"));
    parser.addOption(sizeOption);
    parser.addPositionalArgument(
        QStringLiteral("output"), QStringLiteral("PNG file to write (background-sheet.png)."));
    parser.process(app);

    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$")).match(parser.value(sizeOption));
    const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (w < 8 || h < 8 || w > 2048 || h > 2048) {
        std::fprintf(stderr, "kivrel_background_sheet: --size must be WxH with sides from 8 to 2048\n");
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    const QString output = positional.isEmpty() ? QStringLiteral("background-sheet.png") : positional.first();

    const bool gpu = ColorBg::GpuAvailable();
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    constexpr int kGap = 8;
    constexpr int kLabel = 20;
    QImage sheet(2 * w + 3 * kGap, count * (h + kLabel + kGap) + kGap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int k = 0; k < count; ++k) {
        kivrel::edit::BackgroundSettings settings;
        settings.type = kivrel::edit::BackgroundType::Generated;
        settings.genStyle = QString::fromStdString(rows[k].name);
        const int top = kGap + k * (h + kLabel + kGap);
        painter.setPen(Qt::black);
        painter.drawText(QRect(kGap, top, 2 * w + kGap, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
            settings.genStyle
                + (gpu ? QStringLiteral("   GPU | CPU") : QStringLiteral("   CPU | CPU (no OpenGL)")));
        painter.drawImage(QPoint(kGap, top + kLabel), kivrel::edit::generateBackground(settings, w, h, 4096));
        painter.drawImage(
            QPoint(2 * kGap + w, top + kLabel), kivrel::edit::generateBackgroundCpu(settings, QSize(w, h)));
    }
    painter.end();

    QString error;
    if (!kivrel::writeImageAtomically(output, sheet, "png", -1, kivrel::kKeepFileMode, &error)) {
        std::fprintf(
            stderr, "kivrel_background_sheet: cannot write %s: %s\n", qPrintable(output), qPrintable(error));
        return 1;
    }
    std::printf("%s %dx%d gpu=%d\n", qPrintable(output), sheet.width(), sheet.height(), gpu ? 1 : 0);
    return 0;
}
