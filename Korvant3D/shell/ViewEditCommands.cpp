#include "Korvant3D/shell/ViewEditCommands.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAnimationPath.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/dialogs/ClipboardPaste.h"
#include "Korvant3D/dialogs/DlgMultiPaste.h"
#include "Korvant3D/dialogs/DlgRename.h"
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"
#include "Korvant3D/dialogs/DlgSpecMakeViewerObj.h"
#include "Korvant3D/dialogs/DlgStructure3D.h"
#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"
#include "Korvant3D/dialogs/PickedGraphic.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GenObjLinkList.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicDeletion.h"
#include "Korvant3D/model/GraphicGrouping.h"
#include "Korvant3D/model/GraphicsExchange.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CoreObjectLink.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantBase/Clipboard.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/jt/VisMetaDataNode.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using State = CSrcView::CommandState;

std::vector<KvPath> selectionOf(const OptView& view) {
    std::vector<KvPath> paths;
    view.selectionPaths(paths);
    return paths;
}

State propertiesState(const CSrcView& window, unsigned) {
    return {Edit3DPropertiesCommand::isEnabled(selectionOf(*window.view())), false};
}

void properties(CSrcView& window, unsigned) {
    Edit3DPropertiesCommand::run(window.shownObject(), selectionOf(*window.view()));
}

void coarser(CSrcView& window, unsigned) {
    window.view()->selectCoarser();
}

void finer(CSrcView& window, unsigned) {
    window.view()->selectFiner();
}

// Connectors and interfaces show wherever their frame shows.
bool hideable(const GraphObject* object) {
    return object && object->sceneNode() && !object->isKindOf(Connector3D::myClass) &&
           !object->isKindOf(Interface3D::myClass);
}

bool hiddenIn(const OptView& view, const GraphObject& object) {
    return (object.sceneNode()->travMask() & view.maskBit()) == 0;
}

State hideState(const CSrcView& window, unsigned) {
    const GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    if (!hideable(selected))
        return {};
    return {true, hiddenIn(*window.view(), *selected)};
}

void hide(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    for (int i = view.selection().size() - 1; i >= 0; --i) {
        const GraphObject* object = view.selectedObject(i);
        if (!object || !object->sceneNode())
            continue;
        KvObject& node = *object->sceneNode();
        node.setTravMask(node.travMask() ^ view.maskBit());
    }
    view.clearSelection();
    view.requestRedraw();
}

void unhide(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    const GraphObject* shown = window.shownObject();
    for (GraphObject* child = shown ? shown->firstChild() : nullptr; child;
         child = child->nextSibling())
        if (hideable(child))
            child->sceneNode()->setTravMask(child->sceneNode()->travMask() | view.maskBit());
    view.requestRedraw();
}

// Select All: the objects the view shows and the parts of the shown object's unlocked graphic
// groups; what is selected already stays.
void selectAll(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    JtGroup* root = view.root();
    const GraphObject* shown = window.shownObject();
    if (!root || !shown || !shown->sceneNode())
        return;
    for (int i = 0; i < root->numChildren(); ++i) {
        JtNode* child = root->child(i);
        const auto* group = dynamic_cast<const JtGroup*>(child);
        if (!group)
            continue;
        if (child->isA(KvContent::classType())) {
            for (int j = 0; j < group->numChildren(); ++j) {
                const auto* object = dynamic_cast<const KvGroup*>(group->child(j));
                if (!object || !object->isPickable() || !object->isSelectable())
                    continue;
                KvPath path;
                path.append(JtRef<JtNode>(group->child(j)));
                view.addToSelection(path);
            }
        } else if (child->isA(KvGraphic::classType()) &&
                   !static_cast<const KvGraphic*>(child)->hasGraphicFlag(KvGraphic::locked)) {
            for (int j = 0; j < group->numChildren(); ++j) {
                KvPath path;
                path.append(JtRef<JtNode>(shown->sceneNode()));
                path.append(JtRef<JtNode>(child));
                path.append(JtRef<JtNode>(group->child(j)));
                view.addToSelection(path);
            }
        }
    }
    view.requestRedraw();
}

// A selected path longer than two that ends in no engine node.
bool isGraphicPath(const KvPath& path) {
    return path.length() > 2 && !path.node(path.length() - 1)->isA(KvGroup::classType());
}

bool isUserGraphic(const KvPath& path) {
    return isGraphicPath(path) &&
           PickedGraphic::classifyPickedGraphic(path) == PickedGraphic::userGraphic;
}

KvPath withoutLast(const KvPath& path) {
    KvPath parent = path;
    parent.pop();
    return parent;
}

void showText(std::uint32_t number, int count, int icon) {
    std::u16string text = EngineStrings::text(number);
    if (const auto at = text.find(u'%'); at != std::u16string::npos && count >= 0) {
        const std::string digits = std::to_string(count);
        text.replace(at, 1, std::u16string(digits.begin(), digits.end()));
    }
    showMessage(text.c_str(), buttonsOk, icon);
}

State groupState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (!View3DTerms::modelAndView() || paths.size() < 2)
        return {};
    for (const KvPath& path : paths)
        if (!isUserGraphic(path))
            return {};
    return {true, false};
}

void group(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    const std::vector<KvPath> paths = selectionOf(view);
    if (paths.size() < 2)
        return;
    const KvPath parent = withoutLast(paths.front());
    for (const KvPath& path : paths) {
        if (!withoutLast(path).compare(parent)) {
            showText(ViewEditCommands::differentParentsText, -1, iconError);
            return;
        }
    }
    view.clearSelection();
    const KvPath grouped = GraphicGrouping::groupGraphics(paths, parent, false);
    if (grouped.length() > 0)
        view.addToSelection(grouped);
    OptViewList::requestFullRedraw();
    showText(ViewEditCommands::groupedText, static_cast<int>(paths.size()), iconInformation);
}

// A group at the path's end that may be dissolved: an engine group with children, neither an
// object, a graphic group nor content.
bool dissolvable(const KvPath& path) {
    if (path.length() < 3)
        return false;
    const auto* last = dynamic_cast<const JtGroup*>(path.node(path.length() - 1));
    return last && last->numChildren() > 0 && !last->isA(KvObject::classType()) &&
           !last->isA(KvGraphic::classType()) && !last->isA(KvContent::classType());
}

State ungroupState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (!View3DTerms::modelAndView() || paths.size() != 1)
        return {};
    const KvPath& path = paths.front();
    const bool allowed = !isGraphicPath(path) || isUserGraphic(path);
    return {allowed && dissolvable(path), false};
}

// The one selected path: an object, or a graphic of one.
std::optional<KvPath> singleSelected(const CSrcView& window) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (!View3DTerms::modelAndView() || paths.size() != 1 || !paths.front().graphObject())
        return std::nullopt;
    return paths.front();
}

State structureState(const CSrcView& window, unsigned) {
    return {singleSelected(window).has_value(), false};
}

void structure(CSrcView& window, unsigned) {
    if (const std::optional<KvPath> path = singleSelected(window))
        DlgStructure3D::openStructureDialog(path->graphObject(), *path);
}

State optimizeState(const CSrcView& window, unsigned) {
    const std::optional<KvPath> path = singleSelected(window);
    return {path && !View3DTerms::isWholeObject(*path), false};
}

void optimize(CSrcView& window, unsigned) {
    if (const std::optional<KvPath> path = singleSelected(window);
        path && !View3DTerms::isWholeObject(*path))
        DlgSimplifyGraphic::openSimplifyGraphicDialog(*path);
}

void ungroup(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    const std::vector<KvPath> paths = selectionOf(view);
    if (paths.size() != 1 || !dissolvable(paths.front()))
        return;
    view.clearSelection();
    const int moved = GraphicGrouping::ungroupGraphic(paths.front());
    OptViewList::requestFullRedraw();
    if (moved > 0)
        showText(ViewEditCommands::ungroupedText, moved, iconInformation);
}

// Something to paste that the shown object may take: objects of the core go only into frames
// and folders, and a folder takes nothing else.
State pasteState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    const Clipboard* clipboard = ObjectClipboard::clipboardOf(window.shownObject());
    const GraphObject* first = clipboard ? clipboard->firstChild() : nullptr;
    const bool graphics = !GraphicsClipboard::empty();
    if (!graphics && !first)
        return {};
    if (graphics && !View3DTerms::acceptsNewGraphics(shown))
        return {};
    const bool frame = View3DTerms::isFrame(shown);
    const bool folder = View3DTerms::isFolder(shown);
    for (const GraphObject* entry = first; entry; entry = entry->nextSibling()) {
        if (!frame && !folder && entry->coreObject())
            return {};
        if (folder && !entry->coreObject())
            return {};
    }
    return {true, false};
}

void multiPaste(CSrcView& window, unsigned) {
    DlgMultiPaste::openMultiPasteDialog(window.shownObject());
}

// Rename names the first selected item, or the shown object: one with a core object through
// the core, a 3D-only object or a graphic of the user's in the engine's dialog.
State renameState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (paths.empty())
        return {window.shownObject() != nullptr, false};
    return {paths.size() == 1 &&
                (View3DTerms::isWholeObject(paths.front()) || isUserGraphic(paths.front())),
            false};
}

void rename(CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (!paths.empty() && !View3DTerms::isWholeObject(paths.front())) {
        DlgRename::openRenameDialog(paths.front());
        return;
    }
    GraphObject* object = paths.empty() ? window.shownObject() : paths.front().graphObject();
    if (!object)
        return;
    if (object->coreObject()) {
        const CoreObjectLink link(object);
        if (link.get())
            VantrixAPI::Vantrix()->openRenameDialog(VantrixAPI::Vantrix()->GetNwObj(link.get()));
        return;
    }
    DlgRename::openRenameDialog(object);
}

// Make Animatable Object: one graphic of the user's selected.
State makeObjectState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    return {paths.size() == 1 && isUserGraphic(paths.front()), false};
}

void makeObject(CSrcView& window, unsigned command) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (paths.size() == 1)
        DlgSpecMakeViewerObj::openMakeObjectDialog(
            paths.front(), window.view(), command == DlgSpecMakeViewerObj::simulationCommand);
}

// Use As Animation Object: a 3D-only object animates its nearest owner with a core object.
GraphObject* animatedOwner(const GraphObject* object) {
    GraphObject* parent = object ? object->parent() : nullptr;
    return parent ? parent->nearestBound() : nullptr;
}

State animationObjectState(const CSrcView& window, unsigned) {
    const GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    return {selected && !selected->coreObject(), false};
}

void animationObject(CSrcView& window, unsigned) {
    const GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    GraphObject* owner = animatedOwner(selected);
    if (!owner)
        return;
    ObjectSetting<Attribute_ObjectLink>(owner, GraphObject::animationObjectAttribute)
        .set(selected->getRelativePath(owner));
}

// Delete Moving Units: every unit instance of the plain unit class in the shown object and
// below; a unit of the core goes through the core, which deletes its 3D object with it.
void deleteMovingUnits(CSrcView& window, unsigned) {
    GenObjLinkList units;
    GraphObject::visitChildren(
        window.shownObject(),
        [&units](GraphObject* object) {
            if (object->isMemberOf(MovableObject::myClass) && View3DTerms::isInstance(object))
                units.add(object);
            return true;
        },
        true);
    // Links, so that a unit deleted with an earlier one is passed over.
    for (int i = units.size() - 1; i >= 0; --i) {
        GraphObject* unit = units.object(i);
        if (!unit)
            continue;
        if (NwObj* core = unit->coreObject())
            core->deleteObject();
        else
            unit->deleteObject();
    }
    OptViewList::requestFullRedraw();
}

// Cut and copy. A whole object marked as not copied with its parent stays where it is; a cut
// takes only graphics of the user's and no part deep inside a graphic.

bool isDependentObject(const KvPath& path) {
    const GraphObject* object = View3DTerms::isWholeObject(path) ? path.graphObject() : nullptr;
    return object && object->hasFlag(GraphObject::notCopiedWithParent);
}

State copyState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    return {!paths.empty() && std::none_of(paths.begin(), paths.end(), isDependentObject), false};
}

bool mayBeCut(const KvPath& path) {
    if (isDependentObject(path))
        return false;
    if (path.length() > 3 && !path.node(path.length() - 2)->isA(KvGroup::classType()))
        return false;
    return !isGraphicPath(path) || isUserGraphic(path);
}

State cutState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    return {!paths.empty() && std::all_of(paths.begin(), paths.end(), mayBeCut), false};
}

// The method-language reference of an object: its core object's path and "._3D", or, for a
// 3D-only object, its parent's reference and the call that finds the object by its name.
void appendReferenceText(std::string& text, const GraphObject& object, bool german) {
    if (const NwObj* bound = object.coreObject()) {
        text += bound->getPath().value_or("");
        text += "._3D";
        return;
    }
    // The model's root is where references start.
    const GraphObject* parent = object.parent();
    if (!parent)
        return;
    appendReferenceText(text, *parent, german);
    text += german ? ".holeObjekt(\"" : ".getObject(\"";
    text += object.getName();
    text += "\")";
}

void appendLine(std::string& text, const std::string& line) {
    if (!text.empty())
        text += '\n';
    text += line;
}

// The selected objects go to the clipboards (those of the core through the core, 3D-only
// objects into the engine's), then the selected graphics; a copy also puts the references of
// what it copied on the system's clipboard.
void transfer(CSrcView& window, unsigned command) {
    OptView& view = *window.view();
    const std::vector<KvPath> paths = selectionOf(view);
    if (paths.empty())
        return;
    const bool cut = command == ViewEditCommands::cut;
    const GraphObject* shown = window.shownObject();
    ObjectClipboard::beginClipboardTransfer(cut || !shown ? nullptr : shown->coreObject());
    // Links: a cut object takes its selected children with it.
    GenObjLinkList objects;
    for (const KvPath& path : paths)
        objects.add(View3DTerms::isWholeObject(path) ? path.graphObject() : nullptr);
    const bool german = VantrixAPI::windowsFacade().IsModelLanguageGerman();
    std::string text;
    for (int i = 0; i < objects.size(); ++i) {
        GraphObject* object = objects.object(i);
        if (!object) {
            // An object cut with its parent or its origin before it is gone as well.
            const KvPath& path = paths[static_cast<std::size_t>(i)];
            if (cut && path.length() == 1)
                view.deselect(path, false);
            continue;
        }
        if (NwObj* bound = object->coreObject()) {
            VantrixAPI3D::addToCopylist(bound);
            continue;
        }
        if (!cut) {
            std::string reference;
            appendReferenceText(reference, *object, german);
            appendLine(text, reference);
        }
        // A cut object is gone: nothing may stay selected of it.
        if (cut)
            view.deselect(paths[static_cast<std::size_t>(i)], false);
        ObjectClipboard::copyToClipboard(object, cut);
    }
    if (cut)
        view.cutGraphics();
    else
        view.copyGraphics(&text);
    VantrixAPI3D::copyListToClipboard(cut, cut ? nullptr : &text);
    if (!cut && !text.empty())
        BaseDLL::copyStringToClipboard(text.c_str());
    OptViewList::requestFullRedraw();
}

void paste(CSrcView& window, unsigned) {
    ClipboardPaste::pasteInto(window.shownObject(), window.view(), 1);
}

// Delete.

// An anchor of a path whose points are fixed stands for a point that cannot go alone.
bool isFixedAnchor(const KvPath& path) {
    const auto* anchor = View3DTerms::isWholeObject(path)
                             ? dynamic_cast<const PathTool*>(path.graphObject())
                             : nullptr;
    return anchor && anchor->visualPath() && !anchor->visualPath()->mayDeleteAnchors();
}

State deleteState(const CSrcView& window, unsigned) {
    const std::vector<KvPath> paths = selectionOf(*window.view());
    if (paths.empty())
        return {};
    for (const KvPath& path : paths)
        if (path.length() == 2 || (isGraphicPath(path) && !isUserGraphic(path)) ||
            isFixedAnchor(path))
            return {};
    return {true, false};
}

// The question about one item, its text's "%" filled with the item's name; Shift applies the
// answer to the rest of the selection. The new state, and whether to delete.
std::pair<int, bool> askDeletion(std::uint32_t question, const std::string& name) {
    const std::string text = PlaceholderMessage::fill(
        BaseDLL::toUtf8String(EngineStrings::text(question)), {name.c_str()});
    const int answer = VantrixAPI::windowsFacade().DisplayNwMessage(
        BaseDLL::toUnicodeString(text.c_str()).c_str(), buttonsYesNoCancel, iconQuestion);
    const bool forAll = KeyboardState::shiftHeld();
    switch (answer) {
    case answerYes:
        return {forAll ? DeleteConfirmation::yesToAll : DeleteConfirmation::ask, true};
    case answerNo:
        return {forAll ? DeleteConfirmation::noToAll : DeleteConfirmation::ask, false};
    default:
        return {DeleteConfirmation::noToAll, false};
    }
}

// One selected item, already out of the selection; the state after it. What is kept is
// selected again.
int deleteSelected(OptView& view, const KvPath& path, int state) {
    // What went with an object deleted before (its children, its heirs) is passed over.
    if (!path.graphObject())
        return state;
    bool deleted = false;
    GraphObject* object = View3DTerms::isWholeObject(path) ? path.graphObject() : nullptr;
    const GenObjLink<GraphObject> alive(object);
    if (object && object->coreObject()) {
        // The core asks as its preferences say and deletes the 3D object with its own.
        DeleteConfirmation::setAnswerState(state);
        deleted = DeleteConfirmation::deleteWithConfirmation(*object->coreObject());
        state = DeleteConfirmation::answerState();
    } else if (object && object->isKindOf(Sensor3D::myClass)) {
        // The core removes its sensor, which takes the sensor's picture with it.
        const auto* sensor = static_cast<const Sensor3D*>(object);
        NwObj* line = sensor->line();
        deleted = line && VantrixAPI::removeSensor(line, sensor->number(), state);
    } else if (object) {
        if (state == DeleteConfirmation::ask)
            std::tie(state, deleted) =
                askDeletion(ViewEditCommands::deleteObjectQuestion, object->getName());
        else
            deleted = true;
        // The object may have gone while its question was open.
        if (deleted && alive.object())
            object->deleteObject();
    } else {
        if (state == DeleteConfirmation::ask)
            std::tie(state, deleted) =
                askDeletion(ViewEditCommands::deleteGraphicQuestion, getPathText(path));
        else
            deleted = true;
        if (deleted)
            deleted = GraphicDeletion::deleteGraphicAtPath(path);
    }
    if (!deleted && (!object || alive.object()))
        view.addToSelection(path);
    return state;
}

// From the last selected item to the first; a No or Cancel with Shift, or a Cancel, stops the
// walk and keeps the rest selected.
void deleteSelection(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    const ViewSelection& selection = view.selection();
    if (view.inPathCreation() || selection.empty() ||
        (selection.size() == 1 && isGraphicGroupPath(selection.path(0))))
        return;
    int state = DeleteConfirmation::askForInstances() ? DeleteConfirmation::ask
                                                      : DeleteConfirmation::yesToAll;
    int handled = 0;
    for (int i = selection.size() - 1; i >= 0 && state != DeleteConfirmation::noToAll; --i) {
        // An answer may have changed the selection's size.
        i = std::min(i, selection.size() - 1);
        if (i < 0)
            break;
        const KvPath path = selection.path(i);
        view.deselect(path, false);
        state = deleteSelected(view, path, state);
        ++handled;
    }
    if (state != DeleteConfirmation::noToAll || handled > 1)
        OptViewList::requestFullRedraw();
}

// Create Sensor: the core makes it on the selected line where the cursor meets the grid plane
// and opens its dialog.

NwObj* sensorLine(const CSrcView& window) {
    GraphObject* object = View3DTerms::singleSelectedObject(*window.view());
    NwObj* line =
        object && object->isKindOf(ExtrusionObject::myClass) ? object->coreObject() : nullptr;
    return VantrixAPI::canHaveSensors(line) ? line : nullptr;
}

State createSensorState(const CSrcView& window, unsigned) {
    return {sensorLine(window) != nullptr, false};
}

void createSensor(CSrcView& window, unsigned) {
    NwObj* line = sensorLine(window);
    const OptView& view = *window.view();
    DCoordinate3d point;
    if (line && view.getGridPlanePoint(view.cursorPosition()[0], view.cursorPosition()[1], point))
        VantrixAPI::createSensor(line, point);
}

// Look at Object: the anchor of a camera path picks the object it looks at.

PathTool* viewDirectionAnchor(const CSrcView& window) {
    auto* anchor = dynamic_cast<PathTool*>(View3DTerms::singleSelectedObject(*window.view()));
    return anchor && anchor->visualPath() &&
                   anchor->visualPath()->kind() == VisualAnimationPath::cameraLines
               ? anchor
               : nullptr;
}

State lookAtState(const CSrcView& window, unsigned) {
    return {viewDirectionAnchor(window) != nullptr, false};
}

void lookAt(CSrcView& window, unsigned) {
    PathTool* anchor = viewDirectionAnchor(window);
    if (!anchor)
        return;
    OptView& view = *window.view();
    view.interactions().push(std::make_unique<InteractionViewDirection>(anchor));
    view.setDefaultCursor(OptView::eyeCursor);
}

// Exchange Graphics: of the one selected object, or of the shown object without a selection.
// Generated graphics are made anew from the object's settings, so a store's alone may go.

GraphObject* exchangeTarget(const CSrcView& window) {
    const OptView& view = *window.view();
    return view.selection().empty() ? window.shownObject()
                                    : View3DTerms::singleSelectedObject(view);
}

State exchangeState(const CSrcView& window, unsigned) {
    const GraphObject* target = exchangeTarget(window);
    if (!target || !target->sceneNode() || PickedGraphic::isConnectorInstance(*target))
        return {};
    if (target->isKindOf(Store::myClass))
        return {true, false};
    const KvGraphic* group = getDefaultGraphicGroup(*target->sceneNode());
    return {!group || !group->hasGraphicFlag(KvGraphic::generated), false};
}

std::optional<fs::path>& chosenFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

fs::path applicationFolder() {
    return fs::path(VantrixAPI::windowsFacade().GetApplicationDirectory());
}

void exchangeGraphics(CSrcView& window, unsigned) {
    // The object may go while the user chooses the file.
    const GenObjLink<GraphObject> target(exchangeTarget(window));
    if (!target.object())
        return;
    FileTypeDialog dialog(FileTypeDialog::Mode::open, "3D Files (*.s3d)|*.s3d||", "s3d");
    dialog.setTitle(EngineStrings::text(ViewEditCommands::exchangeGraphicsTitle));
    dialog.setProposal(ViewEditCommands::exchangeFolder() / "");
    const fs::path saved = applicationFolder() / "3D" / "s3d-graphics";
    std::error_code error;
    if (fs::is_directory(saved, error))
        dialog.addPlace(saved);
    dialog.addPlace(applicationFolder() / "BasicObjects");
    if (dialog.doModal() && target.object())
        ViewEditCommands::exchangeGraphicsOf(*target.object(), dialog.path());
}

constexpr View3DCommand editCommands[] = {
    {Edit3DPropertiesCommand::commandId, Edit3DPropertiesCommand::commandId, properties,
     propertiesState},
    {ViewEditCommands::coarserSelection, ViewEditCommands::coarserSelection, coarser,
     alwaysEnabled},
    {ViewEditCommands::finerSelection, ViewEditCommands::finerSelection, finer, alwaysEnabled},
    {ViewEditCommands::hide, ViewEditCommands::hide, hide, hideState},
    {ViewEditCommands::unhideObjects, ViewEditCommands::unhideObjects, unhide, alwaysEnabled},
    {ViewEditCommands::selectAll, ViewEditCommands::selectAll, selectAll, alwaysEnabled},
    {ViewEditCommands::cut, ViewEditCommands::cut, transfer, cutState},
    {ViewEditCommands::copy, ViewEditCommands::copy, transfer, copyState},
    {ViewEditCommands::paste, ViewEditCommands::paste, paste, pasteState},
    {ViewEditCommands::multiplePaste, ViewEditCommands::multiplePaste, multiPaste, pasteState},
    {ViewEditCommands::deleteSelection, ViewEditCommands::deleteSelection, deleteSelection,
     deleteState},
    {ViewEditCommands::rename, ViewEditCommands::rename, rename, renameState},
    {ViewEditCommands::group, ViewEditCommands::group, group, groupState},
    {ViewEditCommands::ungroup, ViewEditCommands::ungroup, ungroup, ungroupState},
    {ViewEditCommands::useAsAnimationObject, ViewEditCommands::useAsAnimationObject,
     animationObject, animationObjectState},
    // Graphic structure, exchanging graphics, making objects, optimising.
    {ViewEditCommands::showStructure, ViewEditCommands::showStructure, structure, structureState},
    {ViewEditCommands::exchangeGraphics, ViewEditCommands::exchangeGraphics, exchangeGraphics,
     exchangeState},
    {DlgSpecMakeViewerObj::command, DlgSpecMakeViewerObj::simulationCommand, makeObject,
     makeObjectState},
    {ViewEditCommands::optimize, ViewEditCommands::optimize, optimize, optimizeState},
    {ViewEditCommands::deleteMovingUnits, ViewEditCommands::deleteMovingUnits, deleteMovingUnits,
     enabledWithModelAndView},
    {ViewEditCommands::lookAtObject, ViewEditCommands::lookAtObject, lookAt, lookAtState},
    {ViewEditCommands::createSensor, ViewEditCommands::createSensor, createSensor,
     createSensorState},
};

} // namespace

std::span<const View3DCommand> ViewEditCommands::table() {
    return editCommands;
}

fs::path ViewEditCommands::exchangeFolder() {
    return chosenFolder().value_or(applicationFolder() / "3D" / "s3d-graphics");
}

bool ViewEditCommands::exchangeGraphicsOf(GraphObject& target, const fs::path& file) {
    chosenFolder() = file.parent_path();
    std::string message;
    if (GraphicsExchange::exchangeGraphicsFromFile(target, file, message))
        return true;
    VantrixAPI::windowsFacade().DisplayNwMessage(BaseDLL::toUnicodeString(message.c_str()).c_str(),
                                                 buttonsOk, iconError);
    return false;
}
