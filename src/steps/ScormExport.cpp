// The guide as a SCORM 1.2 content package: the HTML page with its pictures
// beside it and a script that reports progress to the learning management
// system's run-time API.

#include "steps/ExportItem.h"
#include "steps/OfficePackage.h"
#include "steps/StepDocExporter.h"

#include <QUuid>

namespace kivrel::steps {

namespace {

using namespace exportdetail;

constexpr int kStepMaxWidth = 1600;
constexpr int kLogoMaxWidth = 600;
const QString kLogoEntry = QStringLiteral("images/logo.png");

// Marks the lesson "incomplete" when it is opened and "completed" once the
// end of the guide has been seen. Every touch of another window is guarded:
// a parent from another origin throws on reading its members, and the walk
// ends there. Leaving the page commits and finishes once, on "pagehide"
// (Chromium no longer fires "unload" reliably), with "unload" as a fallback.
constexpr char kTrackingScript[] = R"js(<script>
(function () {
  function apiOf(w) {
    try { return w.API || null; } catch (e) { return undefined; }
  }
  function search(w) {
    for (var steps = 0; w; steps++) {
      var api = apiOf(w);
      if (api) return api;
      if (api === undefined || steps >= 500) return null;
      var parent;
      try { parent = w.parent; } catch (e) { return null; }
      if (!parent || parent === w) return null;
      w = parent;
    }
    return null;
  }
  var api = search(window);
  if (!api) {
    try { if (window.opener) api = search(window.opener); } catch (e) { api = null; }
  }
  function call(name) {
    if (!api) return undefined;
    try {
      var method = api[name];
      if (typeof method !== "function") return undefined;
      return method.apply(api, Array.prototype.slice.call(arguments, 1));
    } catch (e) {
      return undefined;
    }
  }
  var done = false;
  if (api) {
    call("LMSInitialize", "");
    var st = call("LMSGetValue", "cmi.core.lesson_status");
    st = st === undefined || st === null ? "" : String(st);
    if (st === "" || st === "not attempted") {
      call("LMSSetValue", "cmi.core.lesson_status", "incomplete");
      call("LMSCommit", "");
    }
    done = st === "completed" || st === "passed";
  }
  function complete() {
    if (done) return;
    done = true;
    call("LMSSetValue", "cmi.core.lesson_status", "completed");
    call("LMSCommit", "");
  }
  var end = document.getElementById("guide-end");
  if (typeof window.IntersectionObserver === "function" && end) {
    new IntersectionObserver(function (entries) {
      for (var i = 0; i < entries.length; i++) {
        if (entries[i].isIntersecting) complete();
      }
    }).observe(end);
  } else {
    var atEnd = function () {
      var offset = window.pageYOffset || document.documentElement.scrollTop || 0;
      if (window.innerHeight + offset >= document.body.scrollHeight - 8) complete();
    };
    window.addEventListener("scroll", atEnd);
    atEnd();
  }
  var left = false;
  function leave() {
    if (left || !api) return;
    left = true;
    call("LMSCommit", "");
    call("LMSFinish", "");
  }
  window.addEventListener("pagehide", leave);
  window.addEventListener("unload", leave);
})();
</script>
)js";

QByteArray manifest(const QString& title, const QStringList& files)
{
    const QString escapedTitle = xmlText(title);
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest identifier=\"kivrel-guide-%1\" version=\"1\" "
        "xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\" "
        "xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
        "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
        "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
        "  <metadata><schema>ADL SCORM</schema><schemaversion>1.2</schemaversion></metadata>\n"
        "  <organizations default=\"org1\">\n"
        "    <organization identifier=\"org1\"><title>%2</title>\n"
        "      <item identifier=\"item1\" identifierref=\"res1\" "
        "isvisible=\"true\"><title>%2</title></item>\n"
        "    </organization>\n"
        "  </organizations>\n"
        "  <resources>\n"
        "    <resource identifier=\"res1\" type=\"webcontent\" adlcp:scormtype=\"sco\" "
        "href=\"index.html\">\n")
                       .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), escapedTitle);
    for (const QString& file : files)
        text += QStringLiteral("      <file href=\"%1\"/>\n").arg(xmlText(file));
    text += QStringLiteral("    </resource>\n  </resources>\n</manifest>\n");
    return text.toUtf8();
}

} // namespace

bool StepDocExporter::writeScorm(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    PackageFile package(path);
    if (!package.isOpen())
        return failWith(error, package.error());

    // Names made unique: two items with one number must not share an entry.
    const QList<QString> names = uniqueImageFileNames(items);
    const bool logo = options.cover && !options.logo.isNull();
    // Slot i is the picture of item i, the last slot the logo.
    QList<std::pair<QImage, int>> pictures;
    for (qsizetype i = 0; i < items.size(); ++i)
        pictures.append({ names.at(i).isEmpty() ? QImage() : items.at(i).image, kStepMaxWidth });
    pictures.append({ logo ? options.logo : QImage(), kLogoMaxWidth });
    QList<QByteArray> pngs = encodePngs(pictures, options.cancel);
    pictures.clear();
    if (cancelled(options))
        return stopped(error);

    QStringList files;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (cancelled(options))
            return stopped(error);
        if (names.at(i).isEmpty())
            continue;
        const QString entry = QStringLiteral("images/") + names.at(i);
        if (!package.add(entry, std::exchange(pngs[i], {})))
            return failWith(error, package.error());
        files.append(entry);
    }
    if (logo) {
        if (!package.add(kLogoEntry, std::exchange(pngs.last(), {})))
            return failWith(error, package.error());
        files.append(kLogoEntry);
    }
    const auto imageSource = [&names](int index, const ExportItem&) {
        return index < 0 ? kLogoEntry : QStringLiteral("images/") + names.at(index);
    };
    if (!package.add(QStringLiteral("index.html"),
            buildHtmlUtf8(title, items, options, imageSource, QString(), QString::fromUtf8(kTrackingScript))))
        return failWith(error, package.error());
    files.prepend(QStringLiteral("index.html"));
    if (!package.add(QStringLiteral("imsmanifest.xml"), manifest(title, files)))
        return failWith(error, package.error());
    if (cancelled(options))
        return stopped(error);
    return package.commit(error);
}

} // namespace kivrel::steps
