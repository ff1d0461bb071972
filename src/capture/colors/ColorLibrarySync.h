#pragma once

namespace kivrel {
class SettingsStore;
}

namespace kivrel::ui {

class ColorLibrary;

// Keeps the saved colours of `library` and the configuration's
// `paletteColors` in step: the library is loaded from the store now and on
// every change of the stored configuration, and each change the user makes
// in the library is stored back (only when the lists differ, so a reload
// never loops into a store). The connections end with the store.
void syncColorLibrary(ColorLibrary& library, SettingsStore& store);

} // namespace kivrel::ui
