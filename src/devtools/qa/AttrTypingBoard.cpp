// The palette and colour-board section of the attribute-bar typing suite:
// the preset palette reordered by a real drag, the board opened from "more
// colours", a drag in its square, real typing into its hex box, the
// eyedropper over the screenshot, the alpha bar and Escape.
#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/ColorBoardParts.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/EyedropperLayer.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/qa/AttrTypingQa.h"
#include "devtools/qa/AttrTypingSupport.h"
#include "devtools/selftests/OverlayDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include <utility>

namespace kivrel {

namespace {

constexpr int kKeyA = 0;

// The keys of "00AAFF" by their ANSI key codes.
constexpr std::pair<int, char> kHexKeys[]
    = { { 29, '0' }, { 29, '0' }, { 0, 'A' }, { 0, 'A' }, { 3, 'F' }, { 3, 'F' } };

} // namespace

void AttrTypingRun::paletteAndBoard()
{
    if (!m_overlay)
        return;
    QTextStream& out = stdoutStream();
    AnnotationManager& manager = m_overlay->annotationManager();
    m_overlay->setTool(ToolType::Rect);
    dev::pump(200);
    const QPointF t = m_overlay->selectionRect().topLeft() + QPointF(60, 60);
    drag(t, t + QPointF(84, 54), 6, 60, 20);
    dev::pump(200);
    if (!m_overlay)
        return;
    m_savedColor = manager.color;

    ui::ColorLibrary* library = ui::ColorLibrary::instance();
    library->reset();
    dev::pump(300);
    QWidget* bar = m_overlay ? m_overlay->attributeBarWidget() : nullptr;
    auto* row = qa::findDescendant<ui::ColorChipRow>(bar, QStringLiteral("colorChipRow"));
    const bool fullRow = row && row->chips().size() == 10;
    m_report.check(QStringLiteral("属性栏里是完整色板（10 个预设色）"), fullRow);
    if (fullRow) {
        const QList<QString> before = library->colors();
        const QPointF a = centreOf(row->chips().at(0));
        const QPointF b = centreOf(row->chips().at(1)) + QPointF(8, 0);
        drag(a, b, 14, 80, 30);
        dev::pump(500);
        const QList<QString> now = library->colors();
        out << "拖动后顺序=" << QStringList(now.mid(0, 4)).join(u',') << '\n';
        m_report.check(QStringLiteral("真实拖动调整了预设色的顺序"),
            now == qa::paletteAfterFirstDroppedPastSecond(before), QStringList(now).join(u','));
    }
    library->reset();
    dev::pump(200);
    if (!m_overlay)
        return;
    manager.setColor(m_savedColor);
    dev::pump(100);

    bar = m_overlay->attributeBarWidget();
    auto* more = qa::findDescendant<QAbstractButton>(bar, QStringLiteral("moreColors"));
    if (!m_report.check(QStringLiteral("属性栏有「更多颜色」按钮"), more != nullptr))
        return;
    click(centreOf(more));
    // The board is found by its name: the overlay's first frame may be a
    // label or the OCR panel.
    QPointer<ui::ColorBoard> board
        = m_overlay ? qobject_cast<ui::ColorBoard*>(qa::findColorBoard(m_overlay)) : nullptr;
    if (!m_report.check(QStringLiteral("真实点击后出现颜色看板"), board && board->isVisible()))
        return;
    out << "board geometry=" << selftest::rectText(board->geometry()) << '\n';
    m_report.check(QStringLiteral("看板在屏幕内"),
        QRect(0, 0, m_overlay->width(), m_overlay->height()).contains(board->geometry()));
    grab(m_overlay, QStringLiteral("color-board.png"));

    // A drag in the saturation and value square picks a colour and neither
    // selects nor draws on the screenshot.
    const QRectF selection = m_overlay->selectionRect();
    const auto shapes = [this] { return m_overlay ? m_overlay->annotationManager().shapes.size() : 0; };
    const auto shapeCount = shapes();
    QWidget* sv = board->svWidget();
    const QPointF p(sv->mapTo(m_overlay.data(), QPoint(sv->width() / 4, sv->height() / 3)));
    drag(p, p + QPointF(72, 24), 6, 60, 20);
    dev::pump(200);
    if (!m_overlay || !board)
        return;
    m_report.check(QStringLiteral("面板里拖动没有变成截图页的框选 / 落笔"),
        m_overlay->selectionRect() == selection && shapes() == shapeCount);
    out << "取色后颜色=" << annotationColor() << " 之前=" << m_savedColor << '\n';
    m_report.check(QStringLiteral("拖动取色改了标注颜色"), annotationColor() != m_savedColor);

    // The hex box: Ctrl+A and the keys reach it through the overlay's
    // keyboard grab.
    QPointer<QLineEdit> hex = qa::findDescendant<QLineEdit>(board, QStringLiteral("hexEdit"));
    if (hex) {
        click(centreOf(hex));
        commandKey(kKeyA);
        dev::pump(100);
        for (const auto& [code, key] : kHexKeys) {
            dev::postGlobalKey(code, true, false);
            dev::pump(30);
            dev::postGlobalKey(code, false, false);
            dev::pump(80);
            out << "  键 vk=" << code << " → hex='" << (hex ? hex->text() : QString())
                << "' focus=" << focusText() << '\n';
        }
    }
    const QString hexText = hex ? hex->text() : QString();
    out << "Hex 框='" << hexText << "' 标注色=" << annotationColor() << " focus=" << focusText()
        << " imEnabled=" << (hex && hex->testAttribute(Qt::WA_InputMethodEnabled) ? 1 : 0)
        << " preedit=" << (hex ? hex->inputMethodQuery(Qt::ImSurroundingText).toString() : QString()) << '\n';
    m_report.check(QStringLiteral("Hex 框里真实打字生效"),
        annotationColor().toUpper() == QLatin1String("#00AAFF"), annotationColor());
    if (!m_overlay || !board)
        return;

    auto* dropper = board->findChild<ui::EyedropperButton*>();
    if (m_report.check(QStringLiteral("看板有吸管按钮"), dropper != nullptr)) {
        click(centreOf(dropper));
        dev::pump(200);
        QPointer<ui::EyedropperLayer> layer = m_overlay
            ? qa::findDescendant<ui::EyedropperLayer>(m_overlay, QStringLiteral("eyedropperLayer"))
            : nullptr;
        m_report.check(QStringLiteral("真实点击后进入取色层"),
            layer && layer->isVisible() && board && !board->isVisible());
        if (layer && m_overlay) {
            const QPointF q = m_overlay->selectionRect().topLeft() + QPointF(150, 100);
            mouse(dev::NativeMouse::Move, q - QPointF(20, 10));
            dev::pump(60);
            mouse(dev::NativeMouse::Move, q);
            dev::pump(120);
            const QImage& frozen = m_overlay->frozenImage();
            const double d = frozen.devicePixelRatio();
            const QColor pixel = frozen.pixelColor(int(q.x() * d), int(q.y() * d));
            out << "取色层下颜色=" << (layer ? layer->color().name() : QString())
                << " 冻结图=" << pixel.name() << '\n';
            grab(m_overlay, QStringLiteral("eyedropper.png"));
            m_report.check(QStringLiteral("取色时光标保留（十字）"),
                layer && layer->cursor().shape() == Qt::CrossCursor);
            click(q);
            dev::pump(300);
            out << "取色后标注色=" << annotationColor() << '\n';
            const QString picked = qa::rgbDigits(annotationColor());
            const QString expected = pixel.name().mid(1).toUpper();
            m_report.check(QStringLiteral("点击取色 → 标注色 = 那个像素"), picked == expected,
                annotationColor() + QStringLiteral(" vs ") + pixel.name());
            m_report.check(QStringLiteral("取完看板回来"), board && board->isVisible());
        }
    }
    if (!m_overlay || !board)
        return;

    QWidget* alpha = board->alphaWidget();
    const QPointF start(alpha->mapTo(m_overlay.data(), QPoint(alpha->width() - 4, alpha->height() / 2)));
    const QPointF end(alpha->mapTo(m_overlay.data(), QPoint(alpha->width() / 2, alpha->height() / 2)));
    drag(start, end, 8, 60, 20);
    dev::pump(200);
    if (!m_overlay || !board)
        return;
    out << "透明度后标注色=" << annotationColor() << " alpha=" << board->alpha() << '\n';
    m_report.check(QStringLiteral("真实拖动透明度条 → 标注色带透明度"),
        annotationColor().size() == 9 && board->alpha() > 0.35 && board->alpha() < 0.7, annotationColor());

    escape();
    const bool boardVisible = board && board->isVisible();
    out << "Esc 后 board visible=" << (boardVisible ? 1 : 0)
        << " hidden=" << (board && board->testAttribute(Qt::WA_WState_Hidden) ? 1 : 0)
        << " boards=" << qa::countColorBoards(m_overlay) << " focus=" << focusText()
        << " overlay visible=" << (m_overlay && m_overlay->isVisible() ? 1 : 0) << '\n';
    m_report.check(QStringLiteral("Esc 关闭看板"), !boardVisible);
    m_report.check(QStringLiteral("Esc 后截图仍在"), m_overlay && m_overlay->isVisible());
}

} // namespace kivrel
