// The side panel's pages: building them, replacing one in place, the
// background page, and what the camera and audio pages and the canvas's
// overlay drag share.
#include "video/window/VideoEditWindow.h"

#include "edit/panel/BackgroundPanel.h"
#include "video/editor/VideoCanvas.h"
#include "video/window/pages/PageKit.h"

#include <QStackedWidget>

namespace kivrel::ui {

QWidget* VideoEditWindow::page(Section s) const
{
    return int(s) >= 0 && int(s) < m_pages.size() ? m_pages.at(int(s)) : nullptr;
}

QWidget* VideoEditWindow::buildSectionPage(Section s)
{
    switch (s) {
    case Cursor:
        return buildMousePanel();
    case Keys:
        return buildKeysPanel();
    case Zoom:
        return buildZoomPanel();
    case Camera:
        return buildCameraPanel();
    case Audio:
        return buildAudioPanel();
    case Background:
        return buildBackgroundPanel();
    }
    return nullptr;
}

void VideoEditWindow::rebuildPanel(Section s)
{
    if (int(s) < 0 || int(s) >= m_pages.size())
        return;
    m_pagesInOldTheme.removeAll(s);
    if (s == Background) {
        if (m_backgroundEditor) {
            m_backgroundEditor->theme = m_theme;
            m_backgroundEditor->rebuild();
        }
        m_panelStack->setCurrentIndex(int(m_section));
        return;
    }
    QWidget* old = putPage(s, buildSectionPage(s));
    // The old page may be running the handler that asked for this.
    old->hide();
    old->deleteLater();
}

void VideoEditWindow::blankPage(Section s)
{
    if (int(s) < 0 || int(s) >= m_pages.size() || m_pagesInOldTheme.contains(s))
        return;
    m_pagesInOldTheme.append(s);
    auto* blank = new QWidget;
    blank->setObjectName(QStringLiteral("sidePanel"));
    delete putPage(s, blank);
}

QWidget* VideoEditWindow::putPage(Section s, QWidget* fresh)
{
    QWidget* old = m_pages.at(int(s));
    m_panelStack->insertWidget(int(s), fresh);
    m_pages[int(s)] = fresh;
    // The new page takes the old one's place on show before the old one
    // goes, so that no other page is shown meanwhile.
    if (s == m_section)
        m_panelStack->setCurrentIndex(int(s));
    m_panelStack->removeWidget(old);
    m_panelStack->setCurrentIndex(int(m_section));
    return old;
}

BackgroundPanel* VideoEditWindow::buildBackgroundPanel()
{
    BackgroundPanel::Binding binding;
    binding.settings = [this]() -> edit::BackgroundSettings& { return m_effects.bg; };
    binding.photo = [this]() -> QImage& { return m_backgroundPhoto; };
    binding.photoChosen = [this](const QString& path) { m_backgroundPhotoPath = path; };
    binding.blurSource = [this]() -> QImage& { return m_blurSource; };
    binding.baseImage = [this] { return m_canvas ? m_canvas->frame() : QImage(); };
    auto* panel = new BackgroundPanel(binding, m_theme, this);
    panel->setObjectName(QStringLiteral("sidePanel"));
    panel->simpleMode = true;
    panel->useImageColors = false;
    panel->title = tr("背景");
    // Background edits make no undo step; they are the next recording's
    // defaults, written when the slider or picker making them is let go.
    connect(panel, &BackgroundPanel::changed, this, [this](bool, bool held) {
        m_scene.backgroundImage = m_backgroundPhoto;
        m_scene.blurSource = m_blurSource;
        if (m_effects.bg.type == edit::BackgroundType::Generated)
            regenerateBackground();
        lookChanged();
        if (!held)
            persistPrefs();
    });
    panel->rebuild();
    m_backgroundEditor = panel;
    return panel;
}

void VideoEditWindow::applyAnchorEdit(Section s, double fx, double fy, bool final)
{
    // The preview follows every report; the page that shows the point is
    // built again (and the defaults written) only when the gesture ends: a
    // rebuild would replace the picker being dragged.
    if (s == Camera) {
        applyCameraEdit(
            [fx, fy](video::CameraEffects& camera) {
                camera.fx = fx;
                camera.fy = fy;
            },
            final, !final);
        return;
    }
    if (s != Keys)
        return;
    m_effects.keys.fx = fx;
    m_effects.keys.fy = fy;
    lookChanged();
    if (final) {
        persistPrefs();
        rebuildPanel(Keys);
    }
}

} // namespace kivrel::ui
