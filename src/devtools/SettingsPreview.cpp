// The settings window's nine pages in both themes, over a store of its own
// and the in-memory cloud and account: signed out in the light pass,
// signed in with an active plan in the dark one.

#include "app/LanguageManager.h"
#include "config/SettingsStore.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "devtools/SettingsPreviewDoubles.h"
#include "devtools/dev/Report.h"
#include "platform/Permissions.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace kivrel {

int renderSettingsPreview(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-settings-preview"));
    if (folder.isEmpty())
        return devtools::usage("--render-settings-preview");
    QDir().mkpath(folder);
    LanguageManager languages;
    if (const QString language = devtools::valueAfter(arguments, QStringLiteral("--lang"));
        !language.isEmpty())
        languages.apply(language);
    // The user's own settings stay untouched: every run starts from fresh
    // stores that go with this folder. Without it the stores would be the
    // user's own.
    const QTemporaryDir temp;
    if (!devtools::temporaryFolderMade(temp))
        return 1;
    const std::unique_ptr<platform::IPermissions> permissions = platform::createPermissions();
    QTextStream& out = stdoutStream();
    int failures = 0;
    for (const QString& mode : { QStringLiteral("light"), QStringLiteral("dark") }) {
        SettingsStore store(temp.filePath(mode + QStringLiteral(".ini")));
        SettingsConfig config = store.config();
        config.theme = mode;
        store.update(config);
        ui::SettingsWindow window(&store, nullptr);
        devtools::PreviewCloud cloud;
        devtools::PreviewAccount account(mode == QLatin1String("dark"));
        devtools::dressSettingsPreview(&window, &cloud, &account, permissions.get());
        window.show();
        for (int page = 0; page < ui::SettingsWindow::kPageCount; ++page) {
            window.showPage(page);
            dev::pump(50);
            const QString path
                = QDir(folder).filePath(QStringLiteral("settings_%1_%2.png").arg(mode).arg(page));
            failures += devtools::saveReported(path, window.grab().toImage()) ? 0 : 1;
        }
    }
    out.flush();
    return failures ? 1 : 0;
}

} // namespace kivrel
