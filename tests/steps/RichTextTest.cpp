// Rich step descriptions: HTML of any origin reduced to the subset, and the
// subset as plain text, Markdown (read back by cmark), spans and a laid-out
// document.

#include "CommonMark.h"
#include "steps/RichText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kivrel::steps;

TEST(RichText, SanitizeCorpus)
{
    struct Row {
        const char* name;
        QString html;
        QString expected;
    };
    const Row rows[] = {
        { "bold then plain", QStringLiteral("<b>Save</b> the file"),
            QStringLiteral("<p><strong>Save</strong> the file</p>") },
        { "weights",
            QStringLiteral(
                R"x(<span style="font-weight:500">a</span> <span style="font-weight:600">b</span> )x"
                R"x(<span style="font-weight:700">c</span>)x"),
            QStringLiteral("<p>a <strong>b</strong> <strong>c</strong></p>") },
        { "escaping", QStringLiteral("<p>a &lt;b&gt; &amp; \"q\"<br>next</p>"),
            QStringLiteral("<p>a &lt;b&gt; &amp; &quot;q&quot;<br>next</p>") },
        { "wrapper order",
            QStringLiteral(
                R"x(<b><i><s><u style="color:#FF0000;background-color:#00ff00">x</u></s></i></b>)x"),
            QStringLiteral(
                R"x(<p><span style="color:#ff0000;background-color:#00ff00;"><strong><em><s><u>x</u></s></em></strong></span></p>)x") },
        { "web link, mail link, script link",
            QStringLiteral(
                R"x(<a href=" HTTPS://Example.com/a?b=1&amp;c=2 ">web</a> <a href="mailto:x@y.z">mail</a> )x"
                R"x(<a href="javascript:alert(1)">js</a>)x"),
            QStringLiteral(R"x(<p><a href="HTTPS://Example.com/a?b=1&amp;c=2">web</a> mail js</p>)x") },
        { "images vanish",
            QStringLiteral(
                R"x(<p>a<img src="data:image/png;base64,iVBORw0KGgo=">b<img src="/etc/passwd"></p>)x"),
            QStringLiteral("<p>ab</p>") },
        { "scripts and styles vanish",
            QStringLiteral(
                "<style>p{font-size:40px}</style><script>alert(1)</script><p onclick=\"x()\">t</p>"),
            QStringLiteral("<p>t</p>") },
        { "empty paragraphs vanish, empty items stay",
            QStringLiteral(
                "<p>a</p><p></p><p></p><p>b</p><ul><li>x</li><li><img src=\"p.png\"></li><li>y</li></ul>"),
            QStringLiteral("<p>a</p><p>b</p><ul><li>x</li><li></li><li>y</li></ul>") },
        { "nested and mixed lists",
            QStringLiteral(
                "<ul><li>a<ul><li>a1</li></ul></li><li>b</li></ul><ol><li>one</li><li>two</li></ol>"
                "<ol type=\"a\"><li>three</li></ol><p>end</p>"),
            QStringLiteral(
                "<ul><li>a</li><li>a1</li><li>b</li></ul><ol><li>one</li><li>two</li><li>three</li></ol>"
                "<p>end</p>") },
        { "fonts, sizes, alignment and tables are dropped",
            QStringLiteral(R"x(<p align="center" style="font-size:30pt;font-family:Serif">c</p>)x"
                           R"x(<table><tr><td>t1</td><td>t2</td></tr></table>)x"),
            QStringLiteral("<p>c</p><p>t1</p><p>t2</p>") },
        { "transparent colours are none", QStringLiteral(R"x(<span style="color:rgba(1,2,3,0)">x</span>)x"),
            QStringLiteral("<p>x</p>") },
        { "white space only", QStringLiteral("  \n "), QString() },
        { "nothing left", QStringLiteral("<img src=\"x.png\">"), QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rich::sanitize(row.html).toStdString(), row.expected.toStdString());
        // The subset reads back as itself (but for empty items, which Qt's
        // reader drops).
        if (!row.expected.contains(QStringLiteral("<li></li>"))) {
            EXPECT_EQ(rich::sanitize(row.expected).toStdString(), row.expected.toStdString());
        }
    }

    // A mail link keeps its text but loses link, underline and colour.
    EXPECT_EQ(rich::sanitize(QStringLiteral(R"x(<a href="mailto:a@b.c" style="color:#123456">me</a>)x")),
        QStringLiteral("<p>me</p>"));
}

TEST(RichText, PlainTextAndFormattingTest)
{
    EXPECT_EQ(rich::toPlain(QStringLiteral("<p>a<br>b</p><ul><li>c</li></ul>")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(rich::toPlain(QStringLiteral(" ")), QString());
    EXPECT_EQ(rich::fromPlain(QStringLiteral("1 < 2\nnext")), QStringLiteral("<p>1 &lt; 2<br>next</p>"));
    EXPECT_EQ(rich::fromPlain(QStringLiteral("\n\n")), QStringLiteral("<p><br><br></p>"));
    EXPECT_EQ(rich::fromPlain(QString()), QString());

    EXPECT_FALSE(rich::hasFormatting(QStringLiteral("<p>a</p><p>b<br>c</p>")));
    EXPECT_FALSE(rich::hasFormatting(QString()));
    EXPECT_TRUE(rich::hasFormatting(QStringLiteral(R"x(<span style="color:#00f">blue</span>)x")));
    EXPECT_TRUE(rich::hasFormatting(QStringLiteral("<ol><li>x</li></ol>")));
    EXPECT_TRUE(rich::hasFormatting(QStringLiteral(R"x(<a href="http://x.y">x</a>)x")));
    EXPECT_FALSE(rich::hasFormatting(QStringLiteral(R"x(<a href="file:///etc">x</a>)x")));
}

TEST(RichText, Paragraphs)
{
    const QList<rich::Paragraph> list = rich::paragraphs(QStringLiteral(
        R"x(<ol><li><b>one</b> <a href="https://k.example">link</a></li><li>two</li></ol><p>mid</p><ol><li>again</li></ol>)x"
        R"x(<ul><li>dot</li></ul><ol><li>after</li></ol><p>line<br>break</p>)x"));
    ASSERT_EQ(list.size(), 7);
    EXPECT_EQ(list[0].listKind, rich::kNumbered);
    EXPECT_EQ(list[0].number, 1);
    ASSERT_EQ(list[0].spans.size(), 3);
    EXPECT_TRUE(list[0].spans[0].bold);
    EXPECT_EQ(list[0].spans[0].text, QStringLiteral("one"));
    EXPECT_EQ(list[0].spans[2].href, QStringLiteral("https://k.example"));
    EXPECT_FALSE(list[0].spans[2].underline);
    EXPECT_TRUE(list[0].spans[2].color.isEmpty());
    EXPECT_EQ(list[1].number, 2);
    EXPECT_EQ(list[2].listKind, rich::kNoList);
    EXPECT_EQ(list[3].number, 1) << "a plain paragraph restarts the numbering";
    EXPECT_EQ(list[4].listKind, rich::kBulleted);
    EXPECT_EQ(list[4].number, 0);
    EXPECT_EQ(list[5].number, 1) << "numbers after a bulleted list start at 1";
    EXPECT_EQ(list[6].listKind, rich::kNoList);
    ASSERT_EQ(list[6].spans.size(), 1);
    EXPECT_EQ(list[6].spans[0].text, QStringLiteral("line\nbreak"));
    EXPECT_TRUE(rich::paragraphs(QStringLiteral("\t")).isEmpty());
}

TEST(RichText, MarkdownCarriesNoHtmlOrForeignLinks)
{
    EXPECT_EQ(rich::toMarkdown(QStringLiteral("<p>a*b_c</p>")), QStringLiteral("a\\*b\\_c"));
    EXPECT_EQ(
        rich::toMarkdown(QStringLiteral(R"x(<b><a href="https://x.example/a b(c)">bold link</a></b>)x")),
        QStringLiteral("[bold link](https://x.example/a%20b%28c%29)"));
    EXPECT_EQ(rich::toMarkdown(
                  QStringLiteral("<ul><li>a</li><li>b</li></ul><ol><li>c</li><li>d</li></ol><p>e</p>")),
        QStringLiteral("- a\n- b\n\n1. c\n2. d\n\ne"));
    EXPECT_EQ(rich::toMarkdown(QStringLiteral("<p><b>B</b> <i>I</i> <s>S</s> <u>U</u></p>")),
        QStringLiteral("**B** *I* ~~S~~ <u>U</u>"));
    EXPECT_EQ(rich::toMarkdown(QString()), QString());

    // Hostile descriptions: whatever the text, CommonMark sees only the
    // structure the description has, and only web links.
    const QString hostile = QStringLiteral(
        R"x(<p># heading</p><p>    code block</p><p>&gt; quote<br>- item<br>1. num<br>2) num<br>===<br>+ plus</p>)x"
        R"x(<p>&lt;script&gt;alert(1)&lt;/script&gt; &lt;img src=x onerror=y&gt; &lt;https://auto.link&gt;</p>)x"
        R"x(<p>[fake](javascript:alert(1)) ![img](http://t.example/i.png) ``` ~~~</p>)x"
        R"x(<ul><li># in item<br>## after break</li></ul>)x"
        R"x(<p><a href="javascript:alert(1)">js</a> <a href="mailto:a@b.c">mail</a> <a href="data:text/html,x">d</a></p>)x"
        R"x(<p><a href="https://ok.example/x)y<z>w\v">ok</a> <a href="http://e.example/a&quot;onmouseover=&quot;x">q</a></p>)x"
        R"x(<p><u>under</u> <b>**not bold**</b></p>)x");
    const QString markdown = rich::toMarkdown(hostile);
    const QString html = commonMarkHtml(markdown);
    SCOPED_TRACE(markdown.toStdString());
    SCOPED_TRACE(html.toStdString());
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z0-9]+)([^>]*)>"));
    QStringList tags;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        tags.append(m.captured(1) + name);
        EXPECT_TRUE(QStringList({ "p", "ul", "li", "br", "strong", "em", "a", "u" }).contains(name))
            << name.toStdString();
        if (name == QLatin1StringView("a") && m.captured(1).isEmpty()) {
            static const QRegularExpression href(QStringLiteral(R"x(^ href="(https?://[^"]*)"$)x"));
            EXPECT_TRUE(href.match(m.captured(3)).hasMatch()) << m.captured(3).toStdString();
        }
    }
    EXPECT_EQ(tags.count(QStringLiteral("a")), 2) << "the two web links, nothing else";
    EXPECT_EQ(tags.count(QStringLiteral("strong")), 1);
    EXPECT_EQ(tags.count(QStringLiteral("li")), 1);
    EXPECT_EQ(tags.count(QStringLiteral("p")), 8);
    EXPECT_TRUE(html.contains(QStringLiteral("# heading")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_TRUE(commonMarkHtml(rich::toMarkdown(QStringLiteral("<p>&amp;lt;b&amp;gt;</p>")))
                    .contains(QStringLiteral("&amp;lt;b&amp;gt;")))
        << "entities in the text stay text";
    EXPECT_TRUE(html.contains(QStringLiteral(R"x(href="https://ok.example/x%29y%3Cz%3Ew%5Cv")x")));
}

TEST(RichText, PrepareDocumentLaysOutForTheWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const double line = QFontMetricsF(font).lineSpacing();
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p>left over</p>"));
    EXPECT_EQ(rich::prepareDocument(doc, QStringLiteral("  "), font, 300, Qt::black, Qt::blue, nullptr), 0.0);
    EXPECT_TRUE(doc.isEmpty());

    const QString one = QStringLiteral("<p>one line</p>");
    const QString long_
        = QStringLiteral("<p>%1</p>").arg(QStringLiteral("many words in a row ").repeated(20));
    const QString list
        = QStringLiteral(R"x(<ul><li>a</li><li>b</li></ul><p><span style="color:#00ff00">c</span> )x"
                         R"x(<a href="https://x.example">link</a></p>)x");
    const double oneHeight = rich::prepareDocument(doc, one, font, 300, Qt::black, Qt::blue, nullptr);
    EXPECT_GE(oneHeight, line);
    const double wide = rich::prepareDocument(doc, long_, font, 4000, Qt::black, Qt::blue, nullptr);
    const double narrow = rich::prepareDocument(doc, long_, font, 200, Qt::black, Qt::blue, nullptr);
    EXPECT_GT(narrow - wide, 8 * line) << wide << " " << narrow;
    const double three
        = rich::prepareDocument(doc, list, font, 300, QColor(0x11, 0x22, 0x33), Qt::blue, nullptr);
    EXPECT_GT(three, oneHeight + 1.5 * line);
    EXPECT_GE(doc.indentWidth(), 12.0);
    // Text takes the text colour (stored colours give way), links the link colour.
    QStringList colours;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            colours.append(it.fragment().text().trimmed() + QLatin1Char('=')
                + it.fragment().charFormat().foreground().color().name());
    }
    EXPECT_TRUE(colours.contains(QStringLiteral("c=#112233"))) << colours.join(u' ').toStdString();
    EXPECT_TRUE(colours.contains(QStringLiteral("link=#0000ff"))) << colours.join(u' ').toStdString();

    // Laid out for a device of three times the resolution (a printed page),
    // text in points takes more device pixels.
    QImage page(100, 100, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811); // 300 dpi
    page.setDotsPerMeterY(11811);
    const double onPage = rich::prepareDocument(doc, one, font, 3000, Qt::black, Qt::blue, &page);
    EXPECT_GT(onPage, oneHeight + line) << oneHeight << " " << onPage;
}
