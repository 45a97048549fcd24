// ReplayWatch: the player's side of watching a run again. The end dialogs' "watch replay" button asks for the
// run just ended; while it plays, the watching bar picks the speed (x1, x2, x4), switches the camera view and
// stops. The game only asks: whoever runs the frames (the app) plays the replay and reads these requests.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine::ui {
class Text;
}

class ReplayWatch : public engine::Component {
    BUSLINE_COMPONENT(ReplayWatch)
public:
    engine::ObjectRef bar;                       ///< the watching bar, shown only while a replay plays
    engine::Handle<engine::ui::Text> speedText;  ///< shows the chosen speed

    /// The run just ended is to be watched (asked by the end dialogs' button).
    static bool watchRequested;
    /// Recorded frames a real frame's worth of time plays: 1, 2 or 4.
    static int speed;
    /// The watching is to stop (the rest of the run plays unseen to its end).
    static bool stopRequested;

    void WatchReplay();
    /// 1, 2 or 4; other speeds are refused with a warning.
    void SetSpeed(int times);
    void StopWatching();
    /// Shows or hides the bar (the app, as a replay begins and ends); showing starts at x1.
    void showBar(bool shown);

private:
    void showSpeed();
};
