#include "capture/colors/ColorLibrarySync.h"

#include "config/SettingsStore.h"
#include "capture/colors/ColorLibrary.h"

namespace kivrel::ui {

void syncColorLibrary(ColorLibrary& library, SettingsStore& store)
{
    library.setColors(store.config().paletteColors);
    QObject::connect(&store, &SettingsStore::changed, &library,
        [&library](const SettingsConfig& config) { library.setColors(config.paletteColors); });
    QObject::connect(&library, &ColorLibrary::changed, &store, [&library, &store] {
        if (library.colors() == store.config().paletteColors)
            return;
        SettingsConfig config = store.config();
        config.paletteColors = library.colors();
        store.update(config);
    });
}

} // namespace kivrel::ui
