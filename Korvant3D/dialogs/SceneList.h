// The recent scenes of one 3D window, as a browser keeps its pages: "Previous" and "Next" step
// back and forward through the scenes and camera settings the window showed, and their menus
// jump to any of them. A scene whose object is gone is not returned to.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/SceneHistory.h"

class GraphObject;
class OptView;

class KORVANT_3D_API SceneList {
public:
    static constexpr unsigned previousCommand = 35126;
    static constexpr unsigned nextCommand = 35127;

    // The menu of the earlier scenes for "Previous", of the later ones otherwise.
    QMenu* getMenu(unsigned command);
    // The active view's scene as the newest earlier one, unless that is what it shows already;
    // the later scenes go.
    void recordScene(GraphObject* shown);
    // The view's scene becomes the newest earlier one, the later ones go, and the view shows
    // the object whole.
    void switchScene(OptView& view, GraphObject* object);
    // The active view returns to the newest earlier scene, the one it leaves becoming the
    // newest later one; false when there is none or its object is gone.
    bool goBack();
    bool goForward();
    // To the scene at the position of the menu built last, passing the scenes before it over
    // to the other side.
    bool jumpTo(int position);

    SceneHistory& back() { return back_; }
    SceneHistory& forward() { return forward_; }
    const SceneHistory& back() const { return back_; }
    const SceneHistory& forward() const { return forward_; }

private:
    // The active view's camera on the object, named by the object's path made unique.
    SceneEntry entryFor(GraphObject* object) const;
    bool step(SceneHistory& from, SceneHistory& to, int position);
    static bool sceneExists(const SceneEntry& entry);
    static void apply(const CameraData& camera);

    SceneHistory back_;
    SceneHistory forward_;
    bool menuShowsBack_ = true;
};
