/*
 * Moves scenes between two histories, the earlier and the later ones, and sets the active view to
 * the scene taken out. Every move first stores the scene being left as an entry with its camera,
 * path and display name. Going to a new scene empties the later history, while stepping shifts
 * entries from one side to the other. The menu built last decides which side a jump by position
 * refers to.
 */
#include "Korvant3D/dialogs/SceneList.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"

QMenu* SceneList::getMenu(unsigned command) {
    // Remembered for jumpTo, which gets only a position and must know whose menu it came from.
    menuShowsBack_ = command == previousCommand;
    return (menuShowsBack_ ? back_ : forward_).buildMenu();
}

SceneEntry SceneList::entryFor(GraphObject* object) const {
    SceneEntry entry;
    if (OptView* view = OptViewList::currentView())
        view->makeCameraData(entry.camera);
    const std::string path = object ? object->getPath() : "";
    if (object) {
        GraphObject* top = object->root();
        // The path is relative to the root, and the root itself is stored as an empty path.
        entry.camera.scenePath = object != top ? object->getRelativePath(top) : "";
    }
    entry.name = uniqueEntryName(back_.entries(), path);
    if (entry.name == path)
        entry.name = uniqueEntryName(forward_.entries(), path);
    return entry;
}

void SceneList::recordScene(GraphObject* shown) {
    SceneEntry entry = entryFor(shown);
    // The cameras are compared and not the names, because entryFor adds a suffix to a path already
    // in the list.
    if (!back_.empty() && back_.newest().camera == entry.camera)
        return;
    back_.push(std::move(entry));
    forward_.clear();
}

void SceneList::switchScene(OptView& view, GraphObject* object) {
    // The entry is made before showObject, while the view still holds the object being left.
    back_.push(entryFor(view.object()));
    forward_.clear();
    if (object && object != view.object())
        view.showObject(object);
    view.fitBox(view.getSceneBox());
    view.requestRedraw();
}

bool SceneList::sceneExists(const SceneEntry& entry) {
    return currentRoot && currentRoot->findByPath(entry.camera.scenePath.c_str());
}

void SceneList::apply(const CameraData& camera) {
    OptView* view = OptViewList::currentView();
    if (!view)
        return;
    GraphObject* scene = currentRoot ? currentRoot->findByPath(camera.scenePath.c_str()) : nullptr;
    // The object is switched first, so that the camera is applied to the scene it was stored with.
    if (scene && scene != view->object())
        view->showObject(scene);
    view->applyCameraData(camera);
    view->requestRedraw();
}

// Both histories stay untouched when the position is out of range or the scene is gone. Otherwise,
// with X shown and from holding A, B, C, D, position 2 pushes X, A and B to the other side and
// shows C; D stays, and one step the other way leads to B.
bool SceneList::step(SceneHistory& from, SceneHistory& to, int position) {
    if (position < 0 || position >= from.count() ||
        !sceneExists(from.entries()[static_cast<std::size_t>(position)]))
        return false;
    OptView* view = OptViewList::currentView();
    to.push(entryFor(view ? view->object() : nullptr));
    for (int passed = 0; passed < position; ++passed)
        to.push(from.pop());
    apply(from.pop().camera);
    return true;
}

bool SceneList::goBack() {
    return step(back_, forward_, 0);
}

bool SceneList::goForward() {
    return step(forward_, back_, 0);
}

bool SceneList::jumpTo(int position) {
    return menuShowsBack_ ? step(back_, forward_, position) : step(forward_, back_, position);
}
