// The camera page: choosing a camera video when the recording has none, the
// master switch, and the look of the picture-in-picture for the camera
// block under the playhead (or the default look). Every edit is an undo
// step.
#include "video/window/VideoEditWindow.h"

#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/SegmentedControl.h"
#include "video/window/pages/PageKit.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kivrel::ui {

void VideoEditWindow::applyCameraEdit(
    const std::function<void(video::CameraEffects&)>& change, bool rebuild, bool live)
{
    pushUndo(QStringLiteral("camera-edit"));
    const int i = editableTrackBlock(QStringLiteral("camera"));
    change(i >= 0 && i < m_effects.cameraSegments.size() ? m_effects.cameraSegments[i].camera
                                                         : m_effects.camera);
    effectsChanged(false);
    if (!live)
        persistPrefs();
    refreshTrackLanes();
    if (rebuild)
        rebuildPanel(Camera);
}

void VideoEditWindow::chooseCameraVideo()
{
    dialogs::openFile(
        this, tr("选择摄像头视频"), QString(), tr("视频 (*.mp4 *.mov *.m4v)"),
        [this](const QString& path) {
            if (path.isEmpty())
                return;
            // On success the page is built again with the camera rows.
            if (!attachCamera(path))
                m_hintLabel->setText(tr("无法读取这段视频"));
        },
        this);
}

QWidget* VideoEditWindow::buildCameraPanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = pages::newPage(this, tr("摄像头"), tr("把摄像头画面合成成画中画"), m_theme, &column);

    if (m_cameraPath.isEmpty() || !m_cameraSource) {
        column->addWidget(makeHintLabel(tr("这段录制里没有摄像头画面。录制并编辑时在面板里打开「摄像头」，"
                                           "就会单独录下来；也可以现在选一段视频，合成成画中画。"),
            m_theme, page));
        auto* choose = pages::wideButton(tr("选择摄像头视频…"), IconRef { QStringLiteral("ed_camera") },
            ActionButton::Soft, 40, m_theme, page);
        choose->setObjectName(QStringLiteral("cameraChoose"));
        choose->setEnabled(hasRecording());
        connect(choose, &QToolButton::clicked, this, [this] { chooseCameraVideo(); });
        column->addWidget(choose);
        column->addStretch(1);
        return page;
    }

    const int i = editableTrackBlock(QStringLiteral("camera"));
    const int blocks = int(m_effects.cameraSegments.size());
    const bool noBlock = blocks == 0 || i < 0 || i >= blocks;
    const video::CameraEffects& edited = noBlock ? m_effects.camera : m_effects.cameraSegments.at(i).camera;

    column->addWidget(
        pages::toggleCard({ { noBlock ? tr("显示摄像头") : tr("显示摄像头（总开关）"), m_effects.camera.show,
                              [this](bool on) {
                                  pushUndo(QStringLiteral("camera-master"));
                                  m_effects.camera.show = on;
                                  effectsChanged(false);
                                  persistPrefs();
                                  refreshTrackLanes();
                                  rebuildPanel(Camera);
                              } } },
            m_theme, page));
    if (noBlock) {
        column->addWidget(makeHintLabel(
            tr("想让摄像头在不同时间段有不同的位置：在时间轴「摄像头」轨道上点「分割」，再分别设置每一段。"),
            m_theme, page));
    } else {
        const video::CameraSegment& block = m_effects.cameraSegments.at(i);
        QLabel* header = pages::blockLabel(
            tr("片段 %1 / %2 · %3 – %4"), i, blocks, block.startMs, block.endMs, "section", page);
        header->setObjectName(QStringLiteral("cameraBlock"));
        column->addWidget(header);
        column->addWidget(pages::toggleCard({ { tr("此片段显示摄像头"), block.camera.show,
                                                [this](bool on) {
                                                    applyCameraEdit(
                                                        [on](video::CameraEffects& c) { c.show = on; }, true);
                                                } } },
            m_theme, page));
        auto* all = pages::wideButton(tr("应用到所有片段"), IconRef { QStringLiteral("ed_reset") },
            ActionButton::Soft, 34, m_theme, page);
        all->setObjectName(QStringLiteral("cameraApplyAll"));
        connect(all, &QToolButton::clicked, this, [this] {
            const int from = editableTrackBlock(QStringLiteral("camera"));
            if (from < 0 || from >= m_effects.cameraSegments.size())
                return;
            pushUndo(QStringLiteral("camera-apply-all"));
            const video::CameraEffects look = m_effects.cameraSegments.at(from).camera;
            for (video::CameraSegment& block : m_effects.cameraSegments) {
                const bool show = block.camera.show;
                block.camera = look;
                block.camera.show = show;
            }
            effectsChanged(false);
            refreshTrackLanes();
            rebuildPanel(Camera);
        });
        column->addWidget(all);
    }

    if (m_effects.camera.show) {
        column->addWidget(makeSectionLabel(tr("形状"), m_theme, page));
        auto* shape = new SegmentedControl(m_theme, page);
        shape->setObjectName(QStringLiteral("cameraShape"));
        const int current = edited.shape == QLatin1String("rect") ? 0
            : edited.shape == QLatin1String("circle")             ? 1
                                                                  : 2;
        shape->setSegments(
            { { tr("矩形"), {}, {} }, { tr("圆形"), {}, {} }, { tr("圆角"), {}, {} } }, current);
        shape->onChanged = [this](int s) {
            const QString name = s == 0 ? QStringLiteral("rect")
                : s == 1                ? QStringLiteral("circle")
                                        : QStringLiteral("rounded");
            applyCameraEdit([name](video::CameraEffects& c) { c.shape = name; }, true);
        };
        column->addWidget(shape);
        column->addWidget(makeSectionLabel(tr("位置"), m_theme, page));
        PositionPicker* picker = pages::makeAnchorPicker(m_theme, page, edited.fx, edited.fy,
            [this](double fx, double fy, bool final) { applyAnchorEdit(Camera, fx, fy, final); });
        picker->setObjectName(QStringLiteral("cameraPosition"));
        column->addWidget(picker);
        column->addWidget(makeHintLabel(tr("也可以直接在预览里拖动摄像头。"), m_theme, page));
        column->addWidget(pages::sliderCard(
            { { tr("大小"), 10, 90, int(std::lround(edited.size * 100)), QStringLiteral("%"),
                [this](int value, bool live) {
                    applyCameraEdit(
                        [value](video::CameraEffects& c) { c.size = value / 100.0; }, false, live);
                } } },
            m_theme, page));
    }

    auto [more, body] = collapsibleSection(
        tr("更多设置"), m_cameraMoreOpen, m_theme, page, [this](bool open) { m_cameraMoreOpen = open; });
    body->addWidget(pages::toggleCard(
        { { tr("镜像"), edited.mirror,
            [this](bool on) { applyCameraEdit([on](video::CameraEffects& c) { c.mirror = on; }, false); } } },
        m_theme, more));
    if (edited.shape == QLatin1String("rounded")) {
        body->addWidget(pages::sliderCard(
            {
                { tr("圆角"), 0, 50, int(std::lround(edited.radius * 100)), QStringLiteral("%"),
                    [this](int value, bool live) {
                        applyCameraEdit(
                            [value](video::CameraEffects& c) { c.radius = value / 100.0; }, false, live);
                    } },
                { tr("阴影"), 0, 20, int(std::lround(edited.shadow * 100)), QStringLiteral("%"),
                    [this](int value, bool live) {
                        applyCameraEdit(
                            [value](video::CameraEffects& c) { c.shadow = value / 100.0; }, false, live);
                    } },
            },
            m_theme, more));
    }
    column->addWidget(more);
    column->addStretch(1);
    return page;
}

} // namespace kivrel::ui
