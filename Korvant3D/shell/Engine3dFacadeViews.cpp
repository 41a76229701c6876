// The open 3D views as the core drives them: marked for redraw, captioned and drawn after an
// animation pass, renewed when the model's settings change.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"

void Engine3dFacade::updateViews() {
    OptViewList::requestRedraw();
}

void Engine3dFacade::refreshViews() {
    for (OptView* view : OptViewList::views()) {
        view->updateFrameCaption();
        view->renderIfNeeded();
    }
}

void Engine3dFacade::notifyModelSettingsChanged() {
    for (OptView* view : OptViewList::views())
        view->applyScreenCoverageThreshold();
    // The state colours are made anew by the next update, as the settings now say; a path
    // tool keeps the colour that marks it.
    if (currentRoot)
        GraphObject::visitChildren(
            currentRoot,
            [](GraphObject* object) {
                if (!object->isMemberOf(PathTool::myClass) && object->sceneNode())
                    removeStateMaterial(*object->sceneNode());
                return true;
            },
            true);
    OptViewList::requestFullRedraw();
}
