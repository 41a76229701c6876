// The class library's context menu: the type tests that decide its entries and the actions its
// commands run on the object of the tree's item.
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "platform/ui/PrintingInfoBox.h"

namespace {

// An edit of a class inside a locked folder goes on only when the user unlocks the folder now.
bool passesLockTest(NwObj& object) {
    NwObjFolder* locking = NwObjFolder::lockingFolder(object.location());
    return !locking || locking->askUnlockPassword() == 0;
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

} // namespace

bool VantrixAPI::IsFolder(NwObj* object) {
    return object && object->getClass() == NwObjFolder::Class();
}

bool VantrixAPI::IsLockedFolder(NwObj* object) {
    for (NwObj* above = object; above && above->isKindOf(NwObjFolder::Class());
         above = above->location()) {
        const auto* folder = static_cast<const NwObjFolder*>(above);
        if (folder->lockText())
            return NwObjFolder::lockingFolder(above) == folder;
    }
    return false;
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

void VantrixAPI::ClassLibraryContextMenuAction(ObjLink* link, int action) {
    NwObj* object = GetNwObj(link);
    if (!object)
        return;
    Vantrix3dAPI* engine = GetVantrix3dAPI();
    GraphObject* graph = engine ? inqGraphObject(object) : nullptr;
    switch (action) {
    case clOpen:
        ObjectWindows::open(*object);
        return;
    case clOpenIn3D:
        if (graph)
            engine->openObjectInNewWindow(graph);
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
    default:
        return;
    }
}
