#include "StepGuides.h"

#include "annotate/AnnotationManager.h"

#include <QRandomGenerator>

namespace kivrel::bench {

using namespace kivrel::steps;

namespace {

// The annotations of one step as the editor leaves them: the recorder's
// click marker, then a few shapes drawn and undone.
QList<QString> annotationSnapshots(QRandomGenerator& random)
{
    AnnotationManager manager;
    const auto drag = [&manager](ToolType tool, double x, double y, double w, double h) {
        manager.setTool(tool);
        manager.handleTouchStart(x, y, 4);
        manager.handleTouchMove(x, y, x + w, y + h, false);
        manager.handleTouchEnd();
    };
    drag(ToolType::Circle, random.bounded(1800), random.bounded(1000), 40, 40);
    const QString marker = manager.serializeAnnotations();
    drag(ToolType::Rect, random.bounded(1500), random.bounded(800), 200, 90);
    const QString withRect = manager.serializeAnnotations();
    QList<QString> history = { QStringLiteral("[]") };
    for (int i = 1; i < 30; ++i)
        history.append(i % 3 == 2 ? withRect : marker);
    return history;
}

} // namespace

steps::StepDocument longGuide()
{
    QRandomGenerator random(53);
    StepDocument doc;
    doc.title = QStringLiteral("如何使用 LibreOffice Calc");
    doc.created = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    doc.scope = RecordScope::App;
    doc.appName = QStringLiteral("LibreOffice Calc");
    for (int i = 0; i < 300; ++i) {
        Step s;
        s.id = newStepId();
        s.image = QStringLiteral("step-%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        s.click = QPointF(random.bounded(1920), random.bounded(1080));
        s.kind = i % 10 == 9 ? StepKind::Double : StepKind::Click;
        s.role = QStringLiteral("push button");
        s.element = QStringLiteral("保存 %1").arg(i);
        s.title = QStringLiteral("点击「%1」按钮").arg(s.element);
        s.desc = QStringLiteral("Open the sheet and check the totals of row %1.").arg(i);
        s.app = doc.appName;
        s.window = QStringLiteral("Budget 2026.ods — LibreOffice Calc");
        s.t = 1500 * i;
        s.annHistory = annotationSnapshots(random);
        s.annIndex = int(s.annHistory.size()) - 1;
        s.ann = s.annHistory.last();
        s.seq = QStringLiteral(R"({"number":1,"letter":1})");
        doc.steps.append(s);
    }
    return doc;
}

} // namespace kivrel::bench
