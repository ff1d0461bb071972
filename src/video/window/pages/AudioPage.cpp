// The audio page: per lane (system sound, microphone) its switch and the
// switch of the block under the playhead. Lanes belong to the recording:
// nothing here becomes a default.
#include "video/window/VideoEditWindow.h"

#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "video/AudioPieces.h"
#include "video/window/pages/PageKit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kivrel::ui {

QWidget* VideoEditWindow::buildAudioPanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* page
        = pages::newPage(this, tr("声音"), tr("系统声音与麦克风可以按时间段分别开关"), m_theme, &column);
    const video::AudioTrackLayout layout = video::audioTrackLayout(m_audioTrackCount, m_input.au);
    if (layout.systemTrack < 0 && layout.micTrack < 0) {
        column->addWidget(makeHintLabel(tr("这段录制里没有声音。录制时在面板里打开「系统声音」或「麦克风」，"
                                           "成片里就会带上对应的音轨。"),
            m_theme, page));
        column->addStretch(1);
        return page;
    }

    const auto laneBlock = [this, page, column](const QString& lane, const QString& label) {
        const bool system = lane == QLatin1String("sys");
        const video::AudioLane& audio = system ? m_effects.sysAudio : m_effects.micAudio;
        column->addWidget(makeSectionLabel(label, m_theme, page));
        auto* card = new GroupCard(m_theme, page);
        card->setObjectName(system ? QStringLiteral("audioSys") : QStringLiteral("audioMic"));
        card->addRow(makeToggleRow(tr("开启"), audio.on, m_theme, card,
                         [this, system](bool on) {
                             setAudioEnabled(
                                 system ? on : m_effects.sysAudio.on, system ? m_effects.micAudio.on : on);
                         }),
            true);
        const int b = editableTrackBlock(lane);
        const int count = int(audio.segments.size());
        if (b >= 0 && b < count) {
            const video::AudioLaneSegment& block = audio.segments.at(b);
            QLabel* header = pages::blockLabel(
                tr("片段 %1 / %2 · %3 – %4"), b, count, block.start, block.end, "hint", card);
            header->setContentsMargins(0, 8, 0, 2);
            card->addRow(header, true);
            card->addRow(makeToggleRow(tr("此片段有声音"), block.on, m_theme, card,
                             [this, system, b](bool on) {
                                 video::AudioLane& lane = system ? m_effects.sysAudio : m_effects.micAudio;
                                 if (b < 0 || b >= lane.segments.size() || lane.segments.at(b).on == on)
                                     return;
                                 pushUndo(QStringLiteral("audio-seg-toggle"));
                                 lane.segments[b].on = on;
                                 effectsChanged(false);
                                 refreshTrackLanes();
                                 updatePlaybackAudio(true);
                                 refreshTransport();
                             }),
                true);
        }
        column->addWidget(card);
        if (count == 0)
            column->addWidget(makeHintLabel(
                tr("在时间轴「%1」轨道上点「分割」，就能把它按时间段分别开关。").arg(label), m_theme, page));
    };
    if (layout.systemTrack >= 0)
        laneBlock(QStringLiteral("sys"), tr("系统声音"));
    if (layout.micTrack >= 0)
        laneBlock(QStringLiteral("mic"), tr("麦克风"));
    column->addStretch(1);
    return page;
}

} // namespace kivrel::ui
