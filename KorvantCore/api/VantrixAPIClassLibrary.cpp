// The class library's context menu: the type tests that decide its entries and the actions its
// commands run on the object of the tree's item.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/OldSyntaxConverter.h"
#include "KorvantCore/methods/ui/IncorrectMethods.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectWatch.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/LibraryInfoEditor.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/PrintingInfoBox.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t nameTakenMessage = 8322;
constexpr std::uint32_t noOriginQuestion = 9662;
constexpr std::uint32_t inheritQuestion = 9663;

// An edit of a class inside a locked folder goes on only when the user unlocks the folder now.
bool passesLockTest(NwObj& object) {
    NwObjFolder* locking = NwObjFolder::lockingFolder(object.location());
    return !locking || locking->askUnlockPassword() == 0;
}

// From the object up while the objects are folders, the first folder with a lock of its own,
// when that lock holds; null when none does.
NwObjFolder* lockingFolderOfChain(NwObj* object) {
    for (NwObj* above = object; above && above->isKindOf(NwObjFolder::Class());
         above = above->location()) {
        auto* folder = static_cast<NwObjFolder*>(above);
        if (folder->lockText())
            return NwObjFolder::lockingFolder(folder) == folder ? folder : nullptr;
    }
    return nullptr;
}

// Something is put into the folder only when its chain of folders is open or unlocked now.
bool passesTargetTest(NwObjFolder& folder) {
    NwObjFolder* locked = lockingFolderOfChain(&folder);
    return !locked || locked->askUnlockPassword() == 0;
}

NwObjFolder* folderOf(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object)
                                                            : nullptr;
}

void showNotSupported() {
    ResMessage::loadUtf8(TolvaneObject::notSupportedMessage).showErrorUtf8();
}

// The object alone selected, in the tree brought up to date; a copy keeps the selection of the
// class it was made from, so the tree is told which item to take.
void selectInTree(NwObj& object) {
    Palete::selectObjectAlone(object);
    Palete::refreshAll();
    if (IFrameWindowViewers* services = IFrameWindowViewers::installed())
        services->SelectTreeItem(&object);
}

// A class made in the tree is shown there selected, in its window, with its label being typed.
void presentNew(NwObj& made) {
    Palete::refreshAll();
    ObjectWindows::open(made);
    selectInTree(made);
    if (IFrameWindowViewers* services = IFrameWindowViewers::installed())
        services->EditSelectedTreeItemLabel();
}

// A new folder, frame or toolbar in the folder.
void createIn(NwObjFolder& folder, int action) {
    if (!passesTargetTest(folder))
        return;
    NwObj* made = nullptr;
    if (action == clNewFolder)
        made = new NwObjFolder(NwObjFolder::defaultName(), false);
    else if (action == clNewFrame)
        made = new Network(nullptr, NwObj::modeNewClass);
    else
        made = new NwToolbar(nullptr, NwObj::modeNewClass);
    if (!folder.adopt(made, true)) {
        made->destroyNow();
        return;
    }
    if (action != clNewFolder)
        made->propagateToDerivatives();
    presentNew(*made);
}

// How a drop goes on after one of the dragged objects: with the next, or not at all, silently
// (a lock the user kept) or after an error message.
enum class DropStep { goOn, end, failed };

// A copy of the class in the mode, placed into the folder and selected there; failed, after a
// message, when the class makes no copy.
DropStep placeCopy(NwObjFolder& folder, NwObj& object, int mode) {
    NwObj* copy = NwObj::cloneAndRepair(&object, mode);
    if (!copy) {
        showNotSupported();
        return DropStep::failed;
    }
    if (!folder.adopt(copy, true)) {
        copy->destroyNow();
        return DropStep::goOn;
    }
    copy->propagateToDerivatives();
    Object3dSync::created(*copy, object, mode);
    selectInTree(*copy);
    return DropStep::goOn;
}

// A copy of the class, or a class derived from it, beside it in its folder; a derived class of
// a locked folder goes into an open folder of it.
void copyClass(NwObj& object, bool derive) {
    NwObjFolder* folder = folderOf(object.location());
    if (!folder)
        return;
    if (derive && folderOf(&object)) {
        showNotSupported();
        return;
    }
    if (derive)
        folder = NwObjFolder::unlockedFolderFor(*folder);
    else if (!passesLockTest(object))
        return;
    placeCopy(*folder, object, derive ? NwObj::modeDeriveClass : NwObj::modeDuplicate);
}

// A class the tree put into another folder tells its MoveToFolder control its old and new path,
// for the paths the class keeps to follow it.
void tellMovedToFolder(NwObj& object, const std::string& oldPath, const std::string& newPath) {
    if (IntActList* controls = object.controls())
        controls->callMoveToFolderControl(&object, &object, oldPath.c_str(), newPath.c_str());
}

// References a class keeps to its own connectors are set anew in its new place.
void adjustOwnReferences(NwObj& object) {
    if (object.isKindOf(NwRoboter::Class()))
        static_cast<NwRoboter&>(object).rebuildTablesFromConnectors();
    else if (object.isKindOf(NwTurnTable::Class()))
        static_cast<NwTurnTable&>(object).trimAngleArrays();
    else if (object.isKindOf(NwConverter::Class()))
        static_cast<NwConverter&>(object).pruneSides();
    else if (object.isKindOf(Interface::Class()))
        static_cast<Interface&>(object).resetToUndecided();
}

// A model's object dropped on a folder: a class made from it goes there, and the object is to
// leave the model at the drop's end unless it is kept (Ctrl) or its frame's structure may not
// change.
void turnIntoClass(NwObj& object, NwObjFolder& folder, bool keep, std::vector<ObjLink*>& leaving) {
    TransientObject result;
    NwObj* made = NwObj::createObjectIn(&object, &folder, object.positionX(), object.positionY(),
                                        result, nullptr);
    if (!made) {
        if (const char* text = result.getErrorText())
            showMessageText(text, 0);
        return;
    }
    const std::string oldPath =
        (object.location() ? object.location()->getPath().value_or("") : std::string()) + "." +
        made->getName();
    const std::string newPath = made->getPath().value_or("");
    made->pathChanged(oldPath, newPath, false, made);
    adjustOwnReferences(*made);
    selectInTree(*made);
    tellMovedToFolder(*made, oldPath, newPath);
    NwObj* location = object.location();
    const bool structureLocked = location && location->isKindOf(Network::Class()) &&
                                 !static_cast<Network*>(location)->modifyFlag();
    if (!keep && !structureLocked)
        leaving.push_back(object.getObjLink());
}

// The class itself leaves its folder for the target folder.
DropStep moveInto(NwObjFolder& folder, NwObj& dragged) {
    if (!passesLockTest(dragged))
        return DropStep::end;
    if (folder.findChild(dragged.getName())) {
        ResMessage::loadUtf8(nameTakenMessage).showErrorUtf8();
        return DropStep::failed;
    }
    NwObj* from = dragged.location();
    // A folder into itself or into one of its folders goes nowhere.
    if (!from || folder.isOrLiesIn(dragged))
        return DropStep::end;
    const std::string oldPath = dragged.getPath().value_or("");
    from->release(&dragged);
    folder.adopt(&dragged, false);
    Object3dSync::moved(dragged);
    const std::string newPath = dragged.getPath().value_or("");
    dragged.pathChanged(oldPath, newPath, false, &dragged);
    selectInTree(dragged);
    tellMovedToFolder(dragged, oldPath, newPath);
    return DropStep::goOn;
}

// A class dropped with Shift or Ctrl: a button on a toolbar; into a folder a copy (Ctrl), a
// class derived from it (Ctrl and Shift) or the class itself (Shift).
DropStep dropWithKeys(NwObj& target, NwObj& dragged, int keys) {
    if (target.getClass() == NwToolbar::Class()) {
        if (static_cast<NwToolbar&>(target).addObject(&dragged, 0))
            Toolbox::refresh();
        else
            UiApplication::beep(UiSound::warning);
        return DropStep::goOn;
    }
    NwObjFolder* folder = folderOf(&target);
    if (!folder || !folder->canAdopt(&dragged))
        return DropStep::goOn;
    if (!passesTargetTest(*folder))
        return DropStep::end;
    const bool ctrl = (keys & VantrixAPI::treeDropCtrl) != 0;
    const bool shift = (keys & VantrixAPI::treeDropShift) != 0;
    if (!ctrl)
        return moveInto(*folder, dragged);
    if (!shift && !passesLockTest(dragged))
        return DropStep::end;
    const bool derive = shift;
    if (derive && folderOf(&dragged)) {
        showNotSupported();
        return DropStep::failed;
    }
    return placeCopy(*folder, dragged, derive ? NwObj::modeDeriveClass : NwObj::modeDuplicate);
}

// One dragged object dropped on the target.
DropStep dropOne(NwObj& target, NwObj& dragged, int keys, std::vector<ObjLink*>& leaving) {
    // Folders belong to the class library however they were made.
    const bool isClass = dragged.isClass() || dragged.isKindOf(NwObjFolder::Class());
    if (!isClass) {
        if (NwObjFolder* folder = folderOf(&target); folder && !dragged.isKindOf(NwArc::Class()))
            turnIntoClass(dragged, *folder, (keys & VantrixAPI::treeDropCtrl) != 0, leaving);
        return DropStep::goOn;
    }
    if (&target == &dragged)
        return DropStep::goOn;
    if ((keys & (VantrixAPI::treeDropShift | VantrixAPI::treeDropCtrl)) != 0)
        return dropWithKeys(target, dragged, keys);
    if (!passesLockTest(dragged))
        return DropStep::end;
    if (keys & VantrixAPI::treeDropAlt) {
        // Two folders joined keep the target; a class replaced leaves the dropped one.
        const bool joined = target.isKindOf(NwObjFolder::Class());
        if (target.replaceByDropped(dragged))
            selectInTree(joined ? target : dragged);
        return DropStep::goOn;
    }
    if (NwObjFolder* folder = folderOf(dragged.location()); folder && target.location() == folder) {
        folder->moveChildBefore(&dragged, &target);
        selectInTree(dragged);
    }
    return DropStep::goOn;
}

// An object file read into the folder, or with none into the class library, and selected;
// `replacing`, its class takes the place of the model's class of the same name.
void loadInto(NwObjFolder* folder, bool replacing = false) {
    ObjectFile::LoadRecord record;
    record.replaceSaved = replacing;
    NwObj* loaded = ObjectFile::loadObjectFile({}, nullptr, folder, false, record, nullptr);
    if (loaded)
        selectInTree(*loaded);
}

// The object runs one of its own commands as the selected object of its frame would.
void runSelected(NwObj& object, std::int32_t kind) {
    object.setFlag(NwObj::flagSelected, true);
    ObjCommand command;
    command.kind = kind;
    object.executeCommand(command);
}

void printDocumentation(NwObj& object) {
    DocumentationPrinter& printer = DocumentationPrinter::processContext();
    if (printer.beginPrintJob() != 1)
        return;
    {
        PrintingInfoBox box;
        object.printDocumentation(printer);
    }
    printer.endPrintJob();
}

// The classes whose statistics "Show MU Statistics" reports: a unit class itself, or the unit
// and worker classes of a folder.
std::vector<NwObj*> unitClassesOf(NwObj& object) {
    if (dynamic_cast<MatToken*>(&object))
        return {&object};
    std::vector<NwObj*> classes;
    if (auto* folder = dynamic_cast<NwObjFolder*>(&object))
        for (std::int32_t i = 0; i < folder->childCount(); ++i)
            if (NwObj* child = folder->childAt(i); dynamic_cast<MatToken*>(child))
                classes.push_back(child);
    return classes;
}

// The class no longer derives from its origin but from the origin's origin, or from nothing,
// once the user agrees; it and its derived objects keep the values the origin gave them.
void cutInheritance(NwObj& object) {
    NwObj* origin = object.origin();
    if (!origin || !passesLockTest(object))
        return;
    NwObj* newOrigin = origin->origin();
    const std::string path = object.getPath().value_or("");
    ResMessage question =
        newOrigin ? ResMessage::loadUtf8With2(
                        inheritQuestion, MsgArg::fromString(path.c_str()),
                        MsgArg::fromString(newOrigin->getPath().value_or("").c_str()))
                  : ResMessage::loadUtf8With1(noOriginQuestion, MsgArg::fromString(path.c_str()));
    // Either may go while the question is open.
    const ObjectWatch watch({&object, newOrigin});
    if (question.showBoxUtf8(buttonsYesNo, iconQuestion) != answerYes || !watch.allThere())
        return;
    object.redefineInheritanceTo(newOrigin);
    object.propagateToDerivatives();
    Object3dSync::rederived(object, newOrigin);
    Palete::refreshAll();
}

// Methods written in the old syntax below the object go over to the default syntax, and every
// own method below it outside locked folders is compiled; when one does not compile, the list
// of incorrect methods shows.
void convertAndCheckMethods(NwObj& object) {
    // The lock of a folder around the object counts as well as one inside it.
    MethodCore::forEachMethodCore(object, [&object](MethodCore& core) {
        if (!NwObjFolder::lockingFolder(&core.owner()))
            convertLibraryToNewSyntax(core, object);
    });
    bool failed = false;
    MethodCore::forEachMethodCore(object, [&failed](MethodCore& core) {
        if (!core.ownsSource() || core.owner().hasFlag(NwObj::flagDeleted) ||
            NwObjFolder::lockingFolder(&core.owner()))
            return;
        core.compileIfUncompiled();
        failed = failed || core.hasSyntaxError();
    });
    if (failed)
        IncorrectMethods::show(false);
}

} // namespace

bool VantrixAPI::IsFolder(NwObj* object) {
    return object && object->getClass() == NwObjFolder::Class();
}

bool VantrixAPI::IsLockedFolder(NwObj* object) {
    return lockingFolderOfChain(object) != nullptr;
}

bool VantrixAPI::IsNwArc(NwObj* object) {
    return object && object->getClass() == NwArc::Class();
}

bool VantrixAPI::IsNwToolbar(NwObj* object) {
    return object && object->getClass() == NwToolbar::Class();
}

bool VantrixAPI::IsToolbarVisible(NwObj* object) {
    return IsNwToolbar(object) && static_cast<const NwToolbar*>(object)->isShown();
}

bool VantrixAPI::IsLibrary(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) &&
           static_cast<const NwObjFolder*>(object)->libraryInfo();
}

bool VantrixAPI::HasStructure(NwObj* object) {
    return object && (object->isKindOf(Network::Class()) || object->isKindOf(NwObjFolder::Class()));
}

bool VantrixAPI::HasDerivates(ObjLink* link) {
    const NwObj* object = GetNwObj(link);
    return object && object->derivativeCount() > 0;
}

NwObj* VantrixAPI::inqParent(NwObj* object) {
    return object ? object->location() : nullptr;
}

bool VantrixAPI::DropOnTreeView(NwObj* target, const std::vector<NwObj*>& dragged, int keys) {
    if (!target)
        return true;
    // Held by links: a step may replace the target (Alt) or delete objects dragged later (in a
    // folder joined to another).
    std::vector<ObjLink*> pending;
    for (auto next = dragged.begin(); next != dragged.end(); ++next)
        // An object dragged twice is dropped once.
        if (*next && std::find(dragged.begin(), next, *next) == next)
            pending.push_back((*next)->getObjLink());
    ObjLink* targetLink = target->getObjLink();
    std::vector<ObjLink*> leaving;
    DropStep step = DropStep::goOn;
    for (ObjLink* link : pending) {
        // A replaced target hands its links to the class that took its place: the drop ends.
        if (GetNwObj(targetLink) != target || step != DropStep::goOn)
            break;
        if (NwObj* object = GetNwObj(link))
            step = dropOne(*target, *object, keys, leaving);
    }
    for (ObjLink* link : leaving)
        if (NwObj* object = GetNwObj(link))
            object->deleteObject();
    for (std::vector<ObjLink*>* links : {&pending, &leaving})
        for (ObjLink* link : *links)
            link->forgetIt();
    targetLink->forgetIt();
    return step != DropStep::failed;
}

void VantrixAPI::ClassLibraryContextMenuAction(ObjLink* link, int action) {
    NwObj* object = GetNwObj(link);
    if (!object)
        return;
    Vantrix3dAPI* engine = GetVantrix3dAPI();
    GraphObject* graph = engine ? inqGraphObject(object) : nullptr;
    NwObjFolder* folder = folderOf(object);
    switch (action) {
    case clOpen:
        ObjectWindows::open(*object);
        return;
    case clOpenIn3D:
        if (graph)
            engine->openObjectInNewWindow(graph);
        return;
    case clPaste:
        if (!folder)
            return;
        if (NwObjFolder* clipboard = Palete::clipboardFolder();
            clipboard && folder->pasteFrom(*clipboard))
            Palete::refreshAll();
        else
            UiApplication::beep(UiSound::warning);
        return;
    case clNewFolder:
    case clNewFrame:
    case clNewToolbar:
        if (folder)
            createIn(*folder, action);
        return;
    case clDuplicate:
    case clDerive:
        if (object != NwObjFolder::rootFolder())
            copyClass(*object, action == clDerive);
        return;
    case clFindObject:
        if (FrameWindows* windows = FrameWindows::installed())
            windows->openObjectSearch(object->location()
                                          ? object->location()->getPath().value_or(".")
                                          : std::string("."));
        return;
    case clLoadObject:
        loadInto(nullptr);
        return;
    case clLoadObjectIntoFolder:
        if (folder && passesTargetTest(*folder))
            loadInto(folder);
        return;
    case clSaveObject:
    case clSaveLibrary:
        ObjectFile::saveObjectAs(*object, action == clSaveLibrary);
        return;
    case clEditLibraryInformation:
    case clMakeLibrary:
        if (folder)
            LibraryInfoEditor::editLibraryInfo(*folder, false);
        return;
    case clDelete:
        if (object != NwObjFolder::rootFolder())
            DeleteConfirmation::deleteWithConfirmation(*object);
        return;
    case clRename:
        if (passesLockTest(*object))
            runSelected(*object, ObjCommand::renameSelected);
        return;
    case clShowOrigin:
        if (NwObj* origin = object->origin())
            if (IFrameWindowViewers* services = IFrameWindowViewers::installed())
                services->SelectTreeItem(origin);
        return;
    case clShowStructure:
    case clShowInheritance:
        HierarchyWindows::openFor(*object, action == clShowStructure
                                               ? HierarchyWindows::structureTree
                                               : HierarchyWindows::derivationTree);
        return;
    case clShow3DStructure:
        if (graph)
            engine->showStructure(graph);
        return;
    case clShowAttributes:
        object->showAttributeDialog();
        return;
    case clEditIcons:
    case clEditDisplayPanel:
        if (passesLockTest(*object))
            runSelected(*object, action == clEditIcons ? ObjCommand::editIcons
                                                       : ObjCommand::editDisplayPanel);
        return;
    case clEdit3DProperties:
        if (graph && passesLockTest(*object))
            engine->edit3DProperties(graph);
        return;
    case clPrint:
        printDocumentation(*object);
        return;
    case clToolbarVisible:
        if (IsNwToolbar(object)) {
            auto* toolbar = static_cast<NwToolbar*>(object);
            toolbar->setShown(!toolbar->isShown());
            Toolbox::refresh();
        }
        return;
    case clShowUnitStatistics:
        if (const std::vector<NwObj*> classes = unitClassesOf(*object); !classes.empty())
            StatisticsReport::showStatisticsReportFor(classes);
        else
            UiApplication::beep(UiSound::warning);
        return;
    case clUpdateClassLibrary:
        loadInto(nullptr, true);
        return;
    case clCutInheritance:
        cutInheritance(*object);
        return;
    case clCheckMethods:
        convertAndCheckMethods(*object);
        return;
    default:
        return;
    }
}
