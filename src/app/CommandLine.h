#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;
class QCoreApplication;

namespace kivrel {

// One application option as --help lists it.
struct CommandLineOptionSpec {
    const char* name;
    const char* valueName; // nullptr: a flag without value
    const char* help; // the untranslated help text
    const char* defaultValue; // nullptr: none
};

// The 36 application options in their --help order.
const QList<CommandLineOptionSpec>& applicationOptions();

// Description, help, version, the options and the positional "file". The
// developer and test options are hidden from --help unless
// `listEveryOption` (--help-all) asks for them; they are accepted either way.
void setUpParser(QCommandLineParser& parser, bool listEveryOption = false);

// Answers --help, --help-all and --version, in the language of --lang or of
// the settings, before anything else is printed, and ends the process.
// Returns when none of them was asked for.
void answerHelpOrVersion(QCoreApplication& app);

// The language setting a run shows its texts in: --lang of `arguments`
// (the program name first), else the stored setting.
QString interfaceLanguageSetting(const QStringList& arguments);

// Option names a normal (single-instance) run may carry.
const QStringList& normalRunOptions();

// A normal run has KIVREL_ALLOW_MULTI unset (its value does not matter) and
// only options from normalRunOptions(); every other run is a test run.
bool isTestRun(const QStringList& givenOptionNames, bool allowMultiSet);

// What is wrong with the output folders of the self-test and QA options in
// `arguments` (the program name first), as one line naming the option: a
// value that is missing or empty, a folder that cannot be made or is not
// writable, two such options in one run. Empty when nothing is; the folders
// are made on the way.
QString testFolderProblem(const QStringList& arguments);

// --quit-after-ms: nullopt for a negative value (never quit by itself); a
// text that is no number or does not fit 32 bits counts as 0.
std::optional<int> quitDelayMs(const QString& value);

// Positional arguments to open in the video editor (recording packages and
// videos; the editor names any it cannot open), in order, empty ones left out.
QStringList recordingArguments(const QStringList& positional);

} // namespace kivrel
