// The toolbox's tabs: one for every shown toolbar of the model, in the order in which the class
// library holds them, so that a toolbar shown again takes its tab at its place. The pane that
// shows them is the windows' share; the kernel asks it to show the tabs again and the choice.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/ImageFile.h"

#include <vector>

class NwObj;
class NwToolbar;

class KORVANT_CORE_API Toolbox {
public:
    // The windows of the toolbox, installed by its windows' share.
    class Pane {
    public:
        virtual ~Pane() = default;
        // The tabs again; with a toolbar given its tab is selected.
        virtual void refresh(NwToolbar* select) = 0;
        // The button of the command id (ToolboxChoice::arrow for none) is the one checked.
        virtual void showChoice(int command) = 0;
        // The toolbar goes: its tab without asking the class library, which may be going too.
        virtual void forget(const NwToolbar& toolbar) = 0;
    };

    static std::vector<NwToolbar*> tabs();
    // Null takes the pane away.
    static void install(Pane* pane);
    static void refresh(NwToolbar* select = nullptr);
    static void showChoice(int command);
    static void forget(const NwToolbar& toolbar);
    // A class button's picture: an icon class's icon "ToolboxIcon", else its first icon; empty
    // for other classes.
    static ImageFile::Picture buttonPicture(const NwObj& buttonClass);
};
