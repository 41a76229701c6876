// The user's access to network objects: locked libraries, encrypted open controls, and opening
// in the 3D view when no 2D windows show.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <cstring>

namespace {

// "You are not allowed to edit the object because it has an encrypted open control."
constexpr std::uint32_t lockedOpenControlMessage = 8688;
// "The model does not have any 3D data. Do you want to create a 3D model with default graphics?"
constexpr std::uint32_t create3DQuestion = 8692;
// "Do you want to start the 3D Viewer and load the 3D part of the current model?"
constexpr std::uint32_t load3DQuestion = 8693;

// False when the nearest protected folder above the object stays locked: with `ask` the user
// may unlock it with its password.
bool folderAllows(NwObj& object, bool ask) {
    NwObjFolder* locking = NwObjFolder::lockingFolder(object.location());
    return !locking || (ask && locking->askUnlockPassword() == 0);
}

bool sameKey(const MethodCore& first, const MethodCore& second) {
    return std::strcmp(first.wrappedKey(), second.wrappedKey()) == 0;
}

} // namespace

bool NwObj::checkAccess(bool ask) {
    return folderAllows(*this, ask) && hasLockedOpenCtrl() == 0;
}

int NwObj::hasLockedOpenCtrl() {
    const PathVar* entry = controls_ ? controls_->entry(IntActList::openControl) : nullptr;
    if (!entry || entry->isVoid())
        return 0;
    // Looked up quietly: a control that names no method locks nothing.
    const MethodCore* control = entry->resolveMethod(getFrameOrFolder(), this);
    if (!control || !control->isEncrypted())
        return 0;
    const CallFrame* running = Interpreter::currentFrame();
    if (running && running->method().isEncrypted() && sameKey(running->method(), *control))
        return Interpreter::dispatching() ? 0 : 1;
    return 1;
}

bool NwObj::mayEdit() {
    if (hasOpenDialog())
        return true;
    if (!folderAllows(*this, true))
        return false;
    const int locked = hasLockedOpenCtrl();
    if (locked == 1)
        showMessageId(lockedOpenControlMessage, buttonsOk, iconError);
    return locked == 0;
}

bool NwObj::editControls() {
    if (!mayEdit())
        return false;
    ensureControls().openDialog();
    return true;
}

bool NwObj::openWithout2D() {
    if (!folderAllows(*this, true) || hasLockedOpenCtrl() != 0)
        return false;
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        if (GraphObject* counterpart = GraphObjectRecord::find(this))
            engine->openObjectInNewWindow(counterpart);
    return true;
}

bool NwObj::views3DRedrawnAtOnce() {
    return !EventCtl::active() || Interpreter::halt() != Interpreter::Halt::none;
}

void NwObj::rebuild3DGraphic(bool entire) const {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    GraphObject* counterpart = engine ? GraphObjectRecord::find(this) : nullptr;
    if (!counterpart)
        return;
    if (entire)
        engine->invalidateEntireAutoGraphic(counterpart, views3DRedrawnAtOnce());
    else
        engine->invalidateBasicAutoGraphic(counterpart, views3DRedrawnAtOnce());
}

bool NwObj::ensure3DViewer() {
    if (View3DBinding::bound())
        return true;
    const bool stored = ModelState::hasPath() && ModelOpen::has3DStorage(ModelState::path());
    if (showMessageId(stored ? load3DQuestion : create3DQuestion, buttonsYesNo, iconQuestion) !=
        answerYes)
        return false;
    return View3DStarter::start(nullptr, false, false, false);
}
