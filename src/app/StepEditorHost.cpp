#include "app/StepEditorHost.h"
#include "app/ClosedWindow.h"

#include "steps/editor/StepEditorWindow.h"
#include "ui/WindowPlacement.h"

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
    forgetClosedWindow(m_window);
    if (m_window) {
        m_window->applyConfig(config);
    } else {
        auto* window = new ui::StepEditorWindow(config, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &ui::StepEditorWindow::documentClosed, this, [this](const QString& dir) {
            if (m_hooks.guideClosed)
                m_hooks.guideClosed(dir);
        });
        m_window = window;
        if (m_hooks.prepareWindow)
            m_hooks.prepareWindow(window);
    }
    QString error;
    if (!m_window->openDocument(folder, &error)) {
        // A window made for this guide and holding none goes again.
        if (m_window->documentDir().isEmpty() && !m_window->isVisible())
            delete m_window.data();
        if (m_hooks.openFailed)
            m_hooks.openFailed(error);
        return false;
    }
    ui::keepOnPointerScreen(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

} // namespace kivrel
