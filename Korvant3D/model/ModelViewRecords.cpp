/*
 * Records the open model windows in two attributes of the root and opens them again from there.
 * The attributes are parallel lists: entry n of the viewpoints and entry n of the parameter texts
 * describe the same window. Describing, opening and raising windows is left to the caller's
 * functions, while this code handles paths, defaults, stacking and the view options that older
 * models kept in their windows.
 */
#include "Korvant3D/model/ModelViewRecords.h"

#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/TextVersion.h"
#include "Korvant3D/scene/OptViewList.h"

#include <algorithm>
#include <vector>

namespace {

using CommonVersion = TextVersion;

// Frames of models before these versions keep view options in their windows: all of grid,
// shadows and planning view, then only the planning view.
constexpr CommonVersion frameViewOptionsVersion{1, 6, 15, 0};
constexpr CommonVersion framePlanningViewVersion{1, 6, 16, 1};

// The result is dereferenced unchecked, so the root must own this attribute with exactly this
// type; the same holds for viewParams.
AttrCameraDataArray& lastViewpoints(const RootObject& root) {
    return *static_cast<AttrCameraDataArray*>(root.attribute(RootObject::lastViewpointAttribute));
}

AttrStringArray& viewParams(const RootObject& root) {
    return *static_cast<AttrStringArray*>(root.attribute(RootObject::viewParamAttribute));
}

void takeViewOptionsFromWindow(Network3D& frame, const ModelViewRecords::OpenedWindow& window,
                               const CommonVersion& version) {
    if (!olderThan(version, framePlanningViewVersion))
        return;
    // Starting from the frame's present options keeps those that the window does not supply.
    NetworkViewOptions options = frame.viewOptions();
    if (olderThan(version, frameViewOptionsVersion)) {
        options.set(NetworkViewOptions::gridVisible, window.gridShown);
        options.set(NetworkViewOptions::shadowsVisible, window.shadowCaster);
    }
    options.set(NetworkViewOptions::planningView, window.planningMode);
    frame.setViewOptions(options);
}

} // namespace

std::string ModelViewRecords::viewParamText(bool gridShown) {
    std::string text = defaultViewParam;
    if (gridShown)
        text[gridCharacter] = '1';
    return text;
}

std::optional<bool> ModelViewRecords::gridShownIn(const std::string& viewParam) {
    // A text too short to hold the grid's character gives no value, which lets the opener tell
    // "not recorded" from "hidden".
    if (viewParam.size() <= gridCharacter)
        return std::nullopt;
    return viewParam[gridCharacter] == '1';
}

void ModelViewRecords::storeOpenWindows(RootObject& root, const DescribeWindow& describe) {
    const std::vector<OptView*>& views = OptViewList::views();
    std::vector<CameraData> records;
    std::vector<std::string> params;
    records.reserve(views.size());
    params.reserve(views.size());
    for (const OptView* view : views) {
        WindowState state = describe(*view);
        const GraphObject* shown = view->object();
        // An empty path stands for the root itself and also for a view without an object.
        state.viewpoint.scenePath = shown && shown != &root ? shown->getRelativePath(&root) : "";
        records.push_back(std::move(state.viewpoint));
        params.push_back(viewParamText(state.gridShown));
    }
    lastViewpoints(root).setQuietly(records);
    viewParams(root).setQuietly(params);
}

int ModelViewRecords::reopenModelWindows(RootObject& root, const CommonVersion& commonVersion,
                                         int windowsAlreadyOpen, const OpenWindow& open,
                                         const BringToTop& bringToTop) {
    // The records are copied: opening a window may change the root's settings.
    const std::vector<CameraData> records = lastViewpoints(root).value();
    const int count = std::min(static_cast<int>(records.size()), maxReopenedWindows);
    if (count == 0)
        return 0;
    std::vector<std::string> params = viewParams(root).value();
    // Texts that are missing or surplus are evened out, so that the loop can index both lists
    // alike: with three windows and one text, two defaults are added.
    if (static_cast<int>(params.size()) != count) {
        params.resize(static_cast<std::size_t>(count), defaultViewParam);
        viewParams(root).setQuietly(params);
    }
    // Each slot holds the index of the window with that zOrder, or -1 for none. Windows already
    // open add slots, since the recorded orders can lie above the count: three records and one
    // open window give four.
    std::vector<int> stacking(static_cast<std::size_t>(count + std::max(windowsAlreadyOpen, 0)),
                              -1);
    int opened = 0;
    for (; opened < count; ++opened) {
        const CameraData& record = records[static_cast<std::size_t>(opened)];
        GraphObject* shown = root.findByPath(record.scenePath.c_str());
        // An object that is no longer found under its path is replaced by the root, so its window
        // still opens.
        if (!shown)
            shown = &root;
        const OpenedWindow window =
            open(*shown, record, gridShownIn(params[static_cast<std::size_t>(opened)]), opened);
        // The first window that fails ends the reopening, and the result counts just those opened
        // before it.
        if (!window.opened)
            break;
        if (shown->isKindOf(Network3D::myClass))
            takeViewOptionsFromWindow(static_cast<Network3D&>(*shown), window, commonVersion);
        // An order outside the slots is ignored; if two records share one, the later window takes
        // the slot.
        if (record.zOrder >= 0 && record.zOrder < static_cast<int>(stacking.size()))
            stacking[static_cast<std::size_t>(record.zOrder)] = opened;
    }
    // Raising runs from the back to the front, so the window of order 0 comes last and ends on
    // top. With orders 1, 0 and 2 for windows 0, 1 and 2, the calls are 2, 0, 1.
    for (int slot = std::min(opened, static_cast<int>(stacking.size())) - 1; slot >= 0; --slot)
        if (const int index = stacking[static_cast<std::size_t>(slot)]; index >= 0)
            bringToTop(index);
    OptViewList::refreshObjectVisibility(root);
    OptViewList::requestFullRedraw();
    return opened;
}
