#include "steps/editor/StepEditorHost.h"

#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "ui/ClosedWindow.h"
#include "ui/WindowPlacement.h"

#include <QTimer>

namespace kivrel {

StepEditorHost::StepEditorHost(Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{ }

StepEditorHost::~StepEditorHost()
{
    if (!m_window)
        return;
    // The window saves the guide as it goes; its record then follows, as
    // after a close.
    const QString dir = m_window->documentDir();
    delete m_window.data();
    if (!dir.isEmpty() && m_hooks.guideClosed)
        m_hooks.guideClosed(dir);
}

ui::StepEditorWindow* StepEditorHost::window() const
{
    return m_window;
}

bool StepEditorHost::open(const QString& folder)
{
    const SettingsConfig config = m_hooks.config ? m_hooks.config() : SettingsConfig();
    ui::forgetClosedWindow(m_window);
    if (m_window) {
        m_window->applyConfig(config);
        QString error;
        if (!m_window->openDocument(folder, &error)) {
            // The window keeps its guide, or the one on its way to it.
            if (m_hooks.openFailed)
                m_hooks.openFailed(error);
            return false;
        }
        showWindow();
        return true;
    }
    // The guide is read first: a folder without one leaves no window.
    steps::StepDocument document;
    QString error;
    if (!steps::StepDocStore::load(folder, &document, &error)) {
        if (m_hooks.openFailed)
            m_hooks.openFailed(error);
        return false;
    }
    auto* window = new ui::StepEditorWindow(config, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ui::StepEditorWindow::documentClosed, this, [this](const QString& dir) {
        if (m_hooks.guideClosed)
            m_hooks.guideClosed(dir);
    });
    m_window = window;
    if (m_hooks.prepareWindow)
        m_hooks.prepareWindow(window);
    // Making a window, readying what it paints into, opening the guide in
    // it and showing it each hold the event loop for a while; one after the
    // other in a single turn they held it as long as all of them together.
    // The guide is opened on a later turn than the making (an open() in
    // between opens its guide in this window and shows it at once). Timers
    // of a millisecond, not posted calls: the loop runs the posted calls
    // one after the other in one go, input and the other timers only after.
    QTimer::singleShot(1, window, [this, window, folder, document = std::move(document)]() mutable {
        if (!window->documentDir().isEmpty())
            return;
        ui::placeOnPointerScreenBeforeShow(window);
        window->prepareSurface();
        QTimer::singleShot(1, window, [this, window, folder, document = std::move(document)]() mutable {
            if (!window->documentDir().isEmpty())
                return;
            window->openLoaded(folder, std::move(document));
            showWindow();
        });
    });
    return true;
}

void StepEditorHost::showWindow()
{
    ui::keepOnPointerScreen(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace kivrel
