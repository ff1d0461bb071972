// Step guides: saving and loading the doc.json of a long recording (300
// steps, each with a 30-snapshot annotation history; about 3 MB), with jq
// reading the same file as the anchor, and reducing a pasted web page of
// about 200 KB to the rich description subset.

#include "StepGuides.h"

#include "steps/RichText.h"
#include "steps/StepDocStore.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kivrel;
using namespace kivrel::steps;

namespace {

struct GuideFolder {
    QTemporaryDir temp;
    QString dir;
    StepDocument doc;
    GuideFolder()
        : dir(StepDocStore::createDocDir(temp.path(), QDateTime::currentDateTime()))
        , doc(bench::longGuide())
    {
        StepDocStore::save(doc, dir);
    }
    QString file() const { return dir + QStringLiteral("/doc.json"); }
};

GuideFolder& folder()
{
    static GuideFolder f;
    return f;
}

void BM_StepDocSave(benchmark::State& state)
{
    GuideFolder& f = folder();
    for (auto _ : state) {
        if (!StepDocStore::save(f.doc, f.dir))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = double(QFileInfo(f.file()).size());
}
BENCHMARK(BM_StepDocSave)->Unit(benchmark::kMillisecond);

void BM_StepDocLoad(benchmark::State& state)
{
    GuideFolder& f = folder();
    for (auto _ : state) {
        StepDocument doc;
        if (!StepDocStore::load(f.dir, &doc) || doc.steps.size() != 300)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = double(QFileInfo(f.file()).size());
}
BENCHMARK(BM_StepDocLoad)->Unit(benchmark::kMillisecond);

// The anchor: jq reading the same file (a whole process, start-up included).
void BM_JqReadsDocJson(benchmark::State& state)
{
    const QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (jq.isEmpty()) {
        state.SkipWithError("jq is not installed");
        return;
    }
    GuideFolder& f = folder();
    for (auto _ : state) {
        QProcess process;
        process.start(jq, { QStringLiteral(".steps | length"), f.file() });
        if (!process.waitForFinished(60000) || process.readAllStandardOutput().trimmed() != "300")
            state.SkipWithError("jq failed");
    }
}
BENCHMARK(BM_JqReadsDocJson)->Unit(benchmark::kMillisecond);

// A pasted article page: navigation, styled paragraphs with links and
// emphasis, nested lists, tables, images (data: and remote), scripts and
// styles, as a browser's clipboard holds them.
QString pastedPage()
{
    QString html = QStringLiteral(
        "<html><head><style>.c{color:#333}</style><script>var x=1;</script></head><body>"
        "<nav><ul><li><a href=\"/\">Home</a></li><li><a href=\"/docs\">Docs</a></li></ul></nav>");
    int n = 0;
    while (html.size() < 200 * 1024) {
        ++n;
        html += QStringLiteral("<h2 style=\"font-family:Georgia;font-size:22px\">Section %1</h2>").arg(n);
        html += QStringLiteral(
            "<p class=\"c\" style=\"line-height:1.6\">Open the <b>Settings</b> dialog, choose "
            "<span style=\"font-weight:600;color:rgb(200,30,30)\">Advanced</span> and press "
            "<a href=\"https://example.org/help/%1?ref=nav&amp;x=1\" style=\"color:#06c\">Apply</a>. "
            "<em>Note:</em> the change takes <u>effect</u> after a <s>reboot</s> restart; "
            "设置会在重启后生效。"
            "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk\" "
            "width=\"16\" height=\"16\"></p>")
                    .arg(n);
        html += QStringLiteral(
            "<ul><li>First <code>item</code><ul><li>nested <i>one</i></li><li>nested two</li></ul></li>"
            "<li style=\"background-color:#ffffcc\">Second item</li></ul>"
            "<ol type=\"i\"><li>Step one</li><li>Step <a href=\"mailto:help@example.org\">two</a></li></ol>");
        html += QStringLiteral("<table border=\"1\"><tr><th>Key</th><th>Value</th></tr><tr><td>timeout</td>"
                               "<td><span style=\"font-weight:500\">30 s</span></td></tr></table>"
                               "<div><img src=\"https://cdn.example.org/pic%1.jpg\" alt=\"figure\"></div>")
                    .arg(n);
    }
    return html + QStringLiteral("</body></html>");
}

void sanitizeRuns(benchmark::State& state, const QString& html)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rich::sanitize(html));
    state.counters["kilobytes"] = double(html.toUtf8().size()) / 1024.0;
}

void BM_RichSanitizePastedPage(benchmark::State& state)
{
    sanitizeRuns(state, pastedPage());
}
BENCHMARK(BM_RichSanitizePastedPage)->Unit(benchmark::kMillisecond);

// A real web page of about 200 KB: the file KIVREL_BENCH_HTML names, else
// the Node.js manual's page on assert when Debian's nodejs is installed.
void BM_RichSanitizeRealPage(benchmark::State& state)
{
    const QByteArray given = qgetenv("KIVREL_BENCH_HTML");
    QFile file(given.isEmpty() ? QStringLiteral("/usr/share/doc/nodejs/api/assert.html")
                               : QString::fromLocal8Bit(given));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no real page: set KIVREL_BENCH_HTML");
        return;
    }
    sanitizeRuns(state, QString::fromUtf8(file.readAll()));
}
BENCHMARK(BM_RichSanitizeRealPage)->Unit(benchmark::kMillisecond);

} // namespace
