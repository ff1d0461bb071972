// Typing in place through the input method: the text tool's editor in the
// capture overlay gets real pinyin keys (z h o n g g u o) through IBus, then
// 1 commits the first candidate. The editor and the box must widen while
// composing, the pinyin must not reach the document, and the box must come
// back to the committed text.
#include "devtools/selftests/SelfTests.h"

#include "annotate/AnnotationManager.h"
#include "annotate/TextShape.h"
#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/OverlayDriver.h"
#include "ui/OutlinedTextEdit.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPointer>
#include <QProcess>
#include <QToolButton>

namespace kivrel {
namespace {

// The pinyin keys by their key codes of the ANSI layout.
constexpr struct {
    const char* label;
    int keyCode;
} kPinyin[]
    = { { "z", 6 }, { "h", 4 }, { "o", 31 }, { "n", 45 }, { "g", 5 }, { "g", 5 }, { "u", 32 }, { "o", 31 } };
using selftest::kKeyDigit1;

// Why the input method will not answer, asked of IBus itself; empty when
// it names its engine. The events keep running while it is asked.
QString imeProblem()
{
    if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String("ibus"))
        return QStringLiteral("QT_IM_MODULE 不是 ibus（现在是 '%1'）")
            .arg(qEnvironmentVariable("QT_IM_MODULE"));
    QProcess ibus;
    ibus.start(QStringLiteral("ibus"), { QStringLiteral("engine") });
    if (!ibus.waitForStarted(10000))
        return QStringLiteral("ibus 命令无法启动：") + ibus.errorString();
    const bool ended = dev::waitFor([&] { return ibus.state() == QProcess::NotRunning; }, 10000);
    if (!ended) {
        ibus.kill();
        ibus.waitForFinished(5000);
        return QStringLiteral("ibus engine 10 秒内没有应答");
    }
    const QString engine = QString::fromUtf8(ibus.readAllStandardOutput()).trimmed();
    if (ibus.exitStatus() != QProcess::NormalExit || ibus.exitCode() != 0 || engine.isEmpty())
        return QStringLiteral("ibus engine 失败：")
            + QString::fromUtf8(ibus.readAllStandardError()).trimmed();
    stdoutStream() << "输入法引擎=" << engine << '\n';
    return {};
}

class ImeRun {
public:
    ImeRun(AppController& controller, const QString& dir)
        : controller(controller)
        , dir(dir)
        , drive(report, dir)
    { }

    int run();

private:
    // The first text shape of the overlay; null when there is none.
    const TextShape* textShape() const
    {
        if (!drive.overlay())
            return nullptr;
        for (const auto& shape : drive.overlay()->annotationManager().shapes) {
            if (const auto* text = dynamic_cast<const TextShape*>(shape.get()))
                return text;
        }
        return nullptr;
    }
    // The box the user sees around the text; 0 without a text shape.
    double boxWidth() const
    {
        const TextShape* text = textShape();
        return text ? text->bounds().value_or(QRectF()).width() : 0;
    }
    double textPaddingX() const { return textShape() ? textShape()->padX : 0; }
    double textWidth(const QString& text) const
    {
        return editor ? QFontMetricsF(editor->font()).horizontalAdvance(text) : 0;
    }
    QString document() const { return editor ? editor->toPlainText() : QString(); }
    int editorWidth() const { return editor ? editor->width() : 0; }
    void key(int keyCode, int downMs, int afterMs)
    {
        dev::postGlobalKey(keyCode, true, false);
        dev::pump(downMs);
        dev::postGlobalKey(keyCode, false, false);
        dev::pump(afterMs);
    }
    void typePinyin();
    void commit();

    AppController& controller;
    QString dir;
    CheckReporter report;
    selftest::OverlayDriver drive;
    QPointer<ui::OutlinedTextEdit> editor;
};

int ImeRun::run()
{
    QDir().mkpath(dir);
    QTextStream& out = stdoutStream();
    const QString problem = imeProblem();
    if (!problem.isEmpty())
        report.note(QStringLiteral("输入法（IBus）没有应答，下面的组字检查会失败：") + problem);
    out.flush();
    if (!drive.startSession(controller))
        return 1;
    ui::CaptureOverlay* overlay = drive.overlay();
    out << "覆盖层 active=" << int(overlay->isActiveWindow()) << " hasFocus=" << int(overlay->hasFocus())
        << " 编辑器（注入按键需要本应用在前台、且输入框有焦点）\n";
    const double w = overlay->width();
    const double h = overlay->height();
    if (!drive.dragSelection(QPointF(0.15, 0.2), QPointF(0.75, 0.7), 6, 300))
        return 1;
    QToolButton* button = drive.overlay()->toolbarWidget()->buttonFor(ToolType::Text);
    if (!report.check(QStringLiteral("找到「文字」工具按钮"), button != nullptr))
        return 1;
    const QPointF into(0.25 * w, 0.4 * h);
    if (!drive.click(button, 40, 300) || !drive.mouse(dev::NativeMouse::Press, into) || !drive.wait(40)
        || !drive.mouse(dev::NativeMouse::Release, into) || !drive.wait(400))
        return 1;
    editor = drive.overlay()->findChild<ui::OutlinedTextEdit*>();
    report.check(QStringLiteral("文字输入框打开了"), editor && editor->isVisible());
    if (!editor)
        return 1;
    const QRect g = editor->geometry();
    out << "输入框初始几何 = " << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height()
        << "  preedit='" << editor->preeditText() << "'\n";
    out.flush();
    drive.grabWindow(QStringLiteral("01-editor-opened.png"));
    out << "形状框宽（用户看到的那个框）= " << boxWidth() << '\n';
    out.flush();
    typePinyin();
    commit();
    out << "\nIMEPROBE " << (report.failures() == 0 ? "PASS" : "FAIL") << '\n';
    out.flush();
    return report.failures() == 0 ? 0 : 1;
}

void ImeRun::typePinyin()
{
    QTextStream& out = stdoutStream();
    const int openingWidth = editorWidth();
    int row = 0;
    for (const auto& k : kPinyin) {
        ++row;
        key(k.keyCode, 25, 160);
        const QString preedit = editor ? editor->preeditText() : QString();
        const double width = textWidth(preedit);
        out << "  按 " << k.label << " → preedit='" << preedit << "' 文字宽 " << width << "  输入框 "
            << editorWidth() << 'x' << (editor ? editor->height() : 0) << "  形状框 " << boxWidth()
            << "  文档='" << document() << "'\n";
        out.flush();
        if (!preedit.isEmpty() && width > boxWidth())
            report.check(QStringLiteral("组字期间形状框没变宽"), false,
                QStringLiteral("第 %1 个键后：框宽 %2 < 文字宽 %3").arg(row).arg(boxWidth()).arg(width));
    }
    drive.grabWindow(QStringLiteral("02-while-composing.png"));
    report.check(QStringLiteral("组字期间输入框变宽了"), editorWidth() > openingWidth,
        editor ? QStringLiteral("%1 -> %2").arg(openingWidth).arg(editorWidth())
               : QStringLiteral("输入框已不在"));
    report.check(QStringLiteral("拼音串没被写进文档（只有上屏后才算文本）"), editor && document().isEmpty(),
        document());
}

void ImeRun::commit()
{
    const double composingBox = boxWidth();
    key(kKeyDigit1, 30, 600);
    const QString committed = document();
    const double committedWidth = textWidth(committed);
    stdoutStream() << "上屏后：文档='" << committed << "' 文字宽 " << committedWidth << " 输入框 "
                   << editorWidth() << " 形状框 " << boxWidth() << '\n';
    stdoutStream().flush();
    drive.grabWindow(QStringLiteral("03-after-commit.png"));
    report.check(QStringLiteral("上屏后文档里是候选词（不是拼音）"),
        !committed.isEmpty() && !committed.contains(u'z'), committed);
    // The box after the commit is measured from the committed text (its
    // width and the padding), no longer from the widest composition. The
    // pinyin engine may show the chosen candidate as its composition, so
    // the box need not get smaller than it was while composing.
    const double box = boxWidth();
    const double padding = 2 * textPaddingX();
    report.check(QStringLiteral("上屏后形状框按真正的文本收回"),
        box >= committedWidth && box <= composingBox && box <= committedWidth + padding + 1,
        QStringLiteral("组字时 %1 → 上屏后 %2（文字 %3，边距 %4）")
            .arg(composingBox)
            .arg(box)
            .arg(committedWidth)
            .arg(padding));
}

} // namespace

int runImeProbe(AppController& controller, const QString& dir)
{
    return ImeRun(controller, dir).run();
}

} // namespace kivrel
