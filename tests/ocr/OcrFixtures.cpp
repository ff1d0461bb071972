#include "OcrFixtures.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

namespace kivrel::ocr::fixtures {

namespace {

struct TextItem {
    int x = 0;
    int y = 0; // top of the text's line
    QString text;
};

struct Style {
    QFont font;
    QColor color;
};

} // namespace

QFont renderFont(const char* family, int pixelSize, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

QFont latin(int pixelSize, bool bold = false)
{
    return renderFont("DejaVu Sans", pixelSize, bold);
}

QFont cjk(int pixelSize, bool bold = false)
{
    return renderFont("Noto Sans CJK SC", pixelSize, bold);
}

QImage canvas(QSize size, QColor background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void drawItem(QPainter& p, const Style& style, const TextItem& item)
{
    p.setFont(style.font);
    p.setPen(style.color);
    const QFontMetrics metrics(style.font);
    p.drawText(QPoint(item.x, item.y + metrics.ascent()), item.text);
}

// Lines drawn one under the other; the truth is the lines in order.
OcrFixture paragraph(const char* name, const QStringList& lines, const Style& style, QColor background,
    int lineHeight, const char* tesseract)
{
    const QFontMetrics metrics(style.font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int margin = 24;
    QImage image = canvas(QSize(width + 2 * margin, int(lines.size()) * lineHeight + 2 * margin), background);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < lines.size(); ++i)
        drawItem(p, style, { margin, margin + i * lineHeight, lines.at(i) });
    p.end();
    return { QString::fromLatin1(name), image, lines.join(QLatin1Char('\n')),
        QString::fromLatin1(tesseract) };
}

} // namespace

OcrFixture englishParagraph()
{
    return paragraph("english paragraph",
        { QStringLiteral("Kivrel captures the screen, reads the text in it and"),
            QStringLiteral("keeps every capture in a searchable history. Select a"),
            QStringLiteral("region, annotate it, pin it to the desktop or share it"),
            QStringLiteral("with a link; recognised text can be copied line by line."),
            QStringLiteral("Version 0.1.6 was built on 14 December 2026 at 15:30.") },
        { latin(20), Qt::black }, Qt::white, 34, "eng");
}

OcrFixture chineseParagraph()
{
    return paragraph("chinese paragraph",
        { QStringLiteral("截图完成后可以直接识别图片中的文字，"),
            QStringLiteral("识别结果按照从上到下、从左到右的顺序排列。"),
            QStringLiteral("所有截图都会保存在历史记录中，并且可以搜索。"),
            QStringLiteral("钉在桌面上的图片也能提取文字并复制到剪贴板。") },
        { cjk(22), QColor(0x20, 0x20, 0x20) }, Qt::white, 38, "chi_sim+eng");
}

OcrFixture whiteOnDark()
{
    return paragraph("white on dark",
        { QStringLiteral("$ scripts/test -R Ocr --output-on-failure"),
            QStringLiteral("100% tests passed, 0 tests failed out of 42"),
            QStringLiteral("Total Test time (real) = 12.34 sec"),
            QStringLiteral("Saved capture to ~/Pictures/Kivrel/2026-12-14.png") },
        { renderFont("DejaVu Sans Mono", 18), QColor(0xe6, 0xe6, 0xe6) }, QColor(0x1e, 0x1f, 0x22), 30,
        "eng");
}

OcrFixture uiDialog()
{
    QImage image = canvas(QSize(720, 420), QColor(0xf3, 0xf3, 0xf5));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Title bar, fields, check boxes and buttons of a settings dialog.
    p.fillRect(QRect(0, 0, 720, 44), QColor(0xe4, 0xe4, 0xe8));
    p.setPen(QColor(0xc8, 0xc8, 0xcc));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(200, 96, 440, 40), 6, 6);
    p.drawRoundedRect(QRect(200, 156, 160, 40), 6, 6);
    p.drawRect(QRect(40, 224, 18, 18));
    p.drawRect(QRect(40, 272, 18, 18));
    p.setBrush(QColor(0x2f, 0x6f, 0xeb));
    p.drawRoundedRect(QRect(560, 350, 120, 42), 8, 8);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(420, 350, 120, 42), 8, 8);

    const Style title { cjk(18, true), QColor(0x22, 0x22, 0x22) };
    const Style label { cjk(18), QColor(0x33, 0x33, 0x33) };
    const Style value { latin(16), QColor(0x11, 0x11, 0x11) };
    drawItem(p, title, { 24, 10, QStringLiteral("首选项") });
    drawItem(p, label, { 40, 104, QStringLiteral("保存位置") });
    drawItem(p, value, { 214, 106, QStringLiteral("/home/user/Pictures/Kivrel") });
    drawItem(p, label, { 40, 164, QStringLiteral("图片格式") });
    drawItem(p, value, { 214, 166, QStringLiteral("PNG") });
    drawItem(p, label, { 72, 220, QStringLiteral("开机时自动启动") });
    drawItem(p, label, { 72, 268, QStringLiteral("复制后显示通知") });
    drawItem(p, label, { 462, 358, QStringLiteral("取消") });
    drawItem(p, { cjk(18), Qt::white }, { 602, 358, QStringLiteral("确定") });
    p.end();
    const QString truth = QStringLiteral("首选项\n保存位置 /home/user/Pictures/Kivrel\n图片格式 PNG\n"
                                         "开机时自动启动\n复制后显示通知\n取消 确定");
    return { QStringLiteral("ui dialog"), image, truth, QStringLiteral("chi_sim+eng") };
}

OcrFixture twoColumns()
{
    const QStringList left { QStringLiteral("Left column one"), QStringLiteral("Left column two"),
        QStringLiteral("Left column three") };
    const QStringList right { QStringLiteral("Right side first"), QStringLiteral("Right side second"),
        QStringLiteral("Right side third") };
    QImage image = canvas(QSize(760, 190), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Style style { latin(20), Qt::black };
    QStringList truth;
    for (int i = 0; i < left.size(); ++i) {
        drawItem(p, style, { 24, 24 + i * 50, left.at(i) });
        drawItem(p, style, { 420, 24 + i * 50, right.at(i) });
        truth << left.at(i) << right.at(i);
    }
    p.end();
    return { QStringLiteral("two columns"), image, truth.join(QLatin1Char('\n')), QStringLiteral("eng") };
}

OcrFixture tokenGrid(int count)
{
    const int columns = 7;
    const int rows = (count + columns - 1) / columns;
    QImage image = canvas(QSize(columns * 180 + 40, rows * 64 + 40), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Style style { latin(24), Qt::black };
    QStringList truth;
    for (int i = 0; i < count; ++i) {
        const QString token = QStringLiteral("K%1").arg(i + 11);
        drawItem(p, style, { 40 + (i % columns) * 180, 30 + (i / columns) * 64, token });
        truth << token;
    }
    p.end();
    return { QStringLiteral("token grid"), image, truth.join(QLatin1Char('\n')), QStringLiteral("eng") };
}

OcrFixture textPage1080()
{
    const QStringList body {
        QStringLiteral("Screenshots are the most direct way to share what is on a screen. A good capture"),
        QStringLiteral("tool lets you select exactly the region you need, mark it up with arrows, boxes and"),
        QStringLiteral("numbered steps, and hand the result to the clipboard, a file or a colleague within"),
        QStringLiteral("a second or two. Everything that happens after the shutter should feel instant."),
        QStringLiteral("Text recognition turns those pixels back into words. Once the lines of a capture"),
        QStringLiteral("are known, they can be selected and copied like ordinary text, searched in the"),
        QStringLiteral("history long after the capture was taken, and used to snap markers to the lines"),
        QStringLiteral("they highlight. The recogniser runs entirely offline on the processor, so nothing"),
        QStringLiteral("that appears on the screen ever has to leave the computer to be read."),
        QStringLiteral("Two small neural networks do the work. The first one looks at a reduced copy of"),
        QStringLiteral("the image and marks every pixel that belongs to text; neighbouring pixels are"),
        QStringLiteral("grouped into boxes and the boxes of one line are joined. The second network reads"),
        QStringLiteral("each line at a height of 48 pixels and predicts one character per time step."),
        QStringLiteral("On a typical page of 1920 by 1080 pixels the whole process takes well under half"),
        QStringLiteral("a second on four threads, including 25 lines of text and about 2,000 characters."),
        QStringLiteral("Results arrive on the main thread only while the window that asked still exists."),
    };
    QImage image = canvas(QSize(1920, 1080), QColor(0xfa, 0xfa, 0xf7));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, 1920, 64), QColor(0x2b, 0x2d, 0x31));
    drawItem(p, { latin(22, true), QColor(0xf0, 0xf0, 0xf0) },
        { 40, 18, QStringLiteral("Reading text in screenshots") });
    drawItem(p, { latin(36, true), QColor(0x16, 0x16, 0x16) },
        { 380, 130, QStringLiteral("How offline text recognition works") });
    QStringList truth { QStringLiteral("Reading text in screenshots"),
        QStringLiteral("How offline text recognition works") };
    const Style style { latin(21), QColor(0x26, 0x26, 0x26) };
    for (int i = 0; i < body.size(); ++i) {
        const int gap = i >= 9 ? 30 : i >= 4 ? 15 : 0; // paragraph breaks
        drawItem(p, style, { 380, 220 + i * 46 + gap, body.at(i) });
        truth << body.at(i);
    }
    p.end();
    return { QStringLiteral("1080p text page"), image, truth.join(QLatin1Char('\n')), QStringLiteral("eng") };
}

OcrFixture uiScreen1080()
{
    QImage image = canvas(QSize(1920, 1080), QColor(0xf5, 0xf6, 0xf8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, 1920, 56), QColor(0xe8, 0xea, 0xee));
    p.fillRect(QRect(0, 56, 300, 1024), QColor(0xec, 0xee, 0xf2));
    p.fillRect(QRect(300, 1040, 1620, 40), QColor(0xe8, 0xea, 0xee));
    p.setPen(QColor(0xd0, 0xd3, 0xd8));
    for (int i = 0; i <= 12; ++i)
        p.drawLine(340, 200 + i * 60, 1880, 200 + i * 60);

    const Style head { cjk(20, true), QColor(0x1c, 0x1c, 0x1e) };
    const Style side { cjk(19), QColor(0x2a, 0x2a, 0x2e) };
    const Style cell { latin(18), QColor(0x22, 0x22, 0x22) };
    const Style cellCjk { cjk(18), QColor(0x22, 0x22, 0x22) };
    QStringList truth;
    // Toolbar row.
    drawItem(p, head, { 24, 14, QStringLiteral("截图历史") });
    drawItem(p, side, { 700, 15, QStringLiteral("全部") });
    drawItem(p, side, { 820, 15, QStringLiteral("图片") });
    drawItem(p, side, { 940, 15, QStringLiteral("录屏") });
    drawItem(p, side, { 1060, 15, QStringLiteral("收藏") });
    truth << QStringLiteral("截图历史 全部 图片 录屏 收藏");
    // Column headers and the side bar share rows with the table.
    const QStringList sidebar { QStringLiteral("今天"), QStringLiteral("昨天"), QStringLiteral("本周"),
        QStringLiteral("本月"), QStringLiteral("更早"), QStringLiteral("标签") };
    drawItem(p, cellCjk, { 360, 140, QStringLiteral("名称") });
    drawItem(p, cellCjk, { 1000, 140, QStringLiteral("来源") });
    drawItem(p, cellCjk, { 1300, 140, QStringLiteral("大小") });
    drawItem(p, cellCjk, { 1560, 140, QStringLiteral("时间") });
    drawItem(p, side, { 40, 140, sidebar.at(0) });
    truth << QStringLiteral("%1 名称 来源 大小 时间").arg(sidebar.at(0));
    const QStringList names { QStringLiteral("invoice-2026-12.png"), QStringLiteral("meeting notes.png"),
        QStringLiteral("build failure log.png"), QStringLiteral("dashboard.gif"),
        QStringLiteral("release checklist.png"), QStringLiteral("screen recording.mp4"),
        QStringLiteral("error dialog.png"), QStringLiteral("design review.png"),
        QStringLiteral("terminal output.png"), QStringLiteral("map of the office.png"),
        QStringLiteral("login page.png"), QStringLiteral("chart Q4.png") };
    const QStringList sources { QStringLiteral("copy"), QStringLiteral("save"), QStringLiteral("pin"),
        QStringLiteral("record") };
    for (int i = 0; i < names.size(); ++i) {
        const int y = 218 + i * 60;
        QString row;
        if (i + 1 < sidebar.size()) {
            drawItem(p, side, { 40, y, sidebar.at(i + 1) });
            row = sidebar.at(i + 1) + QLatin1Char(' ');
        }
        const QString size = QStringLiteral("%1 KB").arg(120 + i * 37);
        const QString time = QStringLiteral("12-%1 %2:%3")
                                 .arg(14 - i / 4, 2, 10, QLatin1Char('0'))
                                 .arg(9 + i % 9, 2, 10, QLatin1Char('0'))
                                 .arg(i * 4 % 60, 2, 10, QLatin1Char('0'));
        drawItem(p, cell, { 360, y, names.at(i) });
        drawItem(p, cell, { 1000, y, sources.at(i % sources.size()) });
        drawItem(p, cell, { 1300, y, size });
        drawItem(p, cell, { 1560, y, time });
        truth << row
                + QStringList { names.at(i), sources.at(i % sources.size()), size, time }.join(
                    QLatin1Char(' '));
    }
    drawItem(
        p, { cjk(16), QColor(0x55, 0x55, 0x5a) }, { 320, 1049, QStringLiteral("共 12 项，已选择 1 项") });
    truth << QStringLiteral("共 12 项，已选择 1 项");
    p.end();
    return { QStringLiteral("1080p UI"), image, truth.join(QLatin1Char('\n')),
        QStringLiteral("chi_sim+eng") };
}

std::vector<OcrFixture> scoredFixtures()
{
    return { englishParagraph(), chineseParagraph(), uiDialog(), whiteOnDark(), textPage1080(),
        uiScreen1080() };
}

QString normalizedForScoring(const QString& text)
{
    // An ellipsis is drawn as three dots: read as three full stops it is
    // the text on the screen.
    const QList<uint> in = text.simplified().replace(QChar(0x2026), QStringLiteral("...")).toUcs4();
    QList<uint> out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == ' ' && ((i > 0 && in[i - 1] > 0x7f) || (i + 1 < in.size() && in[i + 1] > 0x7f)))
            continue;
        out.append(in[i]);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
}

int scoredLength(const QString& truth)
{
    return int(normalizedForScoring(truth).toUcs4().size());
}

int characterErrors(const QString& truth, const QString& recognised)
{
    const QList<uint> a = normalizedForScoring(truth).toUcs4();
    const QList<uint> b = normalizedForScoring(recognised).toUcs4();
    std::vector<int> prev(std::size_t(b.size()) + 1);
    std::vector<int> cur(prev.size());
    for (std::size_t j = 0; j < prev.size(); ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({ prev[j] + 1, cur[j - 1] + 1, substitute });
        }
        std::swap(prev, cur);
    }
    return prev[std::size_t(b.size())];
}

namespace {

// The smallest edit distance between the pattern and any substring of the
// text at or after from, and where that substring ends.
std::pair<int, qsizetype> bestSubstringMatch(
    const QList<uint>& pattern, const QList<uint>& text, qsizetype from)
{
    const qsizetype n = text.size() - from;
    std::vector<int> prev(std::size_t(n) + 1, 0);
    std::vector<int> cur(prev.size());
    for (qsizetype i = 1; i <= pattern.size(); ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const int substitute = prev[j - 1] + (pattern[i - 1] == text[from + j - 1] ? 0 : 1);
            cur[j] = std::min({ prev[j] + 1, cur[j - 1] + 1, substitute });
        }
        std::swap(prev, cur);
    }
    const auto best = std::min_element(prev.begin(), prev.end());
    return { *best, from + qsizetype(best - prev.begin()) };
}

} // namespace

int linesOutOfOrder(const QString& truth, const QString& recognised)
{
    const QList<uint> text = normalizedForScoring(recognised).toUcs4();
    int misplaced = 0;
    qsizetype from = 0;
    for (const QString& line : truth.split(QLatin1Char('\n'))) {
        const QList<uint> pattern = normalizedForScoring(line).toUcs4();
        if (pattern.size() < 4)
            continue;
        const auto [errors, end] = bestSubstringMatch(pattern, text, from);
        if (errors * 4 > pattern.size())
            ++misplaced;
        else
            from = end;
    }
    return misplaced;
}

double characterErrorRate(const QString& truth, const QString& recognised)
{
    const int length = scoredLength(truth);
    if (length == 0)
        return scoredLength(recognised) == 0 ? 0.0 : 1.0;
    return double(characterErrors(truth, recognised)) / double(length);
}

} // namespace kivrel::ocr::fixtures
