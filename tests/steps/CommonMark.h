#pragma once

// CommonMark's own HTML of a Markdown text, for tests that read Markdown
// back the way other programs do.

#include <QString>

#include <cmark.h>

#include <cstdlib>

namespace kivrel::steps {

// Raw HTML is passed through, so that any the Markdown carries shows.
inline QString commonMarkHtml(const QString& markdown)
{
    const QByteArray utf8 = markdown.toUtf8();
    char* html = cmark_markdown_to_html(utf8.constData(), size_t(utf8.size()), CMARK_OPT_UNSAFE);
    const QString result = QString::fromUtf8(html);
    std::free(html);
    return result;
}

} // namespace kivrel::steps
