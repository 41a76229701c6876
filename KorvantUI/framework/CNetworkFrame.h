// The child window of a frame (ribbon window kind 1): it registers with the ribbon so that the
// frame's context tabs show while it is active, and tells the core when it is left.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CViewChildFrame.h"

class CNetworkView;

class KORVANT_UI_API CNetworkFrame : public CViewChildFrame {
public:
    static constexpr int s_nRibbonContextID = 1;
    static constexpr QSize defaultSize{550, 400};
    static constexpr QSize minimumTrackSize{280, 190};
    // The ribbon's "Vector Graphics" category, and the events the frame sends the core when
    // a category is chosen: that one, or any other and the window's deactivation.
    static constexpr int vectorGraphicsCategory = 33380;
    static constexpr int vectorGraphicsEvent = 34125;
    static constexpr int leaveGraphicsEvent = 34147;

    explicit CNetworkFrame(ObjLink* link);
    ~CNetworkFrame() override;

    // The frame's own commands first, then the child window's way.
    bool onCommand(unsigned command, bool fromAccelerator) override;
    // Enabled and checked as the frame and its flags say (the zoom steps, the view options, the
    // vector-graphics tools, the inherited settings, the commands of an existing object), else
    // as any child window's.
    CommandState commandState(unsigned command) const override;

    CNetworkView* view() const;

protected:
    // The child window's client, then the registration with the ribbon as window kind 1 and its
    // callback; false when the ribbon refuses. Without a ribbon nothing is registered.
    bool createClient() override;

private:
    void activationChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
};
