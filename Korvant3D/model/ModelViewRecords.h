// The 3D windows a model remembers: before the model is written, each open view leaves its
// viewpoint in the root's "LastViewpoint" and its grid in "ViewParam", in the order of the view
// list; after the model is read, the windows are opened again from those records, stacked as
// they were. The windows themselves do the opening and describe what only they know (camera,
// rectangle, stacking place, mode, grid, light and planning mode).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/CameraData.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class GraphObject;
class OptView;
class RootObject;

class KORVANT_3D_API ModelViewRecords {
public:
    // Windows beyond this many are not opened again.
    static constexpr int maxReopenedWindows = 32;
    // The view parameters of a window whose grid is hidden; the character at gridCharacter is
    // '1' for a shown grid.
    static constexpr const char* defaultViewParam = "0;0;1;00;7;";
    static constexpr std::size_t gridCharacter = 2;

    // What the window of an open view tells of it when the model is saved: the viewpoint
    // without the scene path, which comes from the view's object.
    struct WindowState {
        CameraData viewpoint;
        bool gridShown = false;
    };
    using DescribeWindow = std::function<WindowState(const OptView&)>;

    // What a window opened from a record tells of itself: whether it opened at all, and the
    // state older models' frames take their view options from.
    struct OpenedWindow {
        bool opened = false;
        bool gridShown = false;
        bool shadowCaster = false;
        bool planningMode = false;
    };
    // Opens a window on the object from the record (the index is the record's), with the grid
    // shown or hidden when the view parameters tell.
    using OpenWindow = std::function<OpenedWindow(GraphObject& object, const CameraData& record,
                                                  std::optional<bool> gridShown, int index)>;
    // Brings the window opened for the record of that index to the top.
    using BringToTop = std::function<void(int index)>;

    static std::string viewParamText(bool gridShown);
    // None for a text too short to tell.
    static std::optional<bool> gridShownIn(const std::string& viewParam);

    // One record and one view-parameter text per open view, in the order of the view list,
    // written into the root's values without announcement.
    static void storeOpenWindows(RootObject& root, const DescribeWindow& describe);
    // Opens a window for each record (at most 32) on the object its scene path leads to (the
    // root when it leads nowhere), up to the first that does not open; frames of models older
    // than 1.6.16.1 take view options from their windows. The windows then come to the top by
    // their stacking places, topmost last, and every object shows itself in the views again.
    // `windowsAlreadyOpen` widens the table of stacking places. Answers the windows opened.
    static int reopenModelWindows(RootObject& root, const std::array<int, 4>& commonVersion,
                                  int windowsAlreadyOpen, const OpenWindow& open,
                                  const BringToTop& bringToTop);
};
