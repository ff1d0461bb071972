// The attribute bar of a capture session under real input: the numbered
// marker's box, the watermark box, the palette and the colour board
// (AttrTypingBoard.cpp), and the OCR layer's selection copied with Ctrl+C.
#include "devtools/qa/AttrTypingQa.h"

#include "annotate/AnnotationManager.h"
#include "annotate/SequenceShape.h"
#include "app/AppController.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/qa/AttrTypingSupport.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/selftests/OverlayDriver.h"
#include "ocr/PpOcrEngine.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace kivrel {

namespace {

// Key codes of the ANSI layout.
constexpr int kKey1 = 18;
constexpr int kKey2 = 19;
constexpr int kKey7 = 26;
constexpr int kKeyC = 8;
constexpr int kKeyReturn = 36;
constexpr int kKeyEscape = 53;

} // namespace

AttrTypingRun::AttrTypingRun(AppController& controller, QString dir)
    : m_controller(controller)
    , m_dir(std::move(dir))
{ }

bool AttrTypingRun::mouse(dev::NativeMouse kind, const QPointF& point)
{
    if (!m_overlay || !m_window)
        return false;
    if (!dev::postNativeMouse(m_window.data(), kind, point))
        return false;
    if (kind == dev::NativeMouse::Press || kind == dev::NativeMouse::Release)
        m_buttonDown = kind == dev::NativeMouse::Press;
    return true;
}

void AttrTypingRun::click(const QPointF& point)
{
    mouse(dev::NativeMouse::Press, point);
    dev::pump(60);
    mouse(dev::NativeMouse::Release, point);
    dev::pump(200);
}

void AttrTypingRun::drag(const QPointF& from, const QPointF& to, int steps, int pressWaitMs, int stepWaitMs)
{
    mouse(dev::NativeMouse::Press, from);
    dev::pump(pressWaitMs);
    for (int k = 1; k <= steps; ++k) {
        mouse(dev::NativeMouse::Drag, from + (to - from) * k / steps);
        dev::pump(stepWaitMs);
    }
    mouse(dev::NativeMouse::Release, to);
}

void AttrTypingRun::pressKey(int keyCode)
{
    dev::postGlobalKey(keyCode, true, false);
    dev::pump(40);
    dev::postGlobalKey(keyCode, false, false);
    dev::pump(120);
}

void AttrTypingRun::escape()
{
    dev::postGlobalKey(kKeyEscape, true, false);
    dev::postGlobalKey(kKeyEscape, false, false);
    dev::pump(300);
}

void AttrTypingRun::commandKey(int keyCode)
{
    dev::postGlobalKeyWithModifiers(keyCode, true, true, false, false, false);
    dev::postGlobalKeyWithModifiers(keyCode, false, true, false, false, false);
}

QPointF AttrTypingRun::centreOf(const QWidget* widget) const
{
    if (!widget || !m_overlay)
        return {};
    const QRect r = widget->rect();
    return QPointF(widget->mapTo(m_overlay.data(), QPoint((r.width() - 1) / 2, (r.height() - 1) / 2)));
}

QString AttrTypingRun::focusText() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    return QString::fromLatin1(focus->metaObject()->className()) + u'/' + focus->objectName();
}

void AttrTypingRun::grab(const QWidget* widget, const QString& name) const
{
    if (widget)
        const_cast<QWidget*>(widget)->grab().save(QDir(m_dir).filePath(name));
}

QString AttrTypingRun::annotationColor() const
{
    return m_overlay ? m_overlay->annotationManager().color : QString();
}

bool AttrTypingRun::openSession()
{
    selftest::putPointerOnPrimary();
    m_controller.startCapture();
    if (!dev::waitFor([&] { return !m_controller.overlays().isEmpty(); }, 8000)) {
        m_report.check(QStringLiteral("出现覆盖层"), false);
        return false;
    }
    dev::pump(500);
    m_overlay = selftest::overlayUnderTest(m_controller);
    if (!m_overlay) {
        m_report.check(QStringLiteral("出现覆盖层"), false, QStringLiteral("等待时被关闭"));
        return false;
    }
    m_window = m_overlay->windowHandle();
    stdoutStream() << "overlay active=" << (m_overlay->isActiveWindow() ? 1 : 0) << " focus=" << focusText()
                   << '\n';
    const double w = m_overlay->width();
    const double h = m_overlay->height();
    m_start = QPointF(0.15 * w, 0.2 * h);
    m_marker = m_start + QPointF(80, 140);
    drag(m_start, QPointF(0.8 * w, 0.75 * h), 8, 60, 20);
    dev::pump(300);
    m_report.check(QStringLiteral("有选区"), m_overlay && m_overlay->selectionRect().width() > 50);
    return true;
}

void AttrTypingRun::numberBox()
{
    if (!m_overlay)
        return;
    m_overlay->setTool(ToolType::Sequence);
    dev::pump(200);
    for (int i = 0; i < 3; ++i)
        click(m_marker + QPointF(70 * i, 0));
    const auto box = [this] {
        return m_overlay
            ? qa::findDescendant<QLineEdit>(m_overlay->attributeBarWidget(), QStringLiteral("seqValue"))
            : nullptr;
    };
    for (int i = 1; i <= 3; ++i) {
        click(m_marker + QPointF(70 * (i - 1), 0));
        QLineEdit* value = box();
        m_report.check(QStringLiteral("点第 %1 个序号后输入框显示 %1").arg(i),
            value && value->text().toInt() == i, value ? value->text() : QStringLiteral("无输入框"));
    }
    click(m_marker + QPointF(70, 0));
    dev::pump(200);
    if (m_overlay)
        grab(m_overlay->attributeBarWidget(), QStringLiteral("seq-attrbar.png"));
    click(m_marker);
    dev::pump(200);
    QPointer<QLineEdit> value = box();
    if (!m_report.check(QStringLiteral("属性栏有序号输入框"), value != nullptr))
        return;
    QTextStream& out = stdoutStream();
    out << "box text=" << value->text() << " geometry=" << selftest::rectText(value->geometry()) << '\n';
    m_report.check(QStringLiteral("序号输入框有可见宽度"), value->width() > 30);
    click(centreOf(value));
    if (!value)
        return;
    out << "点输入框后 focus=" << focusText() << " 选中='" << value->selectedText() << "'\n";
    m_report.check(QStringLiteral("点进序号框后数字被全选"), value->hasSelectedText());

    const auto text = [&value] { return value ? value->text() : QString(); };
    pressKey(kKey7);
    dev::pump(200);
    out << "打 7 之后 text=" << text() << " focus=" << focusText() << '\n';
    m_report.check(
        QStringLiteral("序号输入框里打字生效（替换原数字）"), text() == QLatin1String("7"), text());
    for (int k = 1; k <= 6; ++k) {
        mouse(dev::NativeMouse::Move, m_start + QPointF(40 + 50 * (k - 1), 60 + 20 * (k - 1)));
        dev::pump(40);
    }
    pressKey(kKey2);
    dev::pump(200);
    out << "再打 2 之后 text=" << text() << " focus=" << focusText() << '\n';
    m_report.check(QStringLiteral("鼠标移动后仍能继续打字"), text() == QLatin1String("72"), text());

    int copies = 0;
    const QMetaObject::Connection counter = QObject::connect(
        m_overlay.data(), &ui::CaptureOverlay::copyRequested, m_overlay.data(), [&copies] { ++copies; },
        Qt::DirectConnection);
    pressKey(kKeyReturn);
    dev::pump(300);
    QObject::disconnect(counter);
    out << "回车后 copyRequested=" << copies << " focus=" << focusText() << " text=" << text() << '\n';
    m_report.check(QStringLiteral("序号框里回车不触发复制"), copies == 0);
    m_report.check(QStringLiteral("回车后数字保持"), text() == QLatin1String("72"));

    QStringList numbers;
    if (m_overlay) {
        for (const auto& shape : m_overlay->annotationManager().shapes) {
            if (const auto* marker = dynamic_cast<const SequenceShape*>(shape.get()))
                numbers << QString::number(marker->seqNumber);
        }
    }
    numbers.sort(Qt::CaseSensitive);
    m_report.check(QStringLiteral("改号后其余序号顺延"),
        numbers == QStringList { QStringLiteral("72"), QStringLiteral("73"), QStringLiteral("74") },
        numbers.join(u','));
}

void AttrTypingRun::watermarkBox()
{
    if (!m_overlay)
        return;
    m_overlay->setTool(ToolType::Watermark);
    dev::pump(300);
    QPointer<QLineEdit> field
        = qa::findDescendant<QLineEdit>(m_overlay->attributeBarWidget(), QStringLiteral("watermarkEdit"));
    if (!m_report.check(QStringLiteral("属性栏有水印输入框"), field != nullptr))
        return;
    click(centreOf(field));
    stdoutStream() << "点水印框后 focus=" << focusText() << '\n';
    pressKey(kKey1);
    pressKey(kKey2);
    const QString text = field ? field->text() : QString();
    stdoutStream() << "水印框文字=" << text << '\n';
    m_report.check(QStringLiteral("水印输入框里打字生效"), text == QLatin1String("12"), text);
}

void AttrTypingRun::ocrLayer()
{
    QTextStream& out = stdoutStream();
    if (!ocr::PpOcrEngine::isAvailable()) {
        out << "NOTE OCR 不可用，跳过识别段\n";
        return;
    }
    if (!m_overlay)
        return;
    m_overlay->setTool(ToolType::None);
    m_overlay->annotationManager().clearSelection();
    dev::pump(200);
    QToolButton* button
        = m_overlay->toolbarWidget() ? m_overlay->toolbarWidget()->buttonFor(ToolType::Ocr) : nullptr;
    if (!m_report.check(QStringLiteral("有 OCR 按钮"), button != nullptr))
        return;
    click(centreOf(button));
    m_report.check(QStringLiteral("原生点击 OCR 后进入识别模式"),
        dev::waitFor([&] { return m_overlay && m_overlay->ocrModeActive(); }, 20000));
    dev::pump(300);
    if (!m_overlay || !m_overlay->ocrModeActive())
        return;

    const QRect panel = m_overlay->ocrResultPanel() ? m_overlay->ocrResultPanel()->geometry() : QRect();
    const QRectF sel = m_overlay->selectionRect();
    out << "ocr lines=" << m_overlay->ocrLineCount() << " panel=" << selftest::rectText(panel)
        << " selection=" << selftest::rectText(sel) << '\n';
    const double right = sel.x() + sel.width();
    const double w = m_overlay->width();
    const bool besideRight = right + 12 + panel.width() <= w - 8;
    m_report.check(QStringLiteral("面板在选区右侧（有位置时）/ 否则左侧"),
        besideRight ? panel.x() >= right : panel.x() + panel.width() <= sel.x() + 1);
    m_report.check(
        QStringLiteral("面板在屏幕内"), QRect(0, 0, m_overlay->width(), m_overlay->height()).contains(panel));
    grab(m_overlay, QStringLiteral("ocr-mode.png"));

    const QRectF line = m_overlay->ocrLineRect(0);
    const double y = line.y() + line.height() / 2;
    const QPointF a(m_overlay->ocrCharEdge(0, 1) + 1, y);
    const QPointF b(m_overlay->ocrCharEdge(0, 4) + 1, y);
    drag(a, b, 6, 60, 20);
    dev::pump(200);
    const auto range = [this] {
        return m_overlay ? m_overlay->ocrRanges().value(0, { 0, 0 }) : std::pair<int, int> { 0, 0 };
    };
    out << "拖选区间=" << range().first << ',' << range().second << '\n';
    grab(m_overlay, QStringLiteral("ocr-selection.png"));
    m_report.check(QStringLiteral("真实拖动按字符选中一段"), range() == std::pair<int, int> { 1, 4 });

    // Ctrl+C reaches the OCR layer through the overlay's keyboard grab.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString first = m_overlay->ocrLineText(0);
    clipboard->clear();
    commandKey(kKeyC);
    dev::waitFor([&] { return clipboard->text() == first.mid(1, 3); }, 400);
    dev::pump(100);
    m_report.check(
        QStringLiteral("⌘C 只复制选中的那一段"), clipboard->text() == first.mid(1, 3), clipboard->text());

    click(line.center());
    QList<int> whole;
    if (m_overlay) {
        const auto& ranges = m_overlay->ocrRanges();
        for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
            if (it.value().first == 0 && it.value().second == int(m_overlay->ocrLineText(it.key()).size()))
                whole << it.key();
        }
    }
    m_report.check(QStringLiteral("真实点击文字框后该行被选中"), whole == QList<int> { 0 });
    clipboard->clear();
    commandKey(kKeyC);
    dev::waitFor([&] { return clipboard->text() == first; }, 400);
    dev::pump(100);
    out << "剪贴板='" << clipboard->text() << "' 第一行='" << first << "'\n";
    m_report.check(QStringLiteral("⌘C 复制了所选文字"), clipboard->text() == first);

    escape();
    m_report.check(QStringLiteral("Esc 收起识别"), m_overlay && !m_overlay->ocrModeActive());
    m_report.check(QStringLiteral("Esc 后截图仍在"), m_overlay && m_overlay->isVisible());
}

int AttrTypingRun::run()
{
    QDir().mkpath(m_dir);
    m_report.check(QStringLiteral("有辅助功能授权（能注入真实按键）"), dev::accessibilityTrusted());
    if (!openSession())
        return 1;
    numberBox();
    watermarkBox();
    paletteAndBoard();
    ocrLayer();
    if (m_buttonDown)
        dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
    if (m_overlay) {
        if (QScreen* screen = m_overlay->screen())
            screen->grabWindow(m_overlay->winId())
                .save(QDir(m_dir).filePath(QStringLiteral("attr-typing.png")));
    }
    // The session stays open: the process ends with the suite.
    return m_report.finish(QStringLiteral("QA ATTR TYPING"));
}

int runQaAttrTyping(AppController& controller, const QString& dir)
{
    return AttrTypingRun(controller, dir).run();
}

} // namespace kivrel
