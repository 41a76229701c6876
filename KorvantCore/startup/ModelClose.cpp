/*
 * Takes the open model down in two stages that share pendingClose: closeModel does the immediate
 * work and sets the flag, and finishCloseModel marks the state empty later. askCloseModel puts
 * confirmClose in front, which leaves the decision to the root's own method if there is one. That
 * method is queued, while those in the folders below run synchronously inside closeModel.
 * shutDownCore takes a shorter path of its own: it marks a loaded model as unloading and drops its
 * global links, but does not clear it.
 */
#include "KorvantCore/startup/ModelClose.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/comm/DdeServer.h"
#include "KorvantCore/comm/HttpCommandServer.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/links/DorhavenModelActions.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/RouteTraceJournal.h"
#include "KorvantCore/script/CInterfaceLibraries.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/KeyWatchdog.h"
#include "KorvantCore/startup/LoopDetector.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelSavingHistory.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool pendingClose = false;

// The list is built on first use, so a handler can be added even while static objects of other
// files are still being initialised.
std::vector<ModelClose::CloseHandler>& closeHandlers() {
    static std::vector<ModelClose::CloseHandler> handlers;
    return handlers;
}

bool isOnCloseMethod(const NwObj& object) {
    return object.isKindOf(Method::Class()) && object.getName() &&
           compareNamesNoCase(object.getName(), ModelClose::onCloseMethodName) == 0;
}

Interpreter::Arguments closeKindArgument(bool programEnds) {
    TransientObject* kind = TransientObject::allocate();
    kind->setBoolean(programEnds);
    return {kind};
}

void callOnCloseMethodsIn(NwObjFolder& folder, bool programEnds) {
    // The count is asked for again on each pass, so the index stays within the folder if a method
    // called here removes children.
    for (std::int32_t i = 0; i < folder.childCount(); ++i) {
        NwObj* child = folder.childAt(i);
        if (isOnCloseMethod(*child)) {
            Method* method = static_cast<Method*>(child);
            // Nobody reads the result of such a method, so it is recycled at once; null means
            // there is nothing to give back.
            if (TransientObject* result = Interpreter::executeSynchronously(
                    method->core(), method, closeKindArgument(programEnds)))
                TransientObject::recycle(result);
        } else if (child->isKindOf(NwObjFolder::Class()))
            callOnCloseMethodsIn(*static_cast<NwObjFolder*>(child), programEnds);
    }
}

// Looks only at the root's direct children and answers the first match, so a second method of that
// name is never chosen.
Method* rootOnCloseMethod() {
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return nullptr;
    for (std::int32_t i = 0; i < root->childCount(); ++i)
        if (NwObj* child = root->childAt(i); isOnCloseMethod(*child))
            return static_cast<Method*>(child);
    return nullptr;
}

// The links the model registered for the whole run, and the passages noted for them.
void releaseGlobalLinks() {
    TraceRouteMethods::clear();
    RouteTraceJournal::clear();
}

// A close asked for from the chain of the root's own "onclosemodel" is the decision the method
// was called for: handing it back would only run the method again.
bool decidedByRootOnCloseMethod() {
    // Compares the method at the start of the current call chain, not the one running now, so the
    // answer is also true when the root's method reaches the close through other methods it calls.
    // With no frame it is false.
    const CallFrame* frame = Interpreter::currentFrame();
    const Method* method = rootOnCloseMethod();
    return frame && method && &frame->chainRoot()->method() == &method->core();
}

// A method that closed its model and runs on without it holds the close no longer.
bool methodExecuting() {
    // A current frame counts only while no detached chain is running; the pump's own answer counts
    // either way.
    return (Interpreter::currentFrame() != nullptr && !Interpreter::isDetachedChainRunning()) ||
           SimulationPump::methodsExecuting();
}

} // namespace

bool ModelClose::askCloseModel() {
    if (!confirmClose())
        return false;
    closeModel();
    return true;
}

bool ModelClose::confirmClose() {
    if (Palete::modelState() == Palete::modelEmpty)
        return true;
    // Example: the user closes, the root's method is queued and the answer is false, so the model
    // stays. When that method asks for the close itself, the first test is true, nothing is queued
    // again and the save question follows.
    if (!decidedByRootOnCloseMethod() && runOnCloseModel(false))
        return false;
    int answer = ResMessage::loadUtf8(saveQuestion).showBoxUtf8(buttonsYesNoCancel, iconQuestion);
    if (answer == answerCancel)
        return false;
    // "No" allows the close without saving; "Yes" allows it only if the save succeeds, so a failed
    // save keeps the model open.
    return answer != answerYes || ModelSave::saveModelAs(ModelSave::Target::plain);
}

void ModelClose::closeModel() {
    if (Palete::modelState() == Palete::modelEmpty)
        return;
    // Runs before anything is torn down, so these methods still find the whole model.
    runOnCloseModelInLibraries(false);
    // The loop walks a copy, because a handler that adds or removes handlers would invalidate
    // iterators into the list itself. One removed during the loop is still called this time.
    for (CloseHandler handler : std::vector<CloseHandler>(closeHandlers()))
        handler();
    Palete::setModelState(Palete::modelUnloading);
    releaseGlobalLinks();
    // The 3D side holds the model's objects: it goes before they do.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed()) {
        engine->close3D();
        View3DBinding::unbind();
    }
    Palete::setAnimationSwitches(false, false);
    Interpreter::terminateModelChains();
    DdeServer::modelClosed();
    ListEditor::closeAll();
    WinState::closeAllObjectWindows();
    Palete::clearModel();
    RouteNetwork::shared().invalidate();
    FootpathSearch::shared().trim();
    // The model's libraries go with it; the next model numbers its own from 2 again.
    CInterfaceLibraries::instance().freeAll();
    ModelState::clearPath();
    DorhavenModelActions::clearDorhavenState();
    ModelSavingHistory::forgetAnswer();
    // The closed model's password moves to lastModelPassword and a default-constructed one takes
    // its place, so the next model does not inherit it.
    ModelState::lastModelPassword() = std::exchange(ModelState::password(), AES_Password());
    ModelState::exceptionsText().clear();
    ObjLink::collectGarbage();
    // Set only after the teardown: until then finishCloseModel returns at once and cannot declare
    // the model empty too early.
    pendingClose = true;
    // Once what the close started has run: a model opened right after it keeps the page away.
    HiddenMessageWindow::post(HiddenMessageWindow::openStartPage);
}

bool ModelClose::runOnCloseModel(bool programEnds) {
    Method* method = rootOnCloseMethod();
    if (!method)
        return false;
    // The method has not run yet when true is answered, so a caller must not go on closing on the
    // strength of it.
    Interpreter::queueCallWithArgs(method->core(), method, nullptr, closeKindArgument(programEnds));
    return true;
}

void ModelClose::runOnCloseModelInLibraries(bool programEnds) {
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return;
    for (std::int32_t i = 0; i < root->childCount(); ++i)
        if (NwObj* child = root->childAt(i); child->isKindOf(NwObjFolder::Class()))
            callOnCloseMethodsIn(*static_cast<NwObjFolder*>(child), programEnds);
}

void ModelClose::finishCloseModel() {
    // While a method executes, the flag stays set and a later call tries again.
    if (!pendingClose || methodExecuting())
        return;
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
    pendingClose = false;
}

bool ModelClose::closePending() {
    return pendingClose;
}

void ModelClose::addCloseHandler(CloseHandler handler) {
    // Duplicates are not filtered: a handler added twice is called twice, and removing it takes
    // out both entries.
    closeHandlers().push_back(handler);
}

void ModelClose::removeCloseHandler(CloseHandler handler) {
    std::erase(closeHandlers(), handler);
}

void ModelClose::shutDownCore() {
    // Held for the rest of the process: no idle work runs after the exit began.
    static std::unique_ptr<ModelState::BusyScope> exiting;
    // A repeated call keeps the first scope instead of making another.
    if (!exiting)
        exiting = std::make_unique<ModelState::BusyScope>();
    // After closeModel the state is no longer loaded, and the links were released there already.
    if (Palete::modelState() == Palete::modelLoaded) {
        Palete::setModelState(Palete::modelUnloading);
        releaseGlobalLinks();
    }
    LoopDetector::stop();
    KeyWatchdog::stop();
    DdeServer::stopDdeServer();
    HttpCommandServer::stop();
    closeConsoleLog();
    // Comes last, because the end of this window also ends the main program's message loop.
    HiddenMessageWindow::destroy();
}
