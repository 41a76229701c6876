// An XY plotter's side of its dialog: its settings written into the settings page with their
// own states (-3) and read back (-2), inherited ones taken from the origin; the channel page's
// list and buttons (insert 1, delete 2, rescale 3, erase 4, edit 5: a new or the selected
// channel's dialog opens) and the show/hide button (8).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class CVantrixDialog;
class NwObj;
class NwXYPlotter;

class KORVANT_CORE_API NwXYPlotterDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    // List lines are cut to this many characters.
    static constexpr std::size_t lineLength = 255;

    // An action of the plotter's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);
    // One line per channel: its formula, or ">" without one.
    static std::vector<std::string> channelLines(const NwXYPlotter& plotter);
    // "Hide Display" while the window is open, else "Show Display".
    static const char* showButtonText(const NwXYPlotter& plotter);

    // The plotters' dialogs from now on.
    static void install();
};
