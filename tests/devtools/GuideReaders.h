#pragma once

// Reading exported guides the way their readers see them: a browser's
// document tree and poppler's text.

#include "devtools/ToolRun.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

namespace kivrel::test {

// The document tree headless Chromium builds from an HTML file; its
// profile goes below `workDir`. Empty when Chromium is not installed.
inline QString chromiumDom(const QString& html, const QString& workDir)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        return {};
    const ProcessResult dom = runProgram(chromium,
        { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--user-data-dir=") + QDir(workDir).filePath(QStringLiteral("profile")),
            QStringLiteral("--dump-dom"), QUrl::fromLocalFile(html).toString() },
        kToolRunLimit);
    return QString::fromUtf8(dom.out);
}

// The text poppler reads out of a PDF, without the spaces and line breaks
// it puts between the pieces of a line. Qt's PDF writer maps some Chinese
// glyphs to their Kangxi radicals ("⾃" for "自"), which look the same:
// compatibility forms are read as the characters they stand for.
inline QString pdfText(const QString& pdf)
{
    const ProcessResult text = runProgram(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-") });
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString::fromUtf8(text.out).remove(blanks).normalized(QString::NormalizationForm_KC);
}

} // namespace kivrel::test
