#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

namespace kivrel {

// Standard output as one text stream (UTF-8) for every tool, self-test and
// QA suite, so that their lines keep program order. Made on first use.
QTextStream& stdoutStream();

// Prints one line per check on stdoutStream(), flushed at once:
// "OK   <text>" or "FAIL <text>", and "  [<detail>]" when there is a detail.
class CheckReporter {
public:
    // Returns `passed`.
    bool check(const QString& text, bool passed, const QString& detail = {});
    // A remark that is no check: "NOTE <text>".
    void note(const QString& text);
    // One check whose line reads differently when it passed and when it
    // failed.
    bool verdict(bool passed, const QString& passedText, const QString& failedText)
    {
        return check(passed ? passedText : failedText, passed);
    }
    // "<suite> PASS" without failures, else "<suite> FAIL"; the exit code.
    int finish(const QString& suite);

    int failures() const { return m_failures; }

    // The line check() prints, without its line break.
    static QString checkLine(const QString& text, bool passed, const QString& detail);

private:
    int m_failures = 0;
};

namespace dev {

// Processes events for `ms` milliseconds, in slices of at most 10 ms.
void pump(int ms);
// Processes events until `condition` holds or `timeoutMs` passed; the
// condition's last value. A condition that holds at once processes nothing.
bool waitFor(const std::function<bool()>& condition, int timeoutMs);

} // namespace dev
} // namespace kivrel
