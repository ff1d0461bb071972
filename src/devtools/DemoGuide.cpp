#include "devtools/DemoGuide.h"

#include "steps/FrameRing.h"
#include "steps/StepDocStore.h"

#include <QDir>

namespace kivrel::devtools {

steps::Step demoClickStep(int number, const QPointF& click, const QString& title)
{
    steps::Step step;
    step.id = QStringLiteral("s%1").arg(number);
    step.image = QStringLiteral("step-%1.png").arg(number, 3, 10, QLatin1Char('0'));
    step.click = click;
    step.kind = steps::StepKind::Click;
    step.title = title;
    step.ann = steps::clickMarkerAnnotations(step.click, 26, &step.seq);
    return step;
}

QString writeDemoGuide(const QString& root, const steps::StepDocument& guide, const QList<QImage>& pictures)
{
    // An empty root would put the guide's files in the working folder.
    if (root.isEmpty() || !QDir().mkpath(root))
        return {};
    const QString folder = steps::StepDocStore::createDocDir(root, guide.created);
    if (folder.isEmpty())
        return {};
    qsizetype next = 0;
    for (const steps::Step& step : guide.steps) {
        if (step.image.isEmpty())
            continue;
        if (next < pictures.size())
            steps::StepDocStore::writeImage(folder, step.image, pictures.at(next));
        ++next;
    }
    steps::StepDocStore::save(guide, folder);
    return folder;
}

} // namespace kivrel::devtools
