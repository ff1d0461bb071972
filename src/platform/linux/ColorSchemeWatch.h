#pragma once

#include <QObject>
#include <optional>

class QDBusMessage;

namespace kivrel::platform {

// The desktop's colour scheme as last heard from its settings portal
// (freedesktop appearance: 1 prefers dark, 2 prefers light, 0 no
// preference). The first question waits for the portal's answer; from then
// on the answer is kept up to date from the portal's change signal and read
// again whenever a portal starts on the bus, so that opening a window (every
// screenshot opens an overlay) asks nobody. Lives on the GUI thread, with
// the application.
class ColorSchemeWatch final : public QObject {
    Q_OBJECT
public:
    // The scheme; empty when no portal states one. From the GUI thread the
    // kept answer, elsewhere (or without an application) a question to the
    // portal that waits for its answer.
    static std::optional<uint> current();
    // The watch of this process; null off the GUI thread or without an
    // application.
    static ColorSchemeWatch* watch() { return instance(); }

Q_SIGNALS:
    // The kept answer changed: the portal changed its scheme, started or
    // left the bus.
    void changed();

public Q_SLOTS:
    // The portal's change signal (namespace, key, value). Public: Qt D-Bus
    // connects signals to public slots only. It takes the whole message
    // because Qt 6.4 refused, here, to connect a slot with a QDBusVariant
    // argument before the process had read any variant from the bus.
    void settingChanged(const QDBusMessage& signal);

private:
    static constexpr int kUnknown = -1;
    static constexpr int kNoScheme = -2;

    explicit ColorSchemeWatch(QObject* parent);
    static ColorSchemeWatch* instance();
    void store(std::optional<uint> scheme);
    void readLater();

    // Touched on the GUI thread only (the watch exists nowhere else).
    int m_scheme = kUnknown;
    quint64 m_reads = 0;
};

} // namespace kivrel::platform
