// Auto-detection over windows of a toolkit without an accessibility tree
// (Tk): the levels come from the frozen screen's pixels alone, and none of
// them may cut through a line of text or be a blank stretch of a dialog.

#include "OverlayFixture.h"

#include "capture/overlay/ElementProbe.h"
#include "platform/ElementDetector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>

using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::ElementProbe;

namespace {

// Tk windows in a few layouts, chosen by the first argument. Each prints
// one JSON line: its text lines (each line's extent as Tk lays it out), the
// points to try besides them (blank stretches, the corners of a text area)
// and the rectangles of its controls, all global.
const char* const kTkWindows = R"PY(
import json, sys, tkinter as tk
import tkinter.font as tkfont
layout = sys.argv[1]
dark = layout == "dark"
bg, fg, field = ("#2b2b2b", "#e6e6e6", "#1e1e1e") if dark else ("#d9d9d9", "#000000", "#ffffff")
root = tk.Tk()
root.title("Tk " + layout)
root.geometry("+120+90")
root.configure(bg=bg)
font = tkfont.Font(family="DejaVu Sans", size=11)
space = font.metrics("linespace")
lines, blanks, controls = [], [], []

def label(parent, text, **pack):
    w = tk.Label(parent, text=text, justify="left", anchor="nw", font=font, bg=bg, fg=fg,
                 bd=0, highlightthickness=0, padx=0, pady=0)
    w.pack(**pack)
    return w

def buttons(parent, names):
    bar = tk.Frame(parent, bg=bg)
    bar.pack(pady=(4, 14))
    made = [tk.Button(bar, text=t, font=font, bg=bg, fg=fg, activebackground=bg) for t in names]
    for b in made:
        b.pack(side="left", padx=6)
    return made

if layout in ("dialog", "dark"):
    prose = ["Every capture is kept in the history with the text that was read from it,",
             "so the search box finds a screenshot by any word it shows. Old captures",
             "are removed after the number of days set in the preferences, favourites",
             "never. Pins stay on the desktop until they are closed or hidden."]
    top = label(root, "\n".join(prose), padx=14, pady=(14, 6), fill="x")
    area = ["The text area holds several lines of text.",
            "A second line follows the first one here.",
            "The third line is a little longer than the second one was.",
            "Fourth line.",
            "Fifth and last line of the text area."]
    text = tk.Text(root, width=62, height=6, font=font, bg=field, fg=fg, insertbackground=fg)
    text.insert("1.0", "\n".join(area))
    text.pack(padx=14, pady=6)
    empty = tk.Frame(root, width=420, height=170, bg=bg)
    empty.pack(padx=14, pady=6)
    made = buttons(root, ("Cancel", "Apply", "OK"))
else:  # a message box: a message, a wide blank stretch, the buttons
    prose = ["The capture could not be saved to the folder you chose.",
             "Check that the folder exists and that you may write to it."]
    top = label(root, "\n".join(prose), padx=24, pady=(24, 0), fill="x")
    empty = tk.Frame(root, width=418, height=170, bg=bg)
    empty.pack(padx=24)
    made = buttons(root, ("Retry", "Choose Folder…", "Close"))
    text = None
root.update_idletasks()
root.update()

def rect(w):
    return [w.winfo_rootx(), w.winfo_rooty(), w.winfo_width(), w.winfo_height()]

for i, t in enumerate(prose):
    lines.append([top.winfo_rootx(), top.winfo_rooty() + i * space, font.measure(t), space])
if text is not None:
    for i in range(len(area)):
        x, y, w, h, base = text.dlineinfo("%d.0" % (i + 1))
        lines.append([text.winfo_rootx() + x, text.winfo_rooty() + y, font.measure(area[i]), h])
    tx, ty, tw, th = rect(text)
    blanks += [[tx + tw - 20, ty + th - 10], [tx + tw - 20, ty + 8]]
for b in made:
    tw = font.measure(b.cget("text"))
    bx, by, bw, bh = rect(b)
    lines.append([bx + (bw - tw) // 2, by + (bh - space) // 2, tw, space])
    controls.append(rect(b))
ex, ey, ew, eh = rect(empty)
blanks += [[ex + ew // 2, ey + eh // 2], [ex + 10, ey + 10], [ex + ew - 10, ey + eh - 10]]
print(json.dumps({"lines": lines, "blanks": blanks, "controls": controls, "window": rect(root)}),
      flush=True)
root.mainloop()
)PY";

QRectF rectOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
}

// The ink of a text line in the screen image: the smallest rectangle around
// the pixels within the line's box that stand out from its corner.
QRect inkOf(const QImage& screen, const QRectF& line)
{
    QRect ink;
    const QRect box = line.toAlignedRect().intersected(screen.rect());
    if (box.isEmpty())
        return ink;
    const int background = qGray(screen.pixel(box.topLeft()));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (std::abs(qGray(screen.pixel(x, y)) - background) > 80)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whether an edge of r runs through the ink: ink rows (columns) on both
// sides of it, where r spans the ink the other way.
bool edgeCrosses(const QRectF& r, const QRect& ink)
{
    if (ink.isEmpty())
        return false;
    const auto through = [](double edge, int first, int last) { return edge > first && edge <= last; };
    const bool spansX = r.left() <= ink.right() && r.right() > ink.left();
    const bool spansY = r.top() <= ink.bottom() && r.bottom() > ink.top();
    return (spansX
               && (through(r.top(), ink.top(), ink.bottom()) || through(r.bottom(), ink.top(), ink.bottom())))
        || (spansY
            && (through(r.left(), ink.left(), ink.right()) || through(r.right(), ink.left(), ink.right())));
}

std::string describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2) %3 x %4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// A Tk window of the given layout, ended with the object.
class TkWindow {
public:
    explicit TkWindow(const char* layout)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("python3"),
            { QStringLiteral("-c"), QString::fromUtf8(kTkWindows), QString::fromLatin1(layout) });
        if (!m_process.waitForStarted(kivrel::test::kHangGuardMs))
            return;
        QByteArray out;
        const bool printed = waitUntil([&] {
            m_process.waitForReadyRead(50);
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() == QProcess::NotRunning;
        });
        if (printed)
            info = QJsonDocument::fromJson(out.left(out.indexOf('\n'))).object();
    }
    ~TkWindow()
    {
        m_process.kill();
        m_process.waitForFinished(kivrel::test::kHangGuardMs);
    }
    QJsonObject info;

private:
    QProcess m_process;
};

class TkDetectTest : public OverlayTest { };

// On each layout, the pointer on every line of text (its middle and its
// first letters) and on blank stretches: no level offered there has an
// edge through a line's ink, and over a blank stretch the highlight holds
// something (a line of text or a control), not the blank alone.
TEST_F(TkDetectTest, LevelsNeverCutThroughTextLines)
{
    auto detector = kivrel::platform::createElementDetector();
    for (const char* layout : { "dialog", "dark", "message" }) {
        SCOPED_TRACE(layout);
        TkWindow tk(layout);
        ASSERT_FALSE(tk.info.isEmpty()) << "the Tk window did not start";
        QList<QRectF> lines;
        for (const QJsonValue& v : tk.info.value(QStringLiteral("lines")).toArray())
            lines.append(rectOf(v));
        QList<QRectF> controls;
        for (const QJsonValue& v : tk.info.value(QStringLiteral("controls")).toArray())
            controls.append(rectOf(v));
        const QRectF window = rectOf(tk.info.value(QStringLiteral("window")));

        QList<kivrel::platform::WindowInfo> windows;
        ASSERT_TRUE(waitUntil([&] {
            windows = detector->visibleWindows();
            return std::any_of(windows.cbegin(), windows.cend(),
                [&](const kivrel::platform::WindowInfo& w) { return w.bounds.contains(window); });
        })) << "the Tk window is not listed";
        // Tk publishes no accessibility tree: no element answers.
        for (const QRectF& l : std::as_const(lines))
            EXPECT_TRUE(detector->elementChainAt(l.center(), 0).isEmpty());
        pumpEvents(300);
        kivrel::platform::CapturedDisplay display = kivrel::test::makeDisplay(QRect(0, 0, 1920, 1080));
        display.image = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1920, 1080).toImage();
        QList<QRect> inks;
        for (const QRectF& l : std::as_const(lines))
            inks.append(inkOf(display.image, l));

        ElementProbe probe(detector.get());
        open(display);
        overlay->setAutoDetectAnimated(false);
        overlay->setDetectionSources(windows, &probe);

        std::vector<QPointF> points;
        for (const QRectF& l : std::as_const(lines)) {
            points.push_back(l.center());
            points.push_back(QPointF(l.left() + 3, l.center().y()));
        }
        std::vector<QPointF> blanks;
        for (const QJsonValue& v : tk.info.value(QStringLiteral("blanks")).toArray())
            blanks.push_back(QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()));
        points.insert(points.end(), blanks.begin(), blanks.end());
        for (const QPointF& p : points) {
            moveTo(p);
            moveTo(p + QPointF(1, 0));
            const QList<QRectF> levels = overlay->autoDetectLevels();
            ASSERT_FALSE(levels.isEmpty()) << "at " << p.x() << ", " << p.y();
            for (const QRectF& level : levels) {
                for (const QRect& ink : std::as_const(inks)) {
                    EXPECT_FALSE(edgeCrosses(level, ink))
                        << "at (" << p.x() << ", " << p.y() << ") the level " << describe(level)
                        << " cuts the text " << describe(ink);
                }
            }
        }
        for (const QPointF& p : blanks) {
            moveTo(p);
            moveTo(p + QPointF(1, 0));
            const QRectF target = overlay->highlightTarget();
            const bool holdsSomething = std::any_of(inks.cbegin(), inks.cend(),
                                            [&](const QRect& ink) { return target.contains(QRectF(ink)); })
                || std::any_of(
                    controls.cbegin(), controls.cend(), [&](const QRectF& c) { return target.contains(c); });
            EXPECT_TRUE(holdsSomething)
                << "at (" << p.x() << ", " << p.y() << ") a blank level " << describe(target);
        }
        overlay->hide();
        overlay.reset();
        pumpEvents(50);
    }
}

} // namespace
