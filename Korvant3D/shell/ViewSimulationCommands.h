// The simulation, creation, export, video and presentation-link commands of a 3D view window.
// The simulation commands run the event controller of the shown frame (the first object with a
// core object up from the shown one) with a control code; the video commands start, pause,
// finish and cancel a recording, play the last one and open the video settings; the others
// wait for their dialogs and operations and stay disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

class EventCtl;
class NwObj;

class KORVANT_3D_API ViewSimulationCommands {
public:
    static constexpr unsigned reset = 35158;
    static constexpr unsigned startStop = 35154;
    static constexpr unsigned startWithoutAnimation = 35171;
    static constexpr unsigned singleEvent = 35159;
    static constexpr unsigned singleEventDebugger = 35164;
    static constexpr unsigned realTime = 35162;
    static constexpr unsigned openEventController = 35157;
    static constexpr unsigned playVideo = 35129;
    static constexpr unsigned pauseRecording = 35130;
    static constexpr unsigned startRecording = 35131;
    static constexpr unsigned finishRecording = 35132;
    static constexpr unsigned cancelRecording = 35133;
    static constexpr unsigned videoSettings = 35134;

    // The control codes: 0 reset, 1 start or stop, 2 start or stop without animation, 3 one
    // event, 4 one event into the methods, 6 real time switched. False when the target has no
    // event controller or the code is none of them.
    static bool simControl(NwObj* target, int code);
    // The controller that runs the target: a frame's own, else the one the core finds from the
    // target's place.
    static EventCtl* controllerFor(NwObj* target);
    static std::span<const View3DCommand> table();
};
