// The Word document of a guide (WordprocessingML in a stored ZIP archive).

#include "steps/ExportItem.h"
#include "steps/OfficePackage.h"
#include "steps/RichText.h"
#include "steps/StepDocExporter.h"

#include <QColor>

namespace kivrel::steps {

namespace {

using namespace exportdetail;

constexpr qint64 kEmuPerTwip = 635;
constexpr qint64 kEmuPerPixel = 9525;
constexpr qint64 kMaxImageHeightEmu = 7400000;
constexpr int kPngMaxWidth = 1800;
constexpr int kLogoMaxTwips = 3600;
constexpr int kStepMaxTwips = 9638;
constexpr int kSubStepMaxTwips = 9158;
constexpr int kSubStepIndentTwips = 480;
constexpr int kListIndentTwips = 360;

const QString kGrey = QStringLiteral("6E6E73");

struct ImageRecord {
    QString relationshipId;
    QString packagePath;
    qint64 widthEmu = 0;
    qint64 heightEmu = 0;
};

// The size in EMU of an image shown at most `maxTwips` wide and at most
// 7,400,000 EMU high.
std::pair<qint64, qint64> imageExtent(const QSize& pixels, int maxTwips)
{
    qint64 width = std::min<qint64>(qint64(maxTwips) * kEmuPerTwip, qint64(pixels.width()) * kEmuPerPixel);
    qint64 height = qint64(pixels.height()) * width / std::max(pixels.width(), 1);
    if (height > kMaxImageHeightEmu) {
        width = std::max<qint64>(width * kMaxImageHeightEmu / height, 1);
        height = kMaxImageHeightEmu;
    } else {
        width = std::max<qint64>(width, 1);
        height = std::max<qint64>(height, 1);
    }
    return { width, height };
}

QString textRuns(const QString& text, const QString& runProperties)
{
    QString runs;
    const QStringList pieces = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        runs += QStringLiteral("<w:r>") + runProperties + (i > 0 ? QStringLiteral("<w:br/>") : QString())
            + QStringLiteral("<w:t xml:space=\"preserve\">") + xmlText(pieces.at(i))
            + QStringLiteral("</w:t></w:r>");
    }
    return runs;
}

QString colorRunProperties(const QString& hexText)
{
    return QStringLiteral("<w:rPr><w:color w:val=\"%1\"/></w:rPr>").arg(hexText);
}

struct RichRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString colorHex;
    QString background; // "#rrggbb" or empty
};

// Run properties in the order the schema gives them: b, i, strike, color, u, shd.
QString richRuns(const RichRun& run)
{
    QString properties;
    if (run.bold)
        properties += QStringLiteral("<w:b/>");
    if (run.italic)
        properties += QStringLiteral("<w:i/>");
    if (run.strike)
        properties += QStringLiteral("<w:strike/>");
    properties += QStringLiteral("<w:color w:val=\"%1\"/>").arg(run.colorHex);
    if (run.underline)
        properties += QStringLiteral("<w:u w:val=\"single\"/>");
    if (!run.background.isEmpty()) {
        properties += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>")
                          .arg(xmlText(run.background.mid(1).toUpper()));
    }
    return textRuns(run.text, QStringLiteral("<w:rPr>") + properties + QStringLiteral("</w:rPr>"));
}

QString paragraphRuns(const rich::Paragraph& paragraph, const QString& defaultHex, const QString& linkHex)
{
    QString runs;
    if (paragraph.listKind == rich::kNumbered)
        runs += richRuns({ QStringLiteral("%1.  ").arg(paragraph.number), false, false, false, false,
            defaultHex, QString() });
    else if (paragraph.listKind == rich::kBulleted)
        runs += richRuns({ QStringLiteral("\u2022  "), false, false, false, false, defaultHex, QString() });
    for (const rich::Span& span : paragraph.spans) {
        QString colorHex = defaultHex;
        if (!span.color.isEmpty() && QColor(span.color).isValid())
            colorHex = ooxml::hex(QColor(span.color));
        else if (!span.href.isEmpty())
            colorHex = linkHex;
        runs += richRuns({ span.text, span.bold, span.italic, span.underline || !span.href.isEmpty(),
            span.strike, colorHex, span.background });
    }
    return runs;
}

QString indent(int leftTwips)
{
    return leftTwips > 0 ? QStringLiteral("<w:ind w:left=\"%1\"/>").arg(leftTwips) : QString();
}

// One call's document under construction.
class DocxBuilder {
public:
    DocxBuilder(PackageFile& package, QList<QByteArray> pngs)
        : m_package(package)
        , m_pngs(std::move(pngs))
    { }

    void paragraph(const QString& style, const QString& properties, const QString& runs)
    {
        body += QStringLiteral("<w:p><w:pPr>")
            + (style.isEmpty() ? QString() : QStringLiteral("<w:pStyle w:val=\"%1\"/>").arg(style))
            + properties + QStringLiteral("</w:pPr>") + runs + QStringLiteral("</w:p>");
    }

    // Embeds the next encoded picture, sized from `image`.
    const ImageRecord& addImage(const QImage& image, int maxTwips)
    {
        const int counter = int(m_images.size()) + 1;
        ImageRecord record;
        record.relationshipId = QStringLiteral("rIdImg%1").arg(counter);
        record.packagePath = QStringLiteral("word/media/image%1.png").arg(counter);
        std::tie(record.widthEmu, record.heightEmu) = imageExtent(image.size(), maxTwips);
        QByteArray bytes;
        bytes.swap(m_pngs[counter - 1]); // written once, then freed
        m_package.add(record.packagePath, bytes);
        m_images.append(record);
        return m_images.last();
    }

    static QString imageRun(const ImageRecord& record, int drawingId, const QString& name)
    {
        const QString extent
            = QStringLiteral("cx=\"%1\" cy=\"%2\"").arg(record.widthEmu).arg(record.heightEmu);
        const QString names = QStringLiteral("id=\"%1\" name=\"%2\"").arg(drawingId).arg(xmlText(name));
        return QStringLiteral("<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
                              "<wp:extent %1/><wp:docPr %2/><wp:cNvGraphicFramePr>"
                              "<a:graphicFrameLocks xmlns:a=\"%3\" noChangeAspect=\"1\"/>"
                              "</wp:cNvGraphicFramePr><a:graphic xmlns:a=\"%3\">"
                              "<a:graphicData uri=\"%4\"><pic:pic xmlns:pic=\"%4\"><pic:nvPicPr>"
                              "<pic:cNvPr %2/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
                              "<a:blip r:embed=\"%5\"/><a:stretch><a:fillRect/></a:stretch>"
                              "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext %1/>"
                              "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
                              "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
            .arg(extent, names, QLatin1String(ooxml::kDrawingNs), QLatin1String(ooxml::kPictureNs),
                record.relationshipId);
    }

    QByteArray relationships() const
    {
        QList<ooxml::Relationship> list { { QStringLiteral("rIdStyles"), QStringLiteral("styles"),
            QStringLiteral("styles.xml") } };
        for (const ImageRecord& record : m_images)
            list.append({ record.relationshipId, QStringLiteral("image"), record.packagePath.mid(5) });
        return ooxml::relationshipsPart(list);
    }

    QString body;
    int drawingId = 0;

private:
    PackageFile& m_package;
    QList<QByteArray> m_pngs;
    QList<ImageRecord> m_images;
};

QByteArray stylesPart()
{
    QString text = QLatin1String(ooxml::kDeclaration) + QStringLiteral("<w:styles xmlns:w=\"")
        + QLatin1String(ooxml::kWordNs)
        + QStringLiteral("\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" "
                         "w:hAnsi=\"Calibri\" w:eastAsia=\"Microsoft YaHei\" w:cs=\"Calibri\"/>"
                         "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"en-US\" "
                         "w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
                         "<w:spacing w:after=\"120\" w:line=\"300\" w:lineRule=\"auto\"/></w:pPr>"
                         "</w:pPrDefault></w:docDefaults>");
    struct Style {
        const char* id;
        const char* name;
        const char* paragraph;
        const char* run;
    };
    static constexpr Style kStyles[] = {
        { "Normal", "Normal", "", "" },
        { "Title", "Title", "<w:spacing w:before=\"0\" w:after=\"160\"/>",
            "<w:b/><w:sz w:val=\"56\"/><w:szCs w:val=\"56\"/>" },
        { "Subtitle", "Subtitle", "",
            "<w:color w:val=\"6E6E73\"/><w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/>" },
        { "Heading1", "heading 1",
            "<w:keepNext/><w:spacing w:before=\"360\" w:after=\"100\"/><w:outlineLvl w:val=\"0\"/>",
            "<w:b/><w:sz w:val=\"30\"/><w:szCs w:val=\"30\"/>" },
        { "Heading2", "heading 2",
            "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"80\"/><w:outlineLvl w:val=\"1\"/>",
            "<w:b/><w:sz w:val=\"26\"/><w:szCs w:val=\"26\"/>" },
    };
    for (const Style& style : kStyles) {
        const bool normal = qstrcmp(style.id, "Normal") == 0;
        text += QStringLiteral("<w:style w:type=\"paragraph\"") + (normal ? " w:default=\"1\"" : "")
            + QStringLiteral(" w:styleId=\"%1\"><w:name w:val=\"%2\"/>")
                  .arg(QLatin1String(style.id), QLatin1String(style.name));
        if (!normal)
            text += QStringLiteral("<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/>");
        text += QStringLiteral("<w:qFormat/>");
        if (*style.paragraph)
            text += QStringLiteral("<w:pPr>") + QLatin1String(style.paragraph) + QStringLiteral("</w:pPr>");
        if (*style.run)
            text += QStringLiteral("<w:rPr>") + QLatin1String(style.run) + QStringLiteral("</w:rPr>");
        text += QStringLiteral("</w:style>");
    }
    return (text + QStringLiteral("</w:styles>")).toUtf8();
}

void writeStep(DocxBuilder& doc, const ExportItem& item, const QString& accent)
{
    const int subIndent = item.sub >= 1 ? kSubStepIndentTwips : 0;
    QString heading;
    const QString label = item.label();
    if (!label.isEmpty())
        heading = textRuns(label + QStringLiteral(".  "), colorRunProperties(accent));
    doc.paragraph(item.sub < 1 ? QStringLiteral("Heading1") : QStringLiteral("Heading2"), indent(subIndent),
        heading + textRuns(item.title, QString()));
    if (hasDescription(item)) {
        for (const rich::Paragraph& paragraph : rich::paragraphs(descHtml(item))) {
            // A list paragraph of a sub-step takes both indents in its one w:ind.
            const int left = subIndent + (paragraph.listKind != rich::kNoList ? kListIndentTwips : 0);
            doc.paragraph(QString(), indent(left), paragraphRuns(paragraph, kGrey, accent));
        }
    }
    if (!item.image.isNull()) {
        const ImageRecord& record = doc.addImage(item.image, item.sub < 1 ? kStepMaxTwips : kSubStepMaxTwips);
        doc.paragraph(QString(),
            QStringLiteral("<w:spacing w:before=\"60\" w:after=\"200\"/>") + indent(subIndent),
            DocxBuilder::imageRun(
                record, ++doc.drawingId, item.title.isEmpty() ? QStringLiteral("step") : item.title));
    }
}

void writeTextBlock(DocxBuilder& doc, const ExportItem& item, const QString& accent)
{
    QColor fill;
    QColor border;
    StepDocExporter::calloutColors(item.callout, &fill, &border);
    const QString block = QStringLiteral(
        "<w:pBdr><w:left w:val=\"single\" w:sz=\"24\" w:space=\"8\" w:color=\"%1\"/></w:pBdr>"
        "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%2\"/><w:spacing w:before=\"80\" "
        "w:after=\"0\"/><w:ind w:left=\"200\" w:right=\"120\"/>")
                              .arg(ooxml::hex(border), ooxml::hex(fill));
    doc.paragraph(QString(), block,
        textRuns(calloutTitle(item),
            QStringLiteral("<w:rPr><w:b/><w:color w:val=\"%1\"/><w:sz w:val=\"20\"/></w:rPr>")
                .arg(ooxml::hex(border))));
    if (hasDescription(item)) {
        for (const rich::Paragraph& paragraph : rich::paragraphs(descHtml(item)))
            doc.paragraph(QString(), block, paragraphRuns(paragraph, QStringLiteral("1D1D1F"), accent));
    }
    doc.paragraph(QString(), QStringLiteral("<w:spacing w:after=\"160\"/>"), QString());
}

} // namespace

bool StepDocExporter::writeDocx(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    PackageFile package(path);
    if (!package.isOpen())
        return failWith(error, package.error());
    const QString accent = ooxml::accentText(options.accent);

    // Every picture is encoded first, on all cores, in the order embedded.
    const bool logo = options.cover && !options.logo.isNull();
    QList<std::pair<QImage, int>> pictures;
    if (logo)
        pictures.append({ options.logo, kPngMaxWidth });
    for (const ExportItem& item : items) {
        if (item.callout == Callout::Plain && !item.image.isNull())
            pictures.append({ item.image, kPngMaxWidth });
    }
    DocxBuilder doc(package, encodePngs(pictures, options.cancel));
    pictures.clear();
    if (cancelled(options))
        return stopped(error);

    const QString grey = colorRunProperties(kGrey);
    if (options.cover) {
        if (logo) {
            const ImageRecord& record = doc.addImage(options.logo, kLogoMaxTwips);
            doc.paragraph(QString(), QStringLiteral("<w:spacing w:before=\"2400\" w:after=\"480\"/>"),
                DocxBuilder::imageRun(record, 1, QStringLiteral("logo")));
            doc.drawingId = 1;
        } else {
            doc.paragraph(
                QString(), QStringLiteral("<w:spacing w:before=\"3200\" w:after=\"0\"/>"), QString());
        }
        doc.paragraph(QStringLiteral("Title"), QString(), textRuns(title, QString()));
        doc.paragraph(QString(),
            QStringLiteral("<w:pBdr><w:bottom w:val=\"single\" w:sz=\"36\" w:space=\"1\" w:color=\"%1\"/>"
                           "</w:pBdr><w:spacing w:after=\"360\"/><w:ind w:right=\"7200\"/>")
                .arg(accent),
            QString());
        const QString subtitle = options.subtitle.trimmed();
        if (!subtitle.isEmpty())
            doc.paragraph(QStringLiteral("Subtitle"), QString(), textRuns(subtitle, QString()));
        const QString by = byLine(options);
        if (!by.isEmpty())
            doc.paragraph(QString(), QString(), textRuns(by, grey));
        doc.body += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
    } else {
        doc.paragraph(QStringLiteral("Title"), QString(), textRuns(title, QString()));
    }
    doc.paragraph(QString(), QString(),
        textRuns(translated(QT_TRANSLATE_NOOP("StepExport", "共 %1 步")).arg(stepCount(items)), grey));
    for (const ExportItem& item : items) {
        if (cancelled(options))
            return stopped(error);
        if (item.callout == Callout::Plain)
            writeStep(doc, item, accent);
        else
            writeTextBlock(doc, item, accent);
    }

    const QString document = QLatin1String(ooxml::kDeclaration)
        + QStringLiteral("<w:document xmlns:w=\"%1\" xmlns:r=\"%2\" xmlns:wp=\"%3\"><w:body>")
              .arg(QLatin1String(ooxml::kWordNs), QLatin1String(ooxml::kOfficeRelNs),
                  QLatin1String(ooxml::kWordDrawingNs))
        + doc.body
        + QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
                         "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"567\" "
                         "w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
    doc.body.clear();
    package.add(QStringLiteral("[Content_Types].xml"),
        ooxml::contentTypesPart({ { QStringLiteral("/word/document.xml"),
                                      QStringLiteral("application/vnd.openxmlformats-officedocument."
                                                     "wordprocessingml.document.main+xml") },
            { QStringLiteral("/word/styles.xml"),
                QStringLiteral(
                    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml") } }));
    package.add(QStringLiteral("_rels/.rels"),
        ooxml::relationshipsPart({ { QStringLiteral("rId1"), QStringLiteral("officeDocument"),
            QStringLiteral("word/document.xml") } }));
    package.add(QStringLiteral("word/document.xml"), document.toUtf8());
    package.add(QStringLiteral("word/_rels/document.xml.rels"), doc.relationships());
    package.add(QStringLiteral("word/styles.xml"), stylesPart());
    if (cancelled(options))
        return stopped(error);
    return package.commit(error);
}

} // namespace kivrel::steps
