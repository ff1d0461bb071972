// kivrel_render_icon: the desktop's copies of the application icon, drawn
// from its vector source at build time, as the program draws it (corners
// rounded) with the margin of desktop icon sets.
//   kivrel_render_icon <source.svg> <icon name> <out folder> <size>...
// writes <out>/<size>x<size>/apps/<name>.png for each size and
// <out>/scalable/apps/<name>.svg.

#include "config/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// As the program's icon: a margin of 100/1024 of the edge on every side and
// corners of 0.2237 of the rest.
constexpr double kMarginPart = 100.0 / 1024.0;
constexpr double kCornerPart = 0.2237;

QImage render(QSvgRenderer& source, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double margin = kMarginPart * size;
    const QRectF target(margin, margin, size - 2 * margin, size - 2 * margin);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath rounded;
    rounded.addRoundedRect(target, kCornerPart * target.width(), kCornerPart * target.width());
    painter.setClipPath(rounded);
    source.render(&painter, target);
    painter.end();
    return image;
}

// The source's drawing placed and clipped the same way, as SVG: its
// content inside a group that is scaled into the margin and clipped to
// the rounded square.
QString scalable(const QString& svg, const QSize& viewBox)
{
    static const QRegularExpression root(QStringLiteral("<svg\\b[^>]*>"));
    const QRegularExpressionMatch open = root.match(svg);
    const int end = svg.lastIndexOf(QStringLiteral("</svg>"));
    if (!open.hasMatch() || end < open.capturedEnd())
        return {};
    const QString content = svg.mid(open.capturedEnd(), end - open.capturedEnd());
    const double edge = viewBox.width();
    const double margin = kMarginPart * edge;
    const double inner = edge - 2 * margin;
    const double scale = inner / edge;
    const double corner = kCornerPart * inner;
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" width=\"%1\" "
                          "height=\"%1\">\n"
                          "  <clipPath id=\"kivrel-icon-shape\">\n"
                          "    <rect x=\"%2\" y=\"%2\" width=\"%3\" height=\"%3\" rx=\"%4\" ry=\"%4\"/>\n"
                          "  </clipPath>\n"
                          "  <g clip-path=\"url(#kivrel-icon-shape)\">\n"
                          "    <g transform=\"translate(%2 %2) scale(%5)\">%6</g>\n"
                          "  </g>\n"
                          "</svg>\n")
        .arg(edge)
        .arg(margin)
        .arg(inner)
        .arg(corner)
        .arg(scale)
        .arg(content);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        error = QStringLiteral("cannot make its folder");
    else if (kivrel::writeFileAtomically(path, bytes, 0644, &error))
        return true;
    std::fprintf(stderr, "kivrel_render_icon: %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: kivrel_render_icon <source.svg> <icon name> <out folder> <size>...\n");
        return 2;
    }
    const QString sourcePath = args.at(1);
    const QString name = args.at(2);
    const QString out = args.at(3);
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(
            stderr, "kivrel_render_icon: %s: %s\n", qPrintable(sourcePath), qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray svg = file.readAll();
    QSvgRenderer source(svg);
    if (!source.isValid()) {
        std::fprintf(
            stderr, "kivrel_render_icon: %s is no SVG picture Qt can draw\n", qPrintable(sourcePath));
        return 1;
    }
    for (const QString& sizeText : args.mid(4)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "kivrel_render_icon: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QString error;
        const QByteArray png = kivrel::encodeImage(render(source, size), "png", -1, &error);
        if (png.isEmpty()) {
            std::fprintf(stderr, "kivrel_render_icon: %d pixels: %s\n", size, qPrintable(error));
            return 1;
        }
        if (!write(QStringLiteral("%1/%2x%2/apps/%3.png").arg(out).arg(size).arg(name), png))
            return 1;
    }
    const QString vector = scalable(QString::fromUtf8(svg), source.viewBox().size());
    if (vector.isEmpty()) {
        std::fprintf(stderr, "kivrel_render_icon: %s has no <svg> element\n", qPrintable(sourcePath));
        return 1;
    }
    return write(QStringLiteral("%1/scalable/apps/%2.svg").arg(out, name), vector.toUtf8()) ? 0 : 1;
}
