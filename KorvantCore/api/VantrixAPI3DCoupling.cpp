// The facade's share of the 3D coupling: starting and closing the model's 3D side and what the
// main program and the user-interface library ask about it.
#include "KorvantCore/api/Engine3dLibrary.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DCloser.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/Console.h"

bool VantrixAPI::Start3d(const char16_t* path, bool checkConsistency, bool quiet, bool openWindow) {
    if (!View3DBinding::bound() && View3DStarter::checkLibrariesBeforeStart3D())
        return false;
    return View3DStarter::start(path, checkConsistency, quiet, openWindow);
}

bool VantrixAPI::Close3d(bool ask) {
    return View3DCloser::close(ask);
}

bool VantrixAPI::canToggle3D() {
    return Palete::modelState() == Palete::modelLoaded && !Vantrix()->is3DOnlyModel();
}

Vantrix3dAPI* VantrixAPI::GetVantrix3dAPI() {
    return View3DBinding::bound();
}

void VantrixAPI::update3DViews() {
    if (Vantrix3dAPI* engine = View3DBinding::bound())
        engine->updateViews();
}

bool VantrixAPI::canOpenNew3DWindow() const {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    return !engine || engine->canOpenNewWindow();
}

void VantrixAPI::editDefault3DGridSettings(GridConfigurationData& grid) {
    if (Vantrix3dAPI* engine = Engine3dLibrary::installedOrLoaded())
        engine->editDefaultGridSettings(grid);
    else
        consoleWriteLine(Engine3dLibrary::notStartedText, consoleDebug);
}

void VantrixAPI::openRenameDialog(NwObj* object) {
    if (!object)
        return;
    if (!object->isKindOf(NwObjFolder::Class())) {
        object->rename();
        return;
    }
    if (IFrameWindowViewers* frame = mainFrame(); frame && frame->IsModelTreeVisible()) {
        frame->SelectTreeItem(object);
        frame->EditSelectedTreeItemLabel();
    }
}

bool VantrixAPI::isExplicit3DViewsUpdateNeeded() const {
    return NwObj::views3DRedrawnAtOnce();
}
