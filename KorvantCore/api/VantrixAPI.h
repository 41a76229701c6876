// The core's one door for the main program and the other libraries: one instance, reached
// through Vantrix(), started once through Start, with statics for the main program and
// virtual operations for the user-interface library.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class EventCtl;
class IFrameWindowViewers;
class NwObj;

class KORVANT_CORE_API VantrixAPI {
public:
    VantrixAPI(const VantrixAPI&) = default;
    VantrixAPI& operator=(const VantrixAPI&) = default;

    // The one instance, from load time on.
    static VantrixAPI* Vantrix();
    // Keeps the main window, installs its shell services and, the first time only, makes the
    // core's mailbox and runs the core start-up with the process's arguments.
    static void Start(IFrameWindowViewers* frame, int argc, const char* const* argv);
    IFrameWindowViewers* mainFrame() const { return frame_; }

    // The simulation and its animations.
    static bool IsEventCtlRunning(const EventCtl* controller);
    // A controller was made active and still exists.
    static bool IsSimulationStarted();
    static EventCtl* getActiveEventCtl();
    // Opens the controller of the object's frame, or with no object the one last made active.
    static void OpenEventCtl(NwObj* object);
    static bool IsMUAnimation();
    static bool IsIconAnimation();
    static bool IsAnyAnimation();
    static void ToggleMUAnimation();
    static void ToggleIconAnimation();

    // Model and program.
    virtual bool IsEventControllerRunning();
    virtual bool IsMUAnimationOn();
    virtual bool IsStartStopChecked();
    virtual bool IsFastForwardChecked();
    virtual bool InExecution();
    virtual bool IsProtectedExecution();

    // The debugger's stop switches.
    static void ToggleStopOnBreakpnt();
    static void ToggleStopOnError();
    static void ToggleStopOnFormulaError();
    static void ToggleStopOnControl();
    static void ToggleStopOnFormula();
    static void ToggleStopOnErrorHandler();
    static void ToggleStopOnWakeup();
    static bool IsStopOnBreakpnt();
    static bool IsStopOnError();
    static bool IsStopOnFormulaError();
    static bool IsStopOnControl();
    static bool IsStopOnFormula();
    static bool IsStopOnErrorHandler();
    static bool IsStopOnWakeup();
    static bool HasSuspended();
    // Asks, then removes the breakpoints of every method of the model.
    virtual void RemoveAllBreakpoints(bool unused);

    // The profiler.
    static void activateProfiler(bool on);
    static bool isProfilerActive();
    static void resetProfile();
    // Languages and folders.
    virtual int GetUILanguageV();
    virtual std::u16string GetTemplateDirectory();
    virtual const char16_t* GetLanguageString(int index);
    // Console.
    virtual std::uint32_t GetConsoleFilter();
    virtual void SetConsoleFilter(std::uint32_t categories);

private:
    VantrixAPI() = default;

    IFrameWindowViewers* frame_ = nullptr;
};
