// Screens as users capture them: articles in columns, pages with a sidebar,
// a long log line, small UI text, menus, dialogs, tables, code and text on a
// noisy background. Each is drawn at a device pixel ratio of 1 or 2: the
// layout is given in logical pixels and the painter scales it, so a ratio-2
// fixture shows the same screen with twice as many pixels per glyph.

#include "OcrFixtures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace kivrel::ocr::fixtures {

namespace {

QFont sans(int pixelSize, bool bold = false)
{
    return renderFont("DejaVu Sans", pixelSize, bold);
}

QFont mono(int pixelSize)
{
    return renderFont("DejaVu Sans Mono", pixelSize);
}

QFont cjkSans(int pixelSize, bool bold = false)
{
    return renderFont("Noto Sans CJK SC", pixelSize, bold);
}

// A screen of w x h logical pixels at the given ratio. Text is placed by the
// top of its line; right-aligned text by its right edge.
class Screen {
public:
    Screen(int w, int h, int ratio, QColor background)
        : image_(QSize(w * ratio, h * ratio), QImage::Format_RGB32)
    {
        image_.fill(background);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        painter_->scale(ratio, ratio);
    }

    QPainter& painter() { return *painter_; }

    void text(int x, int y, const QFont& font, QColor color, const QString& s)
    {
        painter_->setFont(font);
        painter_->setPen(color);
        painter_->drawText(QPoint(x, y + QFontMetrics(font).ascent()), s);
    }

    void textRight(int right, int y, const QFont& font, QColor color, const QString& s)
    {
        text(right - QFontMetrics(font).horizontalAdvance(s), y, font, color, s);
    }

    void fill(const QRect& r, QColor c) { painter_->fillRect(r, c); }

    OcrFixture finish(const char* name, int ratio, const QStringList& truth, const char* tesseract)
    {
        painter_.reset();
        return { QStringLiteral("%1 @%2x").arg(QString::fromLatin1(name)).arg(ratio), image_,
            truth.join(QLatin1Char('\n')), QString::fromLatin1(tesseract) };
    }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace

OcrFixture twoColumnArticle(int ratio)
{
    const QStringList left {
        QStringLiteral("Most people take a screenshot to show"),
        QStringLiteral("someone else what they see: an error"),
        QStringLiteral("message, a chart, a line of a contract."),
        QStringLiteral("The picture travels well, but the text"),
        QStringLiteral("inside it is locked away. Nobody can"),
        QStringLiteral("search it, copy a number out of it or"),
        QStringLiteral("paste the command it shows into a shell."),
        QStringLiteral("Reading the text back from the pixels"),
        QStringLiteral("opens all of that up again, as long as"),
        QStringLiteral("the words come out in the right order."),
    };
    const QStringList right {
        QStringLiteral("Newspapers and documentation sites set"),
        QStringLiteral("their text in columns, so a reader must"),
        QStringLiteral("finish the left column before starting"),
        QStringLiteral("the right one. Reading straight across"),
        QStringLiteral("the page mixes two unrelated sentences"),
        QStringLiteral("on every line and produces nonsense."),
        QStringLiteral("Gutters of empty space separate these"),
        QStringLiteral("columns, and they are easy to find once"),
        QStringLiteral("each line of text has been located on"),
        QStringLiteral("the page by the detection network."),
    };
    Screen s(1100, 520, ratio, QColor(0xff, 0xff, 0xfc));
    s.text(60, 30, sans(26, true), QColor(0x11, 0x11, 0x11), QStringLiteral("Why reading order matters"));
    s.text(
        60, 76, sans(13), QColor(0x70, 0x70, 0x70), QStringLiteral("By the Kivrel team, 14 December 2026"));
    QStringList truth { QStringLiteral("Why reading order matters"),
        QStringLiteral("By the Kivrel team, 14 December 2026") };
    const QFont body = sans(15);
    for (int i = 0; i < left.size(); ++i) {
        s.text(60, 120 + i * 26, body, QColor(0x22, 0x22, 0x22), left.at(i));
        s.text(580, 120 + i * 26, body, QColor(0x22, 0x22, 0x22), right.at(i));
    }
    truth << left << right;
    // A footer across both columns comes after them.
    const QString footer
        = QStringLiteral("Comments are closed for this article. Share it by e-mail or copy the link "
                         "from the address bar of your browser.");
    s.text(60, 420, sans(13), QColor(0x55, 0x55, 0x55), footer);
    truth << footer;
    return s.finish("two-column article", ratio, truth, "eng");
}

OcrFixture sidebarPage(int ratio)
{
    const QStringList nav { QStringLiteral("Overview"), QStringLiteral("Getting started"),
        QStringLiteral("Capture"), QStringLiteral("Annotations"), QStringLiteral("Text recognition"),
        QStringLiteral("Pins"), QStringLiteral("History"), QStringLiteral("Recording"),
        QStringLiteral("Settings"), QStringLiteral("Keyboard shortcuts") };
    const QStringList content {
        QStringLiteral("Text recognition reads the words in a capture without a network connection."),
        QStringLiteral("Select a region and press the recognition button, or press Ctrl+Shift+O while"),
        QStringLiteral("the overlay is open. The recognised lines appear in a panel next to the image,"),
        QStringLiteral("where they can be selected, edited and copied to the clipboard as plain text."),
        QStringLiteral("Each capture in the history is read in the background a few seconds after it"),
        QStringLiteral("was saved, so the search box finds screenshots by the words they contain."),
        QStringLiteral("Recognition works best on text between 11 and 40 pixels high. Very small text"),
        QStringLiteral("is easier to read when the capture is taken at a higher display scale."),
    };
    Screen s(1280, 560, ratio, Qt::white);
    s.fill(QRect(0, 0, 250, 560), QColor(0xf2, 0xf3, 0xf5));
    s.fill(QRect(12, 54 + 2 * 34 - 6, 226, 30), QColor(0xdd, 0xe6, 0xf7));
    QStringList truth;
    for (int i = 0; i < nav.size(); ++i)
        s.text(28, 54 + i * 34, sans(14, i == 2), QColor(0x2a, 0x2a, 0x30), nav.at(i));
    truth << nav;
    s.text(300, 40, sans(24, true), QColor(0x16, 0x16, 0x16), QStringLiteral("Text recognition"));
    truth << QStringLiteral("Text recognition");
    for (int i = 0; i < content.size(); ++i) {
        const int gap = i >= 4 ? 18 : 0;
        s.text(300, 100 + i * 25 + gap, sans(15), QColor(0x26, 0x26, 0x26), content.at(i));
    }
    truth << content;
    return s.finish("sidebar page", ratio, truth, "eng");
}

OcrFixture logLine(int ratio)
{
    const QString line = QStringLiteral(
        "2026-12-14 15:30:42.118 INFO [kivrel.capture.scroll] frame 118 aligned at offset 412 px "
        "(score 0.9731, votes 17/18); composed height 12840 px, memory 96.4 MiB; next frame due in 33 ms; "
        "display :0.0 1920x1080@60Hz; session 7f3a9c2e; "
        "path=/home/alice/Pictures/Kivrel/2026-12-14_15-30-42.png; "
        "status ok");
    Screen s(2400, 48, ratio, QColor(0x1b, 0x1d, 0x21));
    s.text(8, 16, mono(13), QColor(0xd8, 0xd8, 0xd0), line);
    return s.finish("2400 px log line", ratio, { line }, "eng");
}

OcrFixture doubledLettersPage(int ratio)
{
    const QStringList body {
        QStringLiteral("The bookkeeper keeps all the committee's accounts in a little ledger, and the"),
        QStringLiteral("coffee account is still the hardest to follow: every cup needs a receipt."),
        QStringLiteral("Open https://example.org/settings to see the full list of file formats and"),
        QStringLiteral("the conflict resolution patterns. Press Apply and the change takes effect."),
        QStringLiteral("Installing on Linux the usual way still needs a shell, a good connection and"),
        QStringLiteral("a little patience; success messages appear after the first step. It will"),
        QStringLiteral("add three small files: a middle layer, a cache and an error log. Nothing else"),
        QStringLiteral("is written, so a careful user can address any problem that occurs by hand."),
        QStringLiteral("Our office in Tallinn books the balloon ride, the ferry and the coffee shop"),
        QStringLiteral("tour well in advance; the committee agreed the budget at the last meeting."),
        QStringLiteral("Bookmarks will carry the summary of each session, all of them tagged with the"),
        QStringLiteral("correct account and the speaker's name. Missing tags are added by a script."),
        QStringLiteral("Pressing Ctrl+Shift+C copies the current selection with its full address;"),
        QStringLiteral("the hidden cells, the filled rows and the merged headers keep their style."),
        QStringLiteral("Three little kittens followed the green ball across the hall and the floor,"),
        QStringLiteral("off the mattress and into the woollen slippers that Anna keeps by the door."),
        QStringLiteral("Different browsers differ in small details: scrolling, spelling, the tab"),
        QStringLiteral("bar and the full screen button all look a little different on each system."),
        QStringLiteral("Allow the installer to access the offline models; it will not connect to a"),
        QStringLiteral("server, and the assessment of the files runs in a sandboxed helper process."),
        QStringLiteral("Successful runs are logged with a green mark, failed ones with a red cross,"),
        QStringLiteral("and the summary at the bottom shows the total, the passed and the skipped."),
        QStringLiteral("Keep the account book, the cheque stubs and all the bills until the middle"),
        QStringLiteral("of next week; the auditor will call in the afternoon to collect the boxes."),
    };
    Screen s(1920, 1080, ratio, QColor(0xfb, 0xfb, 0xf9));
    s.fill(QRect(0, 0, 1920, 40), QColor(0xe9, 0xe9, 0xec));
    s.text(24, 12, sans(14), QColor(0x33, 0x33, 0x33), QStringLiteral("Notes - Weekly summary (unsaved)"));
    QStringList truth { QStringLiteral("Notes - Weekly summary (unsaved)") };
    s.text(420, 90, sans(22, true), QColor(0x1a, 0x1a, 0x1a),
        QStringLiteral("Weekly summary: accounts and settings"));
    truth << QStringLiteral("Weekly summary: accounts and settings");
    for (int i = 0; i < body.size(); ++i) {
        const int gap = (i / 4) * 14; // a paragraph every four lines
        s.text(420, 150 + i * 30 + gap, sans(14), QColor(0x24, 0x24, 0x24), body.at(i));
    }
    truth << body;
    return s.finish("1080p doubled letters", ratio, truth, "eng");
}

OcrFixture smallUiText(int ratio)
{
    Screen s(900, 420, ratio, QColor(0xfa, 0xfa, 0xfa));
    const QColor ink(0x22, 0x22, 0x22);
    const QColor dim(0x66, 0x66, 0x6a);
    s.fill(QRect(0, 0, 900, 30), QColor(0xee, 0xee, 0xf0));
    const QStringList toolbar { QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Up"),
        QStringLiteral("Refresh"), QStringLiteral("New Folder") };
    int x = 14;
    for (const QString& t : toolbar) {
        s.text(x, 9, sans(12), ink, t);
        x += QFontMetrics(sans(12)).horizontalAdvance(t) + 22;
    }
    QStringList truth { toolbar.join(QLatin1Char(' ')) };
    s.text(14, 44, sans(11), dim, QStringLiteral("/home/alice/Documents/Reports/2026"));
    truth << QStringLiteral("/home/alice/Documents/Reports/2026");
    const QStringList head { QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
        QStringLiteral("Modified") };
    const int cols[] = { 14, 400, 520, 700 };
    s.fill(QRect(0, 66, 900, 22), QColor(0xf0, 0xf0, 0xf2));
    for (int c = 0; c < 4; ++c)
        s.text(cols[c], 70, sans(12, true), ink, head.at(c));
    truth << head.join(QLatin1Char(' '));
    const QStringList names { QStringLiteral("quarterly-report-draft.odt"),
        QStringLiteral("budget 2027 (final).ods"), QStringLiteral("meeting-notes-march.txt"),
        QStringLiteral("team photo.jpg"), QStringLiteral("invoice_00412.pdf"), QStringLiteral("roadmap.svg"),
        QStringLiteral("backup.tar.gz"), QStringLiteral("README.md"), QStringLiteral("contacts.vcf"),
        QStringLiteral("slides-keynote.odp") };
    const QStringList sizes { QStringLiteral("48.2 kB"), QStringLiteral("112 kB"), QStringLiteral("3.1 kB"),
        QStringLiteral("2.4 MB"), QStringLiteral("87 kB"), QStringLiteral("15 kB"), QStringLiteral("1.2 GB"),
        QStringLiteral("6 kB"), QStringLiteral("9 kB"), QStringLiteral("5.6 MB") };
    const QStringList types { QStringLiteral("Document"), QStringLiteral("Spreadsheet"),
        QStringLiteral("Text"), QStringLiteral("Image"), QStringLiteral("PDF"), QStringLiteral("Image"),
        QStringLiteral("Archive"), QStringLiteral("Markdown"), QStringLiteral("Contacts"),
        QStringLiteral("Presentation") };
    for (int i = 0; i < names.size(); ++i) {
        const int y = 96 + i * 24;
        if (i == 3)
            s.fill(QRect(0, y - 5, 900, 22), QColor(0xd6, 0xe4, 0xfa));
        const QString modified
            = QStringLiteral("2026-0%1-%2 1%3:%4").arg(1 + i % 9).arg(10 + i * 2).arg(i % 10).arg(15 + i * 4);
        const QStringList row { names.at(i), sizes.at(i), types.at(i), modified };
        for (int c = 0; c < 4; ++c)
            s.text(cols[c], y, sans(13), c == 0 ? ink : dim, row.at(c));
        truth << row.join(QLatin1Char(' '));
    }
    s.fill(QRect(0, 396, 900, 24), QColor(0xee, 0xee, 0xf0));
    s.text(14, 401, sans(11), dim, QStringLiteral("10 items, 1 selected (2.4 MB), free space: 118.6 GB"));
    truth << QStringLiteral("10 items, 1 selected (2.4 MB), free space: 118.6 GB");
    return s.finish("11-13 px UI", ratio, truth, "eng");
}

OcrFixture darkMenu(int ratio)
{
    const QStringList items { QStringLiteral("撤销"), QStringLiteral("重做"), QStringLiteral("剪切"),
        QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("全选"), QStringLiteral("查找文本"),
        QStringLiteral("替换文本"), QStringLiteral("首选项") };
    const QStringList keys { QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Shift+Z"),
        QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"),
        QStringLiteral("Ctrl+A"), QStringLiteral("Ctrl+F"), QStringLiteral("Ctrl+H"),
        QStringLiteral("Ctrl+,") };
    Screen s(320, 330, ratio, QColor(0x12, 0x12, 0x14));
    s.painter().setPen(QColor(0x3a, 0x3a, 0x40));
    s.painter().setBrush(QColor(0x2b, 0x2b, 0x30));
    s.painter().drawRoundedRect(QRect(8, 8, 300, 312), 8, 8);
    QStringList truth;
    int y = 20;
    for (int i = 0; i < items.size(); ++i) {
        if (i == 2 || i == 6 || i == 8) {
            s.fill(QRect(16, y + 4, 284, 1), QColor(0x45, 0x45, 0x4c));
            y += 10;
        }
        if (i == 3)
            s.fill(QRect(14, y - 4, 288, 26), QColor(0x3d, 0x5a, 0xfe));
        const QColor ink = i == 1 ? QColor(0x80, 0x80, 0x88) : QColor(0xee, 0xee, 0xf0);
        s.text(36, y, cjkSans(14), ink, items.at(i));
        s.textRight(290, y, sans(13), i == 3 ? ink : QColor(0xa0, 0xa0, 0xaa), keys.at(i));
        truth << items.at(i) + QLatin1Char(' ') + keys.at(i);
        y += 30;
    }
    return s.finish("dark menu", ratio, truth, "chi_sim+eng");
}

OcrFixture settingsDialog(int ratio)
{
    Screen s(640, 440, ratio, QColor(0xf4, 0xf4, 0xf6));
    QPainter& p = s.painter();
    const QColor ink(0x20, 0x20, 0x24);
    s.fill(QRect(0, 0, 640, 36), QColor(0xe3, 0xe3, 0xe8));
    s.text(16, 10, sans(14, true), ink, QStringLiteral("Preferences"));
    QStringList truth { QStringLiteral("Preferences") };
    const QStringList tabs { QStringLiteral("General"), QStringLiteral("Capture"),
        QStringLiteral("Shortcuts"), QStringLiteral("Cloud") };
    for (int i = 0; i < tabs.size(); ++i)
        s.text(24 + i * 110, 52, sans(13, i == 0), ink, tabs.at(i));
    truth << tabs.join(QLatin1Char(' '));
    p.setPen(QColor(0xc4, 0xc4, 0xcc));
    p.setBrush(Qt::white);
    const QStringList labels { QStringLiteral("Save folder"), QStringLiteral("File name"),
        QStringLiteral("Image format"), QStringLiteral("JPEG quality") };
    const QStringList values { QStringLiteral("/home/alice/Pictures/Kivrel"),
        QStringLiteral("Kivrel_%Y-%m-%d_%H%M%S"), QStringLiteral("PNG (lossless)"), QStringLiteral("90") };
    for (int i = 0; i < labels.size(); ++i) {
        const int y = 96 + i * 44;
        p.drawRoundedRect(QRect(180, y - 7, 380, 30), 4, 4);
        s.text(32, y, sans(13), ink, labels.at(i));
        s.text(192, y, sans(13), QColor(0x10, 0x10, 0x10), values.at(i));
        truth << labels.at(i) + QLatin1Char(' ') + values.at(i);
    }
    const QStringList checks { QStringLiteral("Start Kivrel when I log in"),
        QStringLiteral("Play a sound after each capture"),
        QStringLiteral("Show a notification when text is copied") };
    for (int i = 0; i < checks.size(); ++i) {
        const int y = 286 + i * 30;
        p.setBrush(i == 1 ? Qt::white : QColor(0x3d, 0x6f, 0xe0));
        p.drawRoundedRect(QRect(32, y, 16, 16), 3, 3);
        s.text(60, y, sans(13), ink, checks.at(i));
        truth << checks.at(i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(400, 392, 100, 32), 6, 6);
    p.setBrush(QColor(0x2f, 0x6f, 0xeb));
    p.drawRoundedRect(QRect(516, 392, 100, 32), 6, 6);
    s.text(426, 400, sans(13), ink, QStringLiteral("Cancel"));
    s.text(550, 400, sans(13), Qt::white, QStringLiteral("Save"));
    truth << QStringLiteral("Cancel Save");
    return s.finish("settings dialog", ratio, truth, "eng");
}

OcrFixture dataTable(int ratio)
{
    const QStringList head { QStringLiteral("Region"), QStringLiteral("Q1"), QStringLiteral("Q2"),
        QStringLiteral("Q3"), QStringLiteral("Q4"), QStringLiteral("Total") };
    const QStringList regions { QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East"),
        QStringLiteral("West"), QStringLiteral("Central"), QStringLiteral("Overseas"),
        QStringLiteral("Online") };
    const int cols[] = { 20, 200, 320, 440, 560, 680 };
    const int rights[] = { 0, 290, 410, 530, 650, 790 };
    Screen s(820, 300, ratio, Qt::white);
    s.fill(QRect(10, 10, 800, 30), QColor(0x30, 0x4a, 0x72));
    QStringList truth;
    for (int c = 0; c < head.size(); ++c) {
        if (c == 0)
            s.text(cols[c], 17, sans(14, true), Qt::white, head.at(c));
        else
            s.textRight(rights[c], 17, sans(14, true), Qt::white, head.at(c));
    }
    truth << head.join(QLatin1Char(' '));
    for (int r = 0; r < regions.size(); ++r) {
        const int y = 48 + r * 34;
        if (r % 2 == 1)
            s.fill(QRect(10, y - 8, 800, 34), QColor(0xf1, 0xf4, 0xf9));
        s.fill(QRect(10, y + 25, 800, 1), QColor(0xd8, 0xdc, 0xe3));
        QStringList row { regions.at(r) };
        int total = 0;
        s.text(cols[0], y, sans(14), QColor(0x1e, 0x1e, 0x1e), regions.at(r));
        for (int c = 1; c <= 4; ++c) {
            const int value = 1200 + ((r + 3) * (c + 5) * 379) % 8800;
            total += value;
            const QString text = QString::number(value);
            s.textRight(rights[c], y, sans(14), QColor(0x1e, 0x1e, 0x1e), text);
            row << text;
        }
        s.textRight(rights[5], y, sans(14, true), QColor(0x1e, 0x1e, 0x1e), QString::number(total));
        row << QString::number(total);
        truth << row.join(QLatin1Char(' '));
    }
    return s.finish("table", ratio, truth, "eng");
}

OcrFixture codeListing(int ratio)
{
    const QStringList code {
        QStringLiteral("#include <QImage>"),
        QStringLiteral(""),
        QStringLiteral("// Returns the mean luminance of the image, 0 for an empty one."),
        QStringLiteral("double meanLuminance(const QImage& image)"),
        QStringLiteral("{"),
        QStringLiteral("    if (image.isNull())"),
        QStringLiteral("        return 0.0;"),
        QStringLiteral("    double sum = 0.0;"),
        QStringLiteral("    for (int y = 0; y < image.height(); ++y) {"),
        QStringLiteral("        const QRgb* row = reinterpret_cast<const QRgb*>(image.scanLine(y));"),
        QStringLiteral("        for (int x = 0; x < image.width(); ++x)"),
        QStringLiteral("            sum += qGray(row[x]);"),
        QStringLiteral("    }"),
        QStringLiteral("    return sum / (double(image.width()) * image.height());"),
        QStringLiteral("}"),
    };
    Screen s(760, 440, ratio, QColor(0x28, 0x2a, 0x36));
    s.fill(QRect(0, 0, 56, 440), QColor(0x21, 0x22, 0x2c));
    QStringList truth;
    for (int i = 0; i < code.size(); ++i) {
        const int y = 14 + i * 27;
        s.textRight(40, y, mono(14), QColor(0x6b, 0x70, 0x89), QString::number(i + 1));
        QColor ink(0xf8, 0xf8, 0xf2);
        if (code.at(i).trimmed().startsWith(QLatin1String("//")))
            ink = QColor(0x8a, 0x94, 0xb8);
        else if (code.at(i).startsWith(QLatin1Char('#')))
            ink = QColor(0xff, 0x79, 0xc6);
        s.text(72, y, mono(14), ink, code.at(i));
        truth << (code.at(i).isEmpty() ? QString::number(i + 1)
                                       : QString::number(i + 1) + QLatin1Char(' ') + code.at(i).trimmed());
    }
    return s.finish("code listing", ratio, truth, "eng");
}

OcrFixture noisyBackground(int ratio)
{
    const QStringList lines { QStringLiteral("Sunset over the harbour, 14 December"),
        QStringLiteral("Shot on a phone at 1/250 s, ISO 80"),
        QStringLiteral("Tap to see 23 more photos from this trip") };
    Screen s(640, 220, ratio, Qt::black);
    QPainter& p = s.painter();
    QLinearGradient sky(0, 0, 640, 220);
    sky.setColorAt(0.0, QColor(0xf6, 0xa5, 0x5b));
    sky.setColorAt(0.5, QColor(0xc0, 0x5c, 0x7e));
    sky.setColorAt(1.0, QColor(0x35, 0x3c, 0x6e));
    p.fillRect(QRect(0, 0, 640, 220), sky);
    // Speckles and streaks like a photo's grain and texture.
    QRandomGenerator random(1214);
    for (int i = 0; i < 9000; ++i) {
        const int v = random.bounded(256);
        p.fillRect(QRectF(random.bounded(640.0), random.bounded(220.0), 1.5, 1.5), QColor(v, v, v, 70));
    }
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        const double y = random.bounded(220.0);
        p.drawLine(
            QPointF(random.bounded(640.0), y), QPointF(random.bounded(640.0), y + random.bounded(8.0)));
    }
    p.fillRect(QRect(0, 120, 640, 100), QColor(0, 0, 0, 90));
    s.text(24, 20, sans(22, true), Qt::white, lines.at(0));
    s.text(24, 62, sans(15), QColor(0xfa, 0xfa, 0xfa), lines.at(1));
    s.text(24, 160, sans(16), Qt::white, lines.at(2));
    return s.finish("noisy background", ratio, lines, "eng");
}

OcrFixture denseTextPage(int ratio)
{
    const QStringList body {
        QStringLiteral(
            "Different browsers differ in small details: scrolling, spelling, the tab bar and the full"),
        QStringLiteral(
            "screen button all look a little different. Allow the installer to access the offline models;"),
        QStringLiteral(
            "it will not connect to a server, and the assessment of the files runs in a sandboxed helper."),
        QStringLiteral(
            "The bookkeeper keeps all the committee's accounts in a little ledger, and the coffee account"),
        QStringLiteral(
            "is still the hardest to follow. Open https://example.org/settings to see the full list of"),
        QStringLiteral(
            "file formats and the conflict resolution patterns, then press Apply: the change takes effect"),
        QStringLiteral(
            "at once. Installing on Linux the usual way still needs a shell and a little patience; success"),
        QStringLiteral(
            "messages appear after the first step. It will add three small files: a middle layer, a cache"),
        QStringLiteral(
            "and an error log. Nothing else is written, so a careful user can address any problem by hand."),
        QStringLiteral(
            "Our office in Tallinn books the balloon ride, the ferry and the coffee shop tour well in"),
        QStringLiteral(
            "advance; the committee agreed the budget at the last meeting and the summary was approved."),
        QStringLiteral(
            "Bookmarks carry the summary of each session, all of them tagged with the correct account and"),
        QStringLiteral(
            "the speaker's name. Missing tags are added by a script that runs every night at a quarter"),
        QStringLiteral(
            "past eleven. Successful runs are logged with a green mark, failed ones with a red cross, and"),
        QStringLiteral(
            "the summary at the bottom shows the total, the passed and the skipped. Keep the account book,"),
        QStringLiteral(
            "the cheque stubs and all the bills until the middle of next week; the auditor will call in"),
        QStringLiteral(
            "the afternoon to collect the boxes. Three little kittens followed the green ball across the"),
        QStringLiteral("hall, off the mattress and into the woollen slippers that Anna keeps by the door of "
                       "the office."),
    };
    Screen s(1920, 1080, ratio, Qt::white);
    s.fill(QRect(0, 0, 1920, 36), QColor(0xde, 0xe1, 0xe6));
    QFont ui = renderFont("Liberation Sans", 13);
    ui.setHintingPreference(QFont::PreferDefaultHinting);
    s.text(16, 11, ui, QColor(0x20, 0x20, 0x20), QStringLiteral("Release notes - Mozilla Firefox"));
    QStringList truth { QStringLiteral("Release notes - Mozilla Firefox") };
    QFont heading = renderFont("Liberation Sans", 24, true);
    heading.setHintingPreference(QFont::PreferDefaultHinting);
    s.text(560, 80, heading, QColor(0x10, 0x10, 0x10), QStringLiteral("What changed in this release"));
    truth << QStringLiteral("What changed in this release");
    QFont text = renderFont("Liberation Sans", 13);
    text.setHintingPreference(QFont::PreferDefaultHinting);
    int y = 130;
    for (int i = 0; i < body.size(); ++i) {
        if (i > 0 && i % 6 == 0)
            y += 14; // a paragraph
        s.text(560, y, text, QColor(0x1b, 0x1b, 0x1b), body.at(i));
        truth << body.at(i);
        y += 20;
    }
    return s.finish("1080p dense 13 px text", ratio, truth, "eng");
}

OcrFixture thinLogLine(int ratio)
{
    const QString line
        = QStringLiteral("2026-12-15 09:12:07.553 WARN [kivrel.history.index] job 4411 retried after 250 ms "
                         "(attempt 3 of 5, queue depth 12, worker pool 4/8); database "
                         "/home/bob/.local/share/kivrel/history.sqlite "
                         "busy for 1.84 s; last statement UPDATE items SET text_index = ?1 WHERE id = ?2; "
                         "cache hits 9921, ok");
    Screen s(2400, 20, ratio, QColor(0x1e, 0x1e, 0x1e));
    QFont font = renderFont("Liberation Mono", 12);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    s.text(6, 3, font, QColor(0xdd, 0xdd, 0xdd), line);
    return s.finish("2400 x 20 log line", ratio, { line }, "eng");
}

OcrFixture narrowGutterArticle(int ratio)
{
    const QStringList left {
        QStringLiteral("A narrow gutter is common on news sites that"),
        QStringLiteral("squeeze two columns of text into a laptop"),
        QStringLiteral("window. The columns sit only a couple of"),
        QStringLiteral("words apart, and a reader still finishes the"),
        QStringLiteral("left one before moving to the right. When the"),
        QStringLiteral("screen is read back, the lines on each side"),
        QStringLiteral("must stay apart, or every sentence is joined"),
        QStringLiteral("to a stranger from the other column."),
    };
    const QStringList right {
        QStringLiteral("The space between the columns is wider than"),
        QStringLiteral("any space between two words, and it runs down"),
        QStringLiteral("the whole article without a single letter in"),
        QStringLiteral("it. That empty strip is what separates the"),
        QStringLiteral("columns, even where the detector sees one"),
        QStringLiteral("long line from the left margin to the right."),
        QStringLiteral("Short lines at the end of a paragraph leave"),
        QStringLiteral("more room, but never less than the gutter."),
    };
    QFont body = renderFont("Liberation Sans", 16);
    body.setHintingPreference(QFont::PreferDefaultHinting);
    const QFontMetrics metrics(body);
    int columnWidth = 0;
    for (const QString& line : left)
        columnWidth = std::max(columnWidth, metrics.horizontalAdvance(line));
    const int gutter = 24;
    Screen s(2 * columnWidth + gutter + 80, 360, ratio, Qt::white);
    QFont title = renderFont("Liberation Sans", 24, true);
    title.setHintingPreference(QFont::PreferDefaultHinting);
    s.text(40, 24, title, QColor(0x12, 0x12, 0x12), QStringLiteral("Two columns, one gutter"));
    QStringList truth { QStringLiteral("Two columns, one gutter") };
    for (int i = 0; i < left.size(); ++i) {
        s.text(40, 80 + i * 24, body, QColor(0x1c, 0x1c, 0x1c), left.at(i));
        s.text(40 + columnWidth + gutter, 80 + i * 24, body, QColor(0x1c, 0x1c, 0x1c), right.at(i));
    }
    truth << left << right;
    return s.finish("narrow gutter article", ratio, truth, "eng");
}

OcrFixture alignedSidebarPage(int ratio)
{
    const QStringList nav { QStringLiteral("Introduction"), QStringLiteral("Installation"),
        QStringLiteral("First capture"), QStringLiteral("Editing images"), QStringLiteral("Scrolling pages"),
        QStringLiteral("Screen recording"), QStringLiteral("Sharing links"),
        QStringLiteral("Troubleshooting") };
    const QStringList content {
        QStringLiteral("Kivrel keeps every capture in a searchable history, together with the text that was"),
        QStringLiteral("recognised in it. The history window lists the captures by day, newest first, and"),
        QStringLiteral("the search box at the top finds them by the words they show, by the name of the"),
        QStringLiteral("application they were taken from or by their date. Open a capture to annotate it"),
        QStringLiteral("again, copy its text or pin it on the screen. Captures older than the limit set in"),
        QStringLiteral("the preferences are removed in the background, but a capture marked as a favourite"),
        QStringLiteral("is always kept. The history is stored in your own folder and never leaves the"),
        QStringLiteral("computer unless you share a capture yourself with one of the upload services."),
        QStringLiteral("Large histories load quickly because only the thumbnails on screen are decoded."),
    };
    Screen s(1200, 340, ratio, Qt::white);
    s.fill(QRect(0, 0, 220, 340), QColor(0xf4, 0xf5, 0xf7));
    s.text(260, 24, sans(22, true), QColor(0x14, 0x14, 0x14), QStringLiteral("Searching the history"));
    const QFont body = sans(14);
    // The entries share the content's line pitch and baselines.
    for (int i = 0; i < nav.size(); ++i)
        s.text(24, 76 + i * 26, body, QColor(0x30, 0x34, 0x40), nav.at(i));
    for (int i = 0; i < content.size(); ++i)
        s.text(260, 76 + i * 26, body, QColor(0x22, 0x22, 0x22), content.at(i));
    QStringList truth = nav;
    truth << QStringLiteral("Searching the history") << content;
    return s.finish("sidebar on content lines", ratio, truth, "eng");
}

std::vector<OcrFixture> screenFixtures()
{
    std::vector<OcrFixture> list;
    for (int ratio : { 1, 2 }) {
        for (OcrFixture (*make)(int) : { twoColumnArticle, sidebarPage, logLine, doubledLettersPage,
                 smallUiText, darkMenu, settingsDialog, dataTable, codeListing, noisyBackground,
                 denseTextPage, thinLogLine, narrowGutterArticle, alignedSidebarPage })
            list.push_back(make(ratio));
    }
    return list;
}

} // namespace kivrel::ocr::fixtures
