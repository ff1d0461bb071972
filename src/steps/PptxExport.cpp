// The 16:9 presentation of a guide (PresentationML in a stored ZIP archive):
// a cover slide, then one slide per step or text block, laid out at fixed
// positions on a blank layout.

#include "steps/ExportItem.h"
#include "steps/OfficePackage.h"
#include "steps/StepDocExporter.h"

#include <QColor>

#include <algorithm>

namespace kivrel::steps {

namespace {

using namespace exportdetail;

constexpr qint64 kSlideWidth = 12192000;
constexpr qint64 kSlideHeight = 6858000;
constexpr qint64 kMarginX = 457200;
constexpr qint64 kContentWidth = 11277600;
constexpr qint64 kContentBottom = 6578000;
constexpr int kPngMaxWidth = 2000;

const QString kInk = QStringLiteral("1D1D1F");
const QString kGrey = QStringLiteral("6E6E73");

const QString kShapeTreeHead = QStringLiteral(
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
    "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" "
    "cy=\"0\"/></a:xfrm></p:grpSpPr>");

QString presentationRoot(const char* element)
{
    return QLatin1String(ooxml::kDeclaration)
        + QStringLiteral("<p:%1 xmlns:a=\"%2\" xmlns:r=\"%3\" xmlns:p=\"%4\"")
              .arg(QLatin1String(element), QLatin1String(ooxml::kDrawingNs),
                  QLatin1String(ooxml::kOfficeRelNs), QLatin1String(ooxml::kPresentationNs));
}

struct Fit {
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// The image scaled to fit `maxWidth` x `maxHeight`, centred between the side margins.
Fit fitBox(const QSize& image, qint64 top, qint64 maxWidth, qint64 maxHeight)
{
    const double scale = std::min(
        double(maxWidth) / std::max(image.width(), 1), double(maxHeight) / std::max(image.height(), 1));
    Fit fit;
    fit.width = qint64(image.width() * scale);
    fit.height = qint64(image.height() * scale);
    fit.x = kMarginX + (maxWidth - fit.width) / 2;
    fit.y = top;
    return fit;
}

struct Slide {
    QString shapes;
    QList<std::pair<QString, QByteArray>> images;
    int nextId = 2;

    void picture(QByteArray png, qint64 x, qint64 y, qint64 width, qint64 height)
    {
        const QString relationshipId = QStringLiteral("rId%1").arg(images.size() + 2);
        images.append({ relationshipId, std::move(png) });
        const int id = nextId++;
        shapes += QStringLiteral("<p:pic><p:nvPicPr><p:cNvPr id=\"%1\" name=\"Picture %1\"/><p:cNvPicPr>"
                                 "<a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr>"
                                 "<p:blipFill><a:blip r:embed=\"%2\"/><a:stretch><a:fillRect/></a:stretch>"
                                 "</p:blipFill><p:spPr><a:xfrm><a:off x=\"%3\" y=\"%4\"/>"
                                 "<a:ext cx=\"%5\" cy=\"%6\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
                                 "</a:prstGeom></p:spPr></p:pic>")
                      .arg(id)
                      .arg(relationshipId)
                      .arg(x)
                      .arg(y)
                      .arg(width)
                      .arg(height);
    }

    void textBox(qint64 x, qint64 y, qint64 width, qint64 height, const QString& text, int size, bool bold,
        const QString& colorHex)
    {
        QString paragraphs;
        for (const QString& piece : text.split(QLatin1Char('\n'))) {
            paragraphs += QStringLiteral("<a:p><a:r><a:rPr lang=\"zh-CN\" sz=\"%1\" b=\"%2\" dirty=\"0\">"
                                         "<a:solidFill><a:srgbClr val=\"%3\"/></a:solidFill></a:rPr>"
                                         "<a:t>%4</a:t></a:r></a:p>")
                              .arg(size)
                              .arg(bold ? 1 : 0)
                              .arg(colorHex, xmlText(piece));
        }
        const int id = nextId++;
        shapes
            += QStringLiteral("<p:sp><p:nvSpPr><p:cNvPr id=\"%1\" name=\"Text %1\"/><p:cNvSpPr txBox=\"1\"/>"
                              "<p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"%2\" y=\"%3\"/>"
                              "<a:ext cx=\"%4\" cy=\"%5\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
                              "</a:prstGeom><a:noFill/></p:spPr><p:txBody><a:bodyPr wrap=\"square\" "
                              "lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" rtlCol=\"0\" anchor=\"t\">"
                              "<a:normAutofit/></a:bodyPr><a:lstStyle/>%6</p:txBody></p:sp>")
                   .arg(id)
                   .arg(x)
                   .arg(y)
                   .arg(width)
                   .arg(height)
                   .arg(paragraphs);
    }

    void rectangle(qint64 x, qint64 y, qint64 width, qint64 height, const QString& colorHex, bool rounded)
    {
        const int id = nextId++;
        shapes += QStringLiteral("<p:sp><p:nvSpPr><p:cNvPr id=\"%1\" name=\"Shape %1\"/><p:cNvSpPr/><p:nvPr/>"
                                 "</p:nvSpPr><p:spPr><a:xfrm><a:off x=\"%2\" y=\"%3\"/><a:ext cx=\"%4\" "
                                 "cy=\"%5\"/></a:xfrm><a:prstGeom prst=\"%7\"><a:avLst/></a:prstGeom>"
                                 "<a:solidFill><a:srgbClr val=\"%6\"/></a:solidFill><a:ln><a:noFill/></a:ln>"
                                 "</p:spPr><p:txBody><a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/>"
                                 "<a:p><a:endParaRPr lang=\"zh-CN\"/></a:p></p:txBody></p:sp>")
                      .arg(id)
                      .arg(x)
                      .arg(y)
                      .arg(width)
                      .arg(height)
                      .arg(colorHex, rounded ? QStringLiteral("roundRect") : QStringLiteral("rect"));
    }
};

Slide coverSlide(
    const QString& title, const ExportOptions& options, QByteArray logoPng, const QString& accent)
{
    Slide slide;
    if (!options.logo.isNull()) {
        const Fit fit = fitBox(options.logo.size(), 700000, 2400000, 700000);
        slide.picture(std::move(logoPng), kMarginX, fit.y, fit.width, fit.height);
    }
    slide.textBox(kMarginX, 1500000, kContentWidth, 1500000, title, 4400, true, kInk);
    slide.rectangle(kMarginX, 3150000, 800000, 60000, accent, true);
    qint64 top = 3410000;
    const QString subtitle = options.subtitle.trimmed();
    if (!subtitle.isEmpty()) {
        slide.textBox(kMarginX, top, kContentWidth, 600000, subtitle, 2000, false, kGrey);
        top = 4110000;
    }
    const QString by = byLine(options);
    if (!by.isEmpty())
        slide.textBox(kMarginX, top, kContentWidth, 400000, by, 1400, false, kGrey);
    return slide;
}

Slide stepSlide(const ExportItem& item, QByteArray png, const QString& accent)
{
    Slide slide;
    slide.rectangle(0, 0, 80000, 700000, accent, false);
    const QString label = item.label();
    slide.textBox(kMarginX, 260000, kContentWidth, 600000,
        (label.isEmpty() ? QString() : label + QStringLiteral(".  ")) + item.title,
        item.sub < 1 ? 2800 : 2400, true, kInk);
    qint64 pictureTop = 960000;
    const QString desc = item.desc.trimmed();
    if (!desc.isEmpty()) {
        slide.textBox(kMarginX, 960000, kContentWidth, 640000, desc, 1600, false, kGrey);
        pictureTop = 1660000;
    }
    if (!item.image.isNull()) {
        const Fit fit = fitBox(item.image.size(), pictureTop, kContentWidth, kContentBottom - pictureTop);
        slide.picture(std::move(png), fit.x, fit.y, fit.width, fit.height);
    }
    return slide;
}

Slide textBlockSlide(const ExportItem& item)
{
    QColor fill;
    QColor border;
    StepDocExporter::calloutColors(item.callout, &fill, &border);
    Slide slide;
    slide.rectangle(kMarginX, 1800000, kContentWidth, 3200000, ooxml::hex(fill), false);
    slide.rectangle(kMarginX, 1800000, 90000, 3200000, ooxml::hex(border), false);
    slide.textBox(857200, 2050000, 10477600, 500000, calloutTitle(item), 2000, true, ooxml::hex(border));
    slide.textBox(857200, 2700000, 10477600, 2100000, calloutBody(item), 2400, false, kInk);
    return slide;
}

QByteArray slideMasterPart()
{
    return (presentationRoot("sldMaster")
        + QStringLiteral("><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>"
                         "<p:spTree>")
        + kShapeTreeHead
        + QStringLiteral("</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
                         "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
                         "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
                         "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/>"
                         "</p:sldLayoutIdLst></p:sldMaster>"))
        .toUtf8();
}

QByteArray slideLayoutPart()
{
    return (presentationRoot("sldLayout")
        + QStringLiteral(" type=\"blank\" preserve=\"1\"><p:cSld name=\"Blank\"><p:spTree>") + kShapeTreeHead
        + QStringLiteral(
            "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>"))
        .toUtf8();
}

QByteArray themePart()
{
    QString text = QLatin1String(ooxml::kDeclaration) + QStringLiteral("<a:theme xmlns:a=\"")
        + QLatin1String(ooxml::kDrawingNs)
        + QStringLiteral("\" name=\"Kivrel\"><a:themeElements><a:clrScheme name=\"Kivrel\">");
    static constexpr std::pair<const char*, const char*> kColors[] = { { "dk1", "1D1D1F" },
        { "lt1", "FFFFFF" }, { "dk2", "44546A" }, { "lt2", "E7E6E6" }, { "accent1", "007DFF" },
        { "accent2", "2EA04F" }, { "accent3", "E67E00" }, { "accent4", "8A51FF" }, { "accent5", "2ECFC1" },
        { "accent6", "F93442" }, { "hlink", "007DFF" }, { "folHlink", "8A51FF" } };
    for (const auto& [name, value] : kColors) {
        text += QStringLiteral("<a:%1><a:srgbClr val=\"%2\"/></a:%1>")
                    .arg(QLatin1String(name), QLatin1String(value));
    }
    const QString fonts
        = QStringLiteral("<a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>");
    const QString fill = QStringLiteral("<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>");
    text += QStringLiteral("</a:clrScheme><a:fontScheme name=\"Kivrel\"><a:majorFont>") + fonts
        + QStringLiteral("</a:majorFont><a:minorFont>") + fonts
        + QStringLiteral("</a:minorFont></a:fontScheme><a:fmtScheme name=\"Kivrel\"><a:fillStyleLst>")
        + fill.repeated(3) + QStringLiteral("</a:fillStyleLst><a:lnStyleLst>");
    for (const char* width : { "6350", "12700", "19050" })
        text
            += QStringLiteral("<a:ln w=\"%1\">").arg(QLatin1String(width)) + fill + QStringLiteral("</a:ln>");
    text += QStringLiteral("</a:lnStyleLst><a:effectStyleLst>")
        + QStringLiteral("<a:effectStyle><a:effectLst/></a:effectStyle>").repeated(3)
        + QStringLiteral("</a:effectStyleLst><a:bgFillStyleLst>") + fill.repeated(3)
        + QStringLiteral("</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>");
    return text.toUtf8();
}

} // namespace

bool StepDocExporter::writePptx(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    PackageFile package(path);
    if (!package.isOpen())
        return failWith(error, package.error());
    const QString accent = ooxml::accentText(options.accent);

    // Slot 0 is the cover logo, slot i + 1 the picture of item i.
    QList<std::pair<QImage, int>> pictures;
    pictures.append({ options.cover ? options.logo : QImage(), kPngMaxWidth });
    for (const ExportItem& item : items)
        pictures.append({ item.callout == Callout::Plain ? item.image : QImage(), kPngMaxWidth });
    QList<QByteArray> pngs = encodePngs(pictures, options.cancel);
    pictures.clear();
    if (cancelled(options))
        return stopped(error);

    QList<Slide> slides;
    if (options.cover)
        slides.append(coverSlide(title, options, std::exchange(pngs[0], {}), accent));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ExportItem& item = items.at(i);
        if (item.callout == Callout::Plain)
            slides.append(stepSlide(item, std::exchange(pngs[i + 1], {}), accent));
        else
            slides.append(textBlockSlide(item));
    }
    if (slides.isEmpty())
        slides.append(Slide());

    const QString presentationTypes
        = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.");
    QList<std::pair<QString, QString>> overrides {
        { QStringLiteral("/ppt/presentation.xml"),
            presentationTypes + QStringLiteral("presentation.main+xml") },
        { QStringLiteral("/ppt/slideMasters/slideMaster1.xml"),
            presentationTypes + QStringLiteral("slideMaster+xml") },
        { QStringLiteral("/ppt/slideLayouts/slideLayout1.xml"),
            presentationTypes + QStringLiteral("slideLayout+xml") },
        { QStringLiteral("/ppt/theme/theme1.xml"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml") },
    };
    QString slideIds;
    QList<ooxml::Relationship> presentationRels {
        { QStringLiteral("rId1"), QStringLiteral("slideMaster"),
            QStringLiteral("slideMasters/slideMaster1.xml") },
        { QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("theme/theme1.xml") },
    };
    for (qsizetype n = 1; n <= slides.size(); ++n) {
        overrides.append({ QStringLiteral("/ppt/slides/slide%1.xml").arg(n),
            presentationTypes + QStringLiteral("slide+xml") });
        slideIds += QStringLiteral("<p:sldId id=\"%1\" r:id=\"rId%2\"/>").arg(255 + n).arg(9 + n);
        presentationRels.append({ QStringLiteral("rId%1").arg(9 + n), QStringLiteral("slide"),
            QStringLiteral("slides/slide%1.xml").arg(n) });
    }
    package.add(QStringLiteral("[Content_Types].xml"), ooxml::contentTypesPart(overrides));
    package.add(QStringLiteral("_rels/.rels"),
        ooxml::relationshipsPart({ { QStringLiteral("rId1"), QStringLiteral("officeDocument"),
            QStringLiteral("ppt/presentation.xml") } }));
    package.add(QStringLiteral("ppt/presentation.xml"),
        (presentationRoot("presentation")
            + QStringLiteral(
                "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
                "<p:sldIdLst>")
            + slideIds
            + QStringLiteral("</p:sldIdLst><p:sldSz cx=\"%1\" cy=\"%2\"/><p:notesSz cx=\"6858000\" "
                             "cy=\"9144000\"/></p:presentation>")
                  .arg(kSlideWidth)
                  .arg(kSlideHeight))
            .toUtf8());
    package.add(
        QStringLiteral("ppt/_rels/presentation.xml.rels"), ooxml::relationshipsPart(presentationRels));
    package.add(QStringLiteral("ppt/slideMasters/slideMaster1.xml"), slideMasterPart());
    package.add(QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
        ooxml::relationshipsPart({ { QStringLiteral("rId1"), QStringLiteral("slideLayout"),
                                       QStringLiteral("../slideLayouts/slideLayout1.xml") },
            { QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("../theme/theme1.xml") } }));
    package.add(QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), slideLayoutPart());
    package.add(QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
        ooxml::relationshipsPart({ { QStringLiteral("rId1"), QStringLiteral("slideMaster"),
            QStringLiteral("../slideMasters/slideMaster1.xml") } }));
    package.add(QStringLiteral("ppt/theme/theme1.xml"), themePart());

    int pictureNumber = 0;
    for (qsizetype n = 1; n <= slides.size(); ++n) {
        if (cancelled(options))
            return stopped(error);
        Slide& slide = slides[n - 1];
        QList<ooxml::Relationship> rels { { QStringLiteral("rId1"), QStringLiteral("slideLayout"),
            QStringLiteral("../slideLayouts/slideLayout1.xml") } };
        for (auto& [relationshipId, png] : slide.images) {
            const QString file = QStringLiteral("image%1.png").arg(++pictureNumber);
            package.add(QStringLiteral("ppt/media/") + file, png);
            png.clear(); // written: no longer held
            rels.append({ relationshipId, QStringLiteral("image"), QStringLiteral("../media/") + file });
        }
        package.add(QStringLiteral("ppt/slides/slide%1.xml").arg(n),
            (presentationRoot("sld") + QStringLiteral("><p:cSld><p:spTree>") + kShapeTreeHead + slide.shapes
                + QStringLiteral(
                    "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"))
                .toUtf8());
        slide.shapes.clear();
        package.add(
            QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(n), ooxml::relationshipsPart(rels));
    }
    if (cancelled(options))
        return stopped(error);
    return package.commit(error);
}

} // namespace kivrel::steps
