/*
 * Replaces an object's graphics by those of a second, temporary object, usually read from a file.
 * After the one question that can still cancel, the order is fixed: dialogs close, free children
 * go, the loaded object's children move in, common and then class-specific settings are taken, and
 * the loaded object is deleted. Only then is the automatic graphics setting applied and the group
 * settings announced. A message string collects what went wrong on the way; unless the exchange is
 * quiet, it is shown at the end, followed by the offer to resize a carrier.
 */
#include "Korvant3D/model/GraphicsExchange.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/MUPlaceGrid.h"
#include "Korvant3D/model/MUSizeOffer.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectFile3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"

#include <QPointer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Unlike isKindOf, this fails for derived classes, so the branches that use it leave those out.
bool isExactly(const GraphObject& object, const XQHRuntimeClass& kind) {
    return object.getMetaClass() == &kind;
}

// The loaded object's value of the setting becomes the object's own, announced.
void takeSetting(GraphObject& object, const GraphObject& loaded, int index) {
    // Does nothing where either object lacks the attribute or the two attributes differ in kind,
    // so callers need not check for that.
    Attribute* own = object.attribute(index);
    const Attribute* theirs = loaded.attribute(index);
    if (own && theirs && own->isSameKind(*theirs))
        own->assignFrom(*theirs);
}

void announce(GraphObject& object, int index) {
    if (Attribute* setting = object.attribute(index))
        setting->notifyAfterChange(nullptr);
}

// Dialogs showing the object would show graphics and settings it no longer has.
void closeObjectDialogs(GraphObject& object) {
    // Closing a dialog may change the list of open dialogs or destroy others. The matches are
    // therefore collected first, and a QPointer turns null if its dialog is destroyed in the
    // meantime.
    std::vector<QPointer<DlgBase>> showing;
    for (DlgBase* dialog : DlgBase::openDialogs())
        if (dialog->GetGraphObject() == &object || dialog->GetLinkedObject() == &object)
            showing.emplace_back(dialog);
    for (const QPointer<DlgBase>& dialog : showing)
        if (dialog)
            dialog->OnObjectDeleted();
}

// The object's own 3D parts (children the core knows nothing of) belong to its old graphics;
// path anchors and what the object made itself stay.
void deleteFreeChildren(GraphObject& object) {
    for (GraphObject* child = object.lastChild(); child;) {
        // Read before the child may be deleted, as its links cannot be followed afterwards.
        GraphObject* previous = child->prevSibling();
        if (!child->coreObject() && !child->isKindOf(PathTool::myClass) &&
            !child->hasFlag(GraphObject::notCopiedWithParent))
            child->deleteObject();
        child = previous;
    }
}

// The loaded object's children move in: units as they are, sensors only onto an extrusion,
// connectors and interfaces not at all, the rest by insertion.
void takeOverChildren(GraphObject& object, GraphObject& loaded) {
    const bool takesSensors = object.isKindOf(ExtrusionObject::myClass);
    for (GraphObject* child = loaded.firstChild(); child;) {
        // Read before the child moves, since afterwards its siblings are those below the new
        // parent. Children that are not taken stay under the loaded object.
        GraphObject* next = child->nextSibling();
        if (child->isKindOf(MovableObject::myClass))
            child->setParent(&object);
        else if (child->isKindOf(Sensor3D::myClass)) {
            if (takesSensors)
                GraphObject::insertObject(&object, child, nullptr, true);
        } else if (!child->isKindOf(Connector3D::myClass) && !child->isKindOf(Interface3D::myClass))
            GraphObject::insertObject(&object, child, nullptr, true);
        child = next;
    }
}

// A state display chosen by the loaded object is only taken where the core object has states
// to show.
bool takesStateSettings(const GraphObject& object, const GraphObject& loaded) {
    return settingValue<Attr<StateSettings>>(loaded, GraphObject::stateSettingsAttribute).type ==
               noStateDisplay ||
           VantrixAPI::getAvailableStates(object.coreObject()) != 0;
}

// A state display the loaded object owns is rebuilt from the loaded object's node. For an
// inherited one the states come from the receiving object's own origin, or from that object itself
// when it has no real origin. Nothing is rebuilt where the source has no state group.
void copyStates(GraphObject& object, const GraphObject& loaded) {
    const ObjectSetting<Attr<StateSettings>> states(&loaded, GraphObject::stateSettingsAttribute);
    if (!states || states.value().type == noStateDisplay || !object.sceneNode())
        return;
    if (states.isOwned()) {
        if (loaded.sceneNode() && getStateGroup(*loaded.sceneNode()))
            rebuildStateDisplay(*object.sceneNode(), loaded.sceneNode(), false);
        return;
    }
    const GraphObject* origin = object.hasRealOrigin() ? object.originLink() : &object;
    if (origin->sceneNode() && getStateGroup(*origin->sceneNode()))
        rebuildStateDisplay(*object.sceneNode(), origin->sceneNode(), true);
}

// The group lists are taken before the graphics are copied, so that applyGraphicGroupSettings
// finds both the new settings and the new groups. The states follow, and the two announcements
// wait until the scene is complete.
void takeCommonSettings(GraphObject& object, GraphObject& loaded) {
    for (const int index :
         {GraphObject::animationObjectAttribute, GraphObject::internalGraphicsAttribute,
          GraphObject::lockedGraphicsAttribute, GraphObject::muAniPathsAttribute,
          GraphObject::muSideToAttachAttribute, GraphObject::showContentAttribute,
          GraphObject::visibleGraphicsAttribute, GraphObject::scaleAttribute})
        takeSetting(object, loaded, index);
    if (takesStateSettings(object, loaded))
        takeSetting(object, loaded, GraphObject::stateSettingsAttribute);
    // The animation area is taken only where the nearest core object offers an array carrier;
    // without a core object it is skipped.
    if (NwObj* core = object.nearestCoreObject();
        core && VantrixAPI::windowsFacade().OffersArrayCarrier(core))
        takeSetting(object, loaded, GraphObject::muAniAreaAttribute);
    // Graphics shared with the class would change the class and every instance with them.
    if (!object.hasOwnGraphics())
        object.takeOwnGraphics();
    object.copyGraphicsFrom(loaded, false);
    object.applyGraphicGroupSettings();
    copyStates(object, loaded);
    announce(object, GraphObject::graphicSettingsAttribute);
    announce(object, GraphObject::stateSettingsAttribute);
}

void setBool(GraphObject& object, int index, bool value) {
    ObjectSetting<Attribute_Bool>(&object, index).set(value);
}

// A unit made to scale itself to its unit's size gives that unit the graphic's size first.
void scaleAutomatically(GraphObject& unit, std::string& message) {
    // A refusal only replaces the message; automatic scaling is switched on all the same.
    if (const std::optional<std::string> refused = MUSizeOffer::adoptGraphicSizeAsMUSize(unit))
        message = *refused;
    setBool(unit, MovableObject::scaleAutomaticallyAttribute, true);
}

// An index belongs to the class that defines it, so both objects are tested for that class before
// one of its settings is copied.
void takeClassSettings(GraphObject& object, const GraphObject& loaded,
                       GraphicsExchange::Options options, std::string& message) {
    if (object.isKindOf(StationaryObject::myClass) && loaded.isKindOf(StationaryObject::myClass)) {
        takeSetting(object, loaded, StationaryObject::selfAniPathsAttribute);
        takeSetting(object, loaded, StationaryObject::captionSettingsAttribute);
        if (isExactly(object, Network3D::myClass) && isExactly(loaded, Network3D::myClass))
            takeSetting(object, loaded, Network3D::cameraAniPathsAttribute);
        if (isExactly(object, Store::myClass)) {
            if (loaded.isKindOf(Store::myClass)) {
                takeSetting(object, loaded, GraphObject::autoGraphicsActiveAttribute);
                takeSetting(object, loaded, Store::autoStoreConfigAttribute);
            } else {
                // A stationary source that is no store has no store configuration to give, so
                // automatic graphics are switched off before applyAutoGraphicsSetting runs in
                // exchangeGraphicsWith.
                setBool(object, GraphObject::autoGraphicsActiveAttribute, false);
            }
        }
    }
    if (object.isKindOf(MovableObject::myClass) && loaded.isKindOf(MovableObject::myClass)) {
        takeSetting(object, loaded, MovableObject::autographicMaterialAttribute);
        // A worker is not made to scale itself here, whatever newMeasurements says.
        if (!object.isKindOf(Worker::myClass)) {
            if (options.newMeasurements)
                scaleAutomatically(object, message);
            else
                takeSetting(object, loaded, MovableObject::scaleAutomaticallyAttribute);
        } else if (loaded.isKindOf(Worker::myClass)) {
            takeSetting(object, loaded, Worker::graphicsWhenEmptyAttribute);
            takeSetting(object, loaded, Worker::graphicsWhenCarryingAttribute);
        }
    } else if (isExactly(object, MovableObject::myClass) && options.newMeasurements) {
        // Reached when the loaded object is no unit: it has no scaling setting to copy, but its
        // graphic can still give the size.
        scaleAutomatically(object, message);
    }
}

void showText(const std::string& text, int buttons, int icon) {
    VantrixAPI::windowsFacade().DisplayNwMessage(BaseDLL::toUnicodeString(text.c_str()).c_str(),
                                                 buttons, icon);
}

// A carrier of units in rows and columns is offered the grid of the places the loaded object
// brought, where that differs from its own and no animation area places the units.
void offerPlacesAsCarrierDimensions(GraphObject& object) {
    NwObj* core = object.coreObject();
    VantrixAPI& facade = VantrixAPI::windowsFacade();
    if (!core ||
        settingValue<Attr<MUAnimationArea>>(object, GraphObject::muAniAreaAttribute).enabled ||
        !facade.HasArrayCarrier(core))
        return;
    // Row and column indexes count from zero, so the highest index plus one gives the size: places
    // up to row 1 and column 3 make a grid of 2 by 4. Paths whose names are no generated places
    // are skipped, and the order of the paths does not matter.
    int rows = 0;
    int columns = 0;
    for (const NamedPointList& path :
         settingValue<AttrIndexedAnimations>(object, GraphObject::muAniPathsAttribute))
        if (const std::optional<GeneratedPlaceIndex> place = parseGeneratedPlaceName(path.name)) {
            rows = std::max(rows, place->row + 1);
            columns = std::max(columns, place->column + 1);
        }
    // Without a generated place both counts stay 0 and there is nothing to offer.
    if (rows <= 0 || columns <= 0)
        return;
    int x = 0;
    int y = 0;
    facade.GetDimensionOfArrayCarrier(core, x, y);
    // Rows are compared with x and columns with y, the same order in which
    // SetDimensionOfArrayCarrier gets them. A grid of 2 by 4 therefore differs from a carrier of 4
    // by 2 and is offered.
    if (rows == x && columns == y)
        return;
    const std::string question = PlaceholderMessage::fill(
        BaseDLL::toUtf8String(
            EngineStrings::text(GraphicsExchange::carrierDimensionQuestion).c_str()),
        {std::to_string(rows).c_str(), std::to_string(columns).c_str()});
    if (facade.DisplayNwMessage(BaseDLL::toUnicodeString(question.c_str()).c_str(), buttonsYesNo,
                                iconQuestion) != answerYes)
        return;
    std::string refusal;
    // A refusal that gives no reason is passed over without a message.
    if (!facade.SetDimensionOfArrayCarrier(core, rows, columns, refusal) && !refusal.empty())
        showText(refusal, buttonsOk, iconError);
}

} // namespace

bool GraphicsExchange::exchangeGraphicsFromFile(GraphObject& object,
                                                const std::filesystem::path& path,
                                                std::string& message) {
    return exchangeGraphicsFromFile(object, path, Options{}, message);
}

bool GraphicsExchange::exchangeGraphicsFromFile(GraphObject& object,
                                                const std::filesystem::path& path, Options options,
                                                std::string& message) {
    // Cleared so that text from an earlier call is not taken for a result of this one.
    message.clear();
    GraphObject* loaded = ObjectFile3D::loadGraphicsFile3D(path, true);
    if (!loaded) {
        message =
            "The file \"" + path.string() + "\" holds no 3D object to take the graphics from.";
        return false;
    }
    // The result is not passed on: true from this method means that the file gave an object, even
    // if the user then cancelled the question of the size.
    exchangeGraphicsWith(object, *loaded, options, message);
    OptViewList::requestFullRedraw();
    return true;
}

bool GraphicsExchange::exchangeGraphicsWith(GraphObject& object, GraphObject& loaded,
                                            Options options, std::string& message) {
    // Asked before anything is touched, so that cancelling leaves the object as it was. Classes
    // derived from the plain unit are not asked. The answer replaces newMeasurements, which
    // decides in takeClassSettings whether the size is adopted.
    if (isExactly(object, MovableObject::myClass) && !options.quiet) {
        bool takeSize = options.newMeasurements;
        if (!MUSizeOffer::offerGraphicSizeAsMUSize(loaded, object.coreObject(), takeSize)) {
            loaded.deleteObject();
            return false;
        }
        options.newMeasurements = takeSize;
    }
    closeObjectDialogs(object);
    deleteFreeChildren(object);
    if (!object.isKindOf(Connector3D::myClass))
        takeOverChildren(object, loaded);
    takeCommonSettings(object, loaded);
    takeClassSettings(object, loaded, options, message);
    // Both settings steps still read the loaded object, so it can go only now; the units moved
    // over earlier already have their new parent.
    loaded.deleteObject();
    // Follows the class settings, which may just have switched automatic graphics on or off.
    object.applyAutoGraphicsSetting();
    for (const int index :
         {GraphObject::showContentAttribute, GraphObject::visibleGraphicsAttribute,
          GraphObject::internalGraphicsAttribute, GraphObject::lockedGraphicsAttribute})
        announce(object, index);
    // The caller still receives the message; only its display and the carrier offer are left out.
    if (options.quiet)
        return true;
    if (!message.empty())
        showText(message, buttonsOk, iconError);
    offerPlacesAsCarrierDimensions(object);
    return true;
}
