#include "Korvant3D/model/GraphObject.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/ChangeClassAndStore.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GenObjLinkList.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/model/LegacyObjectSettings.h"
#include "Korvant3D/model/LoadDepthStep.h"
#include "Korvant3D/model/MUAnimationRedirections.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RedefineInheritance.h"
#include "Korvant3D/model/RepairObject.h"
#include "Korvant3D/model/RepairObjectGraphics.h"
#include "Korvant3D/model/ReworkImportedDescendants.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/model/StatisticsChart.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/pages/CPropPageMUAnimation.h"
#include "Korvant3D/scene/GraphicFileImport.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/SceneNodeBox.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/locale/CharacterClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

XQHRuntimeClass GraphObject::myClass{nullptr, 0, 0, "GraphObject", sizeof(GraphObject)};
const std::int32_t GraphObject::classNumber = ++uniqueClassIdCounter;

namespace {

// The kind of each attribute of the table, by index.
constexpr int attributeKinds[GraphObject::lastAttributeIndex + 1] = {
    kindString,        kindBool,
    kindStringArray,   kindStringArray,
    kindStringArray,   kindGraphicSettings,
    kindCoordinate,    kindBool,
    kindCoordinate,    kindInt,
    kindRotation,      kindIndexedAnimations,
    kindObjectLink,    kindBool,
    kindInt,           kindMUAnimationArea,
    kindStateSettings,
};

const MetaClassInitializer graphObjectRecord(&GraphObject::myClass);

int liveObjects = 0;

// Fill levels closer than this show the same.
constexpr double fillLevelTolerance = 1e-6;

// Children taken out of a container that files them by name while their name changes, each with
// that container (a child taken out belongs nowhere until it is filed again).
std::vector<std::pair<GraphObject*, GraphObject*>> renamedChildren;

// The answers of getPath and getRelativePath, overwritten by the next call.
std::string pathBuffer;
std::string relativePathBuffer;

std::vector<std::string_view> pathSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    if (!path.empty() && path.front() == '.')
        path.remove_prefix(1);
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        segments.push_back(path.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        path.remove_prefix(dot + 1);
    }
    return segments;
}

// The code point of the UTF-8 character at the text, which then moves behind it; U+FFFD for a
// malformed sequence, never passing the terminator.
char32_t nextCharacter(const unsigned char*& text) {
    const unsigned char lead = *text++;
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF8 || length == 0)
        return U'\uFFFD';
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, ++text) {
        if ((*text & 0xC0) != 0x80)
            return U'\uFFFD';
        code = (code << 6) | (*text & 0x3F);
    }
    return code;
}

// The value of an object made without origin, where the attribute holds its own.
template <class Kind, class Value> void setOwnDefault(Attribute* attribute, const Value& value) {
    if (attribute && attribute->hasFlag(Attribute::owned))
        static_cast<Kind*>(attribute)->setQuietly(value);
}

bool isNameMark(char32_t code) {
    return code == U'#' || code == U'_';
}

} // namespace

GraphObject::GraphObject(GraphObject* parent, GraphObject* origin, int mode)
    : origin_(originByMode(origin, mode)), parent_(parent) {
    numberClasses();
    const LoadDepthStep bulk;
    ++liveObjects;
    attributes_.resize(static_cast<std::size_t>(lastAttributeIndex) + 1);
    for (int i = lastAttributeIndex; i >= 0; --i)
        attributes_[static_cast<std::size_t>(i)] = createAttributeOfKind(
            attributeKinds[i], classNumber, i, this, origin ? origin->attribute(i) : nullptr, mode);
    sceneNode_ = new KvObject(this);
    getOrCreateGraphicGroup(*sceneNode_, JtString());
    if (origin) {
        stateFlags_ =
            static_cast<std::uint8_t>(stateFlags_ | (origin->stateFlags_ & inheritedFlags));
        if (origin->coreObject_)
            sceneNode_->setUnbound(false);
        // The new object shows the graphics of the object it was made from: shared while it
        // inherits their settings.
        copyGraphicsFrom(*origin, mode == 0 || mode == 1 || !origin->hasOwnGraphics());
    } else {
        setDefaultValues();
        sceneNode_->setGraphicsLoaded(true);
    }
    setDefaultName();
}

GraphObject::~GraphObject() {
    rememberedOrigins().remove(this);
    // Nor may an object remember this one as its former origin.
    rememberedOrigins().removeValue(this);
    std::erase_if(renamedChildren, [this](const auto& entry) { return entry.first == this; });
    rememberedStates().remove(this);
    selected_ = false;
    if (sceneNode_) {
        while (sceneNode_->numParents() > 0) {
            const int parents = sceneNode_->numParents();
            sceneNode_->parent(parents - 1)->removeChild(sceneNode_.get());
            if (sceneNode_->numParents() == parents)
                break; // a parent that keeps the node would hold this loop for ever
        }
        sceneNode_->removeAllChildren();
        sceneNode_->linkGraphObject(nullptr);
        sceneNode_ = nullptr;
    }
    tellDeletionObservers();
    // A child taken out while its name changes goes with this object as one in the list would.
    for (auto taken = renamedChildren.begin(); taken != renamedChildren.end();)
        if (taken->second == this) {
            GraphObject* child = taken->first;
            taken = renamedChildren.erase(taken);
            GraphObject::addChild(child, 1);
        } else {
            ++taken;
        }
    while (GraphObject* child = lastChild_) {
        child->deleteObject();
        if (lastChild_ == child)
            removeChild(child);
    }
    if (parent_)
        parent_->removeChild(this);
    detachHeirs();
    setOrigin(nullptr);
    --liveObjects;
    // The engine's state must not keep pointing at an object that is gone.
    if (currentRoot == this)
        currentRoot = nullptr;
    if (currentSpec && currentSpec->pendingLoadedObject == this)
        currentSpec->pendingLoadedObject = nullptr;
    for (OptView* view : OptViewList::views())
        if (view->placementObject() == this)
            view->setPlacementObject(nullptr);
    if (coreObject_ && VantrixAPI::Vantrix()->inqGraphObject(coreObject_) == this)
        VantrixAPI::Vantrix()->setGraphObject(coreObject_, nullptr);
    while (!attributes_.empty())
        attributes_.pop_back();
}

int GraphObject::liveObjectCount() {
    return liveObjects;
}

void GraphObject::numberClasses() {
    static bool numbered = false;
    if (!numbered) {
        numbered = true;
        MetaClassInitializer::init();
    }
}

const XQHRuntimeClass* GraphObject::getMetaClass() const {
    return &myClass;
}

GraphObject* GraphObject::originByMode(GraphObject* given, int mode) {
    if (!given || mode == 0 || mode == 1)
        return given;
    if (mode == 2)
        if (GraphObject* folderOrigin = given->findFolderOrigin())
            return folderOrigin;
    return given->hasRealOrigin() ? given->origin_ : nullptr;
}

void GraphObject::setDefaultName() {
    // Names unique per container belong to the containers that index their children by name;
    // any other parent keeps the inherited name as it is.
    if (*getName() == '\0' && !parent_)
        name().setQuietly(defaultName);
}

void GraphObject::setDefaultValues() {
    setOwnDefault<AttrStringArray>(attribute(visibleGraphicsAttribute),
                                   std::vector<std::string>{"default"});
    setOwnDefault<Attribute_Int>(attribute(mirrorAttribute), 0);
    setOwnDefault<Attribute_Coordinate>(attribute(scaleAttribute), DCoordinate3d{1, 1, 1});
    setOwnDefault<Attribute_Bool>(attribute(showContentAttribute), true);
    setOwnDefault<Attribute_Int>(attribute(muSideToAttachAttribute), defaultMUSideToAttach);
    // The placement of an object made from scratch follows its core object's.
    for (const int index : {positionAttribute, rotationAttribute})
        if (Attribute* placement = attribute(index))
            placement->setConnected(true);
}

Attribute* GraphObject::attribute(int index) const {
    return index >= 0 && index < attributeCount()
               ? attributes_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void GraphObject::attributeWillChange(Attribute* attribute) {
    // A container that files its children by name takes the object out before its name
    // changes; one already taken out stays out.
    if (attribute && attribute->index() == nameAttribute && parent_ &&
        parent_->filesChildByName(*this) && parent_->hasChildLinked(this) &&
        std::none_of(renamedChildren.begin(), renamedChildren.end(),
                     [this](const auto& entry) { return entry.first == this; })) {
        renamedChildren.emplace_back(this, parent_);
        parent_->removeChild(this);
    }
    // The state display is rebuilt after the change only when its type changes.
    if (attribute && attribute->index() == stateSettingsAttribute)
        if (const auto* state = dynamic_cast<const Attr<StateSettings>*>(attribute))
            rememberedStates().set(this, state->value().type);
}

void GraphObject::attributeChanged(Attribute* attribute, const void*) {
    if (!attribute)
        return;
    // Paths prepared from the old list would move things along it.
    if (attribute->getMetaClass() == &AttrIndexedAnimations::myClass)
        static_cast<AttrIndexedAnimations*>(attribute)->invalidateAnimationData();
    // The handles of the paths that edit it follow a value changed elsewhere.
    if (VisualAttributesList* paths = VisualAttributesList::current())
        paths->attributeChanged(*attribute);
    switch (attribute->index()) {
    case nameAttribute:
        nameChanged();
        break;
    case muAniPathsAttribute:
        CPropPageMUAnimation::pathsChangedOutside(*this);
        break;
    case muAniAreaAttribute:
        CPropPageMUAnimation::areaChangedOutside(*this);
        break;
    case internalAttribute:
        updateViewVisibility();
        if (coreObject_ && !isKindOf(Connector3D::myClass))
            VantrixAPI3D::updateAdjacentConnectorVisibility(coreObject_);
        redrawWhenCoreAsks();
        break;
    case visibleGraphicsAttribute:
        applyGraphicGroupList(visibleGraphicsAttribute, applyVisibleGraphicGroups);
        redrawWhenCoreAsks();
        break;
    case internalGraphicsAttribute:
        applyGraphicGroupList(internalGraphicsAttribute, applyInternalGraphicGroups);
        applyGraphicGroupVisibility();
        redrawWhenCoreAsks();
        break;
    case lockedGraphicsAttribute:
        applyGraphicGroupList(lockedGraphicsAttribute, applyLockedGraphicGroups);
        break;
    case graphicSettingsAttribute:
        matchGraphicsToSettings();
        break;
    case positionAttribute:
        passPositionToCore(*attribute);
        updateTransformation();
        break;
    case mirrorAttribute:
        passMirroringToCore(*attribute);
        updateTransformation();
        break;
    case rotationAttribute:
        passRotationToCore(*attribute);
        updateTransformation();
        break;
    case scaleAttribute:
        updateWorldScale();
        break;
    case showContentAttribute:
        applyGraphicGroupVisibility();
        applyContentVisibility();
        redrawWhenCoreAsks();
        break;
    case autoGraphicsActiveAttribute:
        applyAutoGraphicsSetting();
        break;
    case stateSettingsAttribute:
        stateSettingsChanged(*attribute);
        break;
    default:
        break;
    }
}

void GraphObject::nameChanged() {
    // The container that took the object out files it again, under a unique form of the name
    // when it is taken.
    const auto taken = std::find_if(renamedChildren.begin(), renamedChildren.end(),
                                    [this](const auto& entry) { return entry.first == this; });
    if (taken != renamedChildren.end()) {
        GraphObject* container = taken->second;
        renamedChildren.erase(taken);
        container->addChild(this, 1);
    }
    // An inherited name is the core object's origin's name as well.
    if (coreObject_ && !isKindOf(RootObject::myClass))
        VantrixAPI3D::rename(coreObject_, hasOwnName() ? getName() : nullptr);
}

// A coupled placement goes to the core object: an own value is set there, an inherited one is
// inherited there too. Where the core cannot inherit, the 3D setting keeps what it shows as its
// own, so that 2D and 3D agree.
void GraphObject::passPositionToCore(Attribute& position) {
    const auto* coordinate = dynamic_cast<const Attribute_Coordinate*>(&position);
    if (!coreObject_ || !coordinate || !position.hasFlag(Attribute::connected))
        return;
    if (position.hasFlag(Attribute::owned))
        VantrixAPI3D::setPosition(coreObject_, coordinate->value());
    else if (!VantrixAPI3D::inheritPosition(coreObject_))
        position.makeOwn(true);
}

// Mirroring follows the coupling of the rotation: the core holds both in one placement.
void GraphObject::passMirroringToCore(Attribute& mirror) {
    const auto* value = dynamic_cast<const Attribute_Int*>(&mirror);
    const Attribute* rotation = attribute(rotationAttribute);
    if (!coreObject_ || !value || !rotation || !rotation->hasFlag(Attribute::connected))
        return;
    if (mirror.hasFlag(Attribute::owned))
        VantrixAPI3D::setMirrored(coreObject_, (value->value() & 1) != 0);
    else if (!VantrixAPI3D::inheritMirroring(coreObject_))
        mirror.makeOwn(true);
}

// Only an icon turns with its 3D object; a turn the icon cannot show uncouples the rotation
// rather than leaving 2D and 3D in disagreement.
void GraphObject::passRotationToCore(Attribute& rotation) {
    const auto* value = dynamic_cast<const Attribute_Rotation*>(&rotation);
    if (!coreObject_ || !value || !rotation.hasFlag(Attribute::connected) ||
        !VantrixAPI3D::isIcon(coreObject_))
        return;
    if (rotation.hasFlag(Attribute::owned)) {
        if (!VantrixAPI3D::setRotation(coreObject_, value->value().angle, value->value().axis))
            rotation.setConnected(false);
    } else if (!VantrixAPI3D::inheritRotation(coreObject_)) {
        rotation.makeOwn(true);
    }
}

void GraphObject::redrawWhenCoreAsks() {
    if (VantrixAPI::Vantrix()->isExplicit3DViewsUpdateNeeded())
        OptViewList::requestRedraw();
}

void GraphObject::applyGraphicGroupList(int index, void (*apply)(const KvObject&,
                                                                 const std::vector<std::string>&)) {
    if (const auto* list = dynamic_cast<const AttrStringArray*>(attribute(index));
        list && sceneNode_)
        apply(*sceneNode_, list->value());
}

Attribute_String& GraphObject::name() const {
    return static_cast<Attribute_String&>(*attributes_[nameAttribute]);
}

void GraphObject::deleteObject() {
    setFlag(deleting, true);
    if (currentSpec)
        currentSpec->deletePathToolsOf(this);
    if (VisualAttributesList* paths = VisualAttributesList::current())
        paths->removeAllFor(this);
    for (int i = heirCount() - 1; i >= 0; i = std::min(i - 1, heirCount() - 1))
        heirs_[static_cast<std::size_t>(i)]->deleteObject();
    setFlag(deleting, false);
    setFlag(deleted, true);
    if (currentSpec && currentSpec->currentToolboxObject == this)
        currentSpec->currentToolboxObject = nullptr;
    delete this;
}

void GraphObject::addHeir(GraphObject* heir) {
    if (!heir || heir->heirIndex_ != -1)
        return;
    if (heirs_.size() == heirs_.capacity())
        heirs_.reserve(heirs_.capacity() + heirs_.capacity() / 4 + 4);
    heir->heirIndex_ = static_cast<int>(heirs_.size());
    heirs_.push_back(heir);
}

void GraphObject::removeHeir(GraphObject* heir) {
    if (!heir || heir->heirIndex_ < 0 || heir->heirIndex_ >= heirCount() ||
        heirs_[static_cast<std::size_t>(heir->heirIndex_)] != heir)
        return;
    GraphObject* last = heirs_.back();
    heirs_[static_cast<std::size_t>(heir->heirIndex_)] = last;
    last->heirIndex_ = heir->heirIndex_;
    heirs_.pop_back();
    heir->heirIndex_ = -1;
}

void GraphObject::setOrigin(GraphObject* newOrigin) {
    if (hasRealOrigin() && origin_ != newOrigin)
        origin_->removeHeir(this);
    if (!newOrigin)
        origin_ = nullptr;
    else if (newOrigin != this && newOrigin->getMetaClass() == getMetaClass() &&
             !newOrigin->derivesFrom(this))
        origin_ = newOrigin;
    else
        origin_ = this; // another class, or a circle of origins: the object is its own class
    if (hasRealOrigin() && heirIndex_ == -1)
        origin_->addHeir(this);
    if (origin_ != this)
        pendingOriginPath_.clear();
    else if (pendingOriginPath_.empty())
        pendingOriginPath_ = getPath();
}

void GraphObject::resolveOrigin() {
    if (origin_ != this)
        return;
    GraphObject* found = nullptr;
    if (!pendingOriginPath_.empty()) {
        const std::string path = pendingOriginPath_;
        found = findByPath(path.c_str());
    }
    setOrigin(found == this ? nullptr : found);
}

GraphObject* GraphObject::getOrigin() {
    if (origin_ == this) {
        if (engineMode == engineModeReading3DText)
            return nullptr;
        resolveOrigin();
    }
    return hasRealOrigin() ? origin_ : nullptr;
}

GraphObject* GraphObject::findFolderOrigin() const {
    if (!hasRealOrigin() || !parent_)
        return nullptr;
    for (GraphObject* candidate = origin_; candidate; candidate = candidate->origin_)
        if (!candidate->hasRealOrigin() || !candidate->parent_)
            return candidate;
    return nullptr;
}

bool GraphObject::derivesFrom(const GraphObject* object) const {
    if (object == this)
        return true;
    if (!object || object->getMetaClass() != getMetaClass())
        return false;
    for (const GraphObject* o = this; o->hasRealOrigin(); o = o->origin_)
        if (o->origin_ == object)
            return true;
    return false;
}

void GraphObject::detachHeirs() {
    while (!heirs_.empty()) {
        GraphObject* heir = heirs_.back();
        heirs_.pop_back();
        heir->heirIndex_ = -1;
        heir->takeOwnValues();
        heir->origin_ = nullptr;
        heir->pendingOriginPath_.clear();
        for (GraphObject* child = heir->firstChild_; child; child = child->nextSibling_)
            if (!child->coreObject_) {
                child->takeOwnValues();
                child->setOrigin(nullptr);
            }
    }
}

void GraphObject::takeOwnValues() {
    for (const std::unique_ptr<Attribute>& own : attributes_)
        if (own)
            own->makeOwn(false);
}

void GraphObject::takeOwnValuesNotSharedWith(const GraphObject& origin) {
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        Attribute* own = attributes_[i].get();
        const Attribute* inherited = origin.attribute(static_cast<int>(i));
        if (own && (!inherited || !own->sharesValueWith(*inherited)))
            own->makeOwn(false);
    }
}

void GraphObject::linkCoreObject(NwObj* coreObject, bool) {
    if (coreObject == coreObject_)
        return;
    if (!coreObject) {
        unbindCoreObject();
        return;
    }
    VantrixAPI* core = VantrixAPI::Vantrix();
    // The core object left behind must not keep a 3D object it no longer has.
    if (coreObject_ && core->inqGraphObject(coreObject_) == this)
        core->setGraphObject(coreObject_, nullptr);
    const bool showsFluids = VantrixAPI::windowsFacade().CanVisualizeFluids(coreObject);
    if (!showsFluids)
        fillList_.reset();
    else if (!fillList_)
        fillList_ = std::make_unique<std::vector<FillingInformation>>();
    coreObject_ = coreObject;
    core->setGraphObject(coreObject, this);
    sceneNode_->setUnbound(false);
    const KvGraphic* defaultGroup = getDefaultGraphicGroup(*sceneNode_);
    if (defaultGroup && defaultGroup->hasGraphicFlag(KvGraphic::generated))
        invalidateDefaultGraphic();
}

void GraphObject::unlinkCoreObject() {
    if (sceneNode_)
        sceneNode_->setUnbound(true);
    coreObject_ = nullptr;
}

void GraphObject::unbindCoreObject() {
    if (coreObject_ && VantrixAPI::Vantrix()->inqGraphObject(coreObject_) == this)
        VantrixAPI::Vantrix()->setGraphObject(coreObject_, nullptr);
    unlinkCoreObject();
    fillList_.reset();
}

GraphObject* GraphObject::nearestBound() const {
    for (const GraphObject* object = this; object; object = object->parent_)
        if (object->coreObject_)
            return const_cast<GraphObject*>(object);
    return nullptr;
}

const char* GraphObject::getName() const {
    return name().value().c_str();
}

bool GraphObject::hasOwnName() const {
    return name().hasFlag(Attribute::owned);
}

void GraphObject::setName(const char* text) {
    // The change announcements file the object, and the heirs that carry its name, again.
    if (text)
        name().set(text);
    else
        name().reinherit(true, 0);
}

void GraphObject::setUniqueName(const char* text) {
    setName(text && *text ? text : defaultName);
}

bool GraphObject::isValidName(const char* text) {
    if (!text || !*text)
        return false;
    const auto* next = reinterpret_cast<const unsigned char*>(text);
    const char32_t first = nextCharacter(next);
    if (!platform::isLetter(first) && !isNameMark(first))
        return false;
    while (*next) {
        const char32_t code = nextCharacter(next);
        if (!platform::isLetter(code) && !platform::isDecimalDigit(code) && !isNameMark(code))
            return false;
    }
    return true;
}

void GraphObject::appendPath(std::string& buffer) const {
    if (!parent_)
        return;
    parent_->appendPath(buffer);
    buffer += '.';
    buffer += getName();
}

const char* GraphObject::getPath() const {
    pathBuffer.clear();
    appendPath(pathBuffer);
    if (pathBuffer.empty())
        pathBuffer += '.';
    return pathBuffer.c_str();
}

const char* GraphObject::getRelativePath(const GraphObject* from) const {
    const std::string own = getPath();
    const std::string start = from ? from->getPath() : ".";
    const std::vector<std::string_view> ownSegments = pathSegments(own);
    const std::vector<std::string_view> startSegments = pathSegments(start);
    std::size_t common = 0;
    while (common < ownSegments.size() && common < startSegments.size() &&
           ownSegments[common] == startSegments[common])
        ++common;
    relativePathBuffer.clear();
    for (std::size_t i = common; i < startSegments.size(); ++i)
        relativePathBuffer += "~.";
    for (std::size_t i = common; i < ownSegments.size(); ++i) {
        if (i > common)
            relativePathBuffer += '.';
        relativePathBuffer += ownSegments[i];
    }
    return relativePathBuffer.c_str();
}

namespace {

std::string coreTooltipOf(NwObj* object) {
    const char16_t* text = VantrixAPI::Vantrix()->getTooltip(object, true);
    return text ? BaseDLL::toUtf8String(text) : std::string();
}

} // namespace

std::string GraphObject::buildTooltip() const {
    if (isKindOf(PathTool::myClass)) {
        const VisualAttributes* path = static_cast<const PathTool*>(this)->visualPath();
        return path ? path->handleTooltip(this) : std::string();
    }
    if (isKindOf(Sensor3D::myClass)) {
        const auto* sensor = static_cast<const Sensor3D*>(this);
        NwObj* line = sensor->line();
        // The tip window breaks lines at line feeds alone.
        return line ? coreTooltipOf(line) + '\n' +
                          VantrixAPI::getSensorTooltip(line, sensor->number())
                    : std::string();
    }
    const GraphObject* bound = nearestBound();
    if (!bound)
        return {};
    std::string text;
    if (bound != this) {
        text = getRelativePath(bound);
        text += '\n';
    }
    return text + coreTooltipOf(bound->coreObject_);
}

GraphObject* GraphObject::root() {
    if (currentRoot)
        return currentRoot;
    GraphObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return top;
}

GraphObject* GraphObject::findByPath(const char* path) {
    if (!path)
        return nullptr;
    switch (path[0]) {
    case '\0':
        return this;
    case '*':
        return path[1] == '.' ? root()->findByPath(path + 2) : nullptr;
    case '.':
        return root()->findByPath(path + 1);
    case '~':
        if (!parent_)
            return nullptr;
        return path[1] ? parent_->findByPath(path + 2) : parent_;
    default:
        break;
    }
    const char* dot = std::strchr(path, '.');
    const std::size_t length = dot ? static_cast<std::size_t>(dot - path) : std::strlen(path);
    GraphObject* child = findChildByName(path, length);
    if (!child || !dot)
        return child;
    return child->findByPath(dot + 1);
}

GraphObject* GraphObject::findChildByName(const char* name, std::size_t length) const {
    for (GraphObject* child = firstChild_; child; child = child->nextSibling_) {
        if (!child->isKindOf(StationaryObject::myClass))
            continue;
        const char* childName = child->getName();
        // Folding keeps the byte count of every character, so equal names have equal lengths.
        if (std::strlen(childName) == length &&
            compareNamesNoCaseN(name, childName, static_cast<std::uint32_t>(length)) == 0)
            return child;
    }
    return nullptr;
}

void GraphObject::addChild(GraphObject* child, int) {
    if (!canAdopt(child))
        return;
    if (child->parent_ && child->parent_->hasChildLinked(child))
        child->parent_->removeChild(child);
    if (sceneNode_ && child->sceneNode_ && loadDepth == 0)
        getOrCreateContent(*sceneNode_)->appendChild(JtRef<JtNode>(child->sceneNode_.get()));
    if ((!child->defaultGraphicValid_ || !child->subtreeDefaultGraphicsValid_) &&
        subtreeDefaultGraphicsValid_)
        invalidateSubtreeGraphicsUpwards();
    child->parent_ = this;
    child->prevSibling_ = lastChild_;
    child->nextSibling_ = nullptr;
    if (lastChild_)
        lastChild_->nextSibling_ = child;
    else
        firstChild_ = child;
    lastChild_ = child;
}

bool GraphObject::hasChildLinked(const GraphObject* child) const {
    return child->prevSibling_ ? child->prevSibling_->nextSibling_ == child : firstChild_ == child;
}

void GraphObject::removeChild(GraphObject* child) {
    if (!child || child->parent_ != this || !hasChildLinked(child))
        return;
    if (sceneNode_ && child->sceneNode_ && loadDepth == 0)
        if (KvContent* content = getContent(*sceneNode_))
            content->removeChild(child->sceneNode_.get());
    unlinkChild(child);
    // A removed child belongs nowhere, so that a rename does not file it back here.
    child->parent_ = nullptr;
}

void GraphObject::unlinkChild(GraphObject* child) {
    (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child->nextSibling_;
    (child->nextSibling_ ? child->nextSibling_->prevSibling_ : lastChild_) = child->prevSibling_;
    child->prevSibling_ = nullptr;
    child->nextSibling_ = nullptr;
}

void GraphObject::setParent(GraphObject* newParent) {
    if (newParent == parent_ || (newParent && !newParent->canAdopt(this)))
        return;
    if (parent_)
        parent_->removeChild(this);
    if (newParent)
        newParent->addChild(this, 1);
}

void GraphObject::moveAfterSibling(GraphObject* sibling) {
    if (!parent_ || !parent_->hasChildLinked(this) || sibling == this ||
        parent_->firstChild_ == parent_->lastChild_ || prevSibling_ == sibling)
        return;
    if (sibling && (sibling->parent_ != parent_ || !parent_->hasChildLinked(sibling)))
        return;
    parent_->unlinkChild(this);
    GraphObject*& next = sibling ? sibling->nextSibling_ : parent_->firstChild_;
    prevSibling_ = sibling;
    nextSibling_ = next;
    (next ? next->prevSibling_ : parent_->lastChild_) = this;
    next = this;
}

void GraphObject::visitChildren(GraphObject* object, const Visit& visit, bool includeSelf) {
    if (includeSelf && !visit(object))
        return;
    for (GraphObject* child = object->lastChild_; child;) {
        GraphObject* next = child->prevSibling_;
        visitChildren(child, visit, true);
        child = next;
    }
}

bool GraphObject::visitChildrenUntil(GraphObject* object, const Visit& visit, bool includeSelf) {
    if (includeSelf && !visit(object))
        return false;
    for (GraphObject* child = object->lastChild_; child;) {
        GraphObject* next = child->prevSibling_;
        if (!visitChildrenUntil(child, visit, true))
            return false;
        child = next;
    }
    return true;
}

void GraphObject::visitHeirs(GraphObject* object, const Visit& visit, bool includeSelf) {
    if (includeSelf && !visit(object))
        return;
    for (int i = object->heirCount() - 1; i >= 0; i = std::min(i - 1, object->heirCount() - 1))
        visitHeirs(object->heir(i), visit, true);
}

void GraphObject::visitAncestors(GraphObject* object, const Visit& visit, bool includeSelf) {
    for (GraphObject* o = includeSelf ? object : object->parent_; o; o = o->parent_)
        if (!visit(o))
            return;
}

void GraphObject::invalidateDefaultGraphic() {
    if (!defaultGraphicValid_)
        return;
    defaultGraphicValid_ = false;
    if (subtreeDefaultGraphicsValid_)
        invalidateSubtreeGraphicsUpwards();
}

void GraphObject::invalidateSubtreeGraphicsUpwards() {
    for (GraphObject* o = this; o && o->subtreeDefaultGraphicsValid_; o = o->parent_)
        o->subtreeDefaultGraphicsValid_ = false;
}

AddressTable<GraphObject*>& GraphObject::rememberedOrigins() {
    static AddressTable<GraphObject*> table;
    return table;
}

AddressTable<std::uint8_t>& GraphObject::rememberedStates() {
    static AddressTable<std::uint8_t> table;
    return table;
}

// Placement and geometry, reactions to setting changes, inheritance of structure.

namespace {

// The answers of getLocalMatrix, getInverseLocalMatrix and getBoundingBox, overwritten by the
// next call of the same operation.
GraphObject::Matrix4 localMatrixRecord;
GraphObject::Matrix4 inverseLocalMatrixRecord;
JtBBox boundingBoxRecord;

// Differences below this count as none when a ray leaves a box.
constexpr double rayTolerance = 1e-6;

DCoordinate3d boxCentre(const JtBBox& box) {
    return {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
            (box.min[2] + box.max[2]) / 2};
}

// The point where the ray from the centre towards the target leaves the box; the centre when
// the target lies on no axis apart from it.
DCoordinate3d pointTowards(const JtBBox& box, const DCoordinate3d& centre,
                           const DCoordinate3d& target) {
    const double direction[3] = {target.x - centre.x, target.y - centre.y, target.z - centre.z};
    const double toMinimum[3] = {box.min[0] - centre.x, box.min[1] - centre.y,
                                 box.min[2] - centre.z};
    double nearest = std::numeric_limits<double>::max();
    bool found = false;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(direction[axis]) >= rayTolerance &&
            std::abs(toMinimum[axis]) >= rayTolerance) {
            nearest = std::min(nearest, std::abs(toMinimum[axis] / direction[axis]));
            found = true;
        }
    if (!found)
        return centre;
    return {centre.x + nearest * direction[0], centre.y + nearest * direction[1],
            centre.z + nearest * direction[2]};
}

// The origin's value of the same setting, none without a real origin.
Attribute* sameSettingOf(GraphObject* origin, int index) {
    return origin ? origin->attribute(index) : nullptr;
}

// The ancestors from the object itself up to the top of its tree.
std::vector<const GraphObject*> ancestorChain(const GraphObject* object) {
    std::vector<const GraphObject*> chain;
    for (const GraphObject* o = object; o; o = o->parent()) {
        if (chain.size() == chain.capacity())
            chain.reserve(chain.capacity() + chain.capacity() / 4 + 4);
        chain.push_back(o);
    }
    return chain;
}

} // namespace

DCoordinate3d GraphObject::coordinateSetting(int index) const {
    const auto* setting = dynamic_cast<const Attribute_Coordinate*>(attribute(index));
    return setting ? setting->value() : Attribute_Coordinate::defaultValue();
}

GraphObject::Matrix4 GraphObject::placementMatrix() const {
    const auto* mirror = dynamic_cast<const Attribute_Int*>(attribute(mirrorAttribute));
    const auto* rotation = dynamic_cast<const Attribute_Rotation*>(attribute(rotationAttribute));
    const AxisRotation turn = rotation ? rotation->value() : AxisRotation{};
    return makeAxisAngleTransform(coordinateSetting(positionAttribute),
                                  mirror ? mirror->value() : 0, turn.axis, turn.angle);
}

const GraphObject::Matrix4& GraphObject::getLocalMatrix() {
    localMatrixRecord = placementMatrix();
    return localMatrixRecord;
}

void GraphObject::updateTransformation() {
    if (!sceneNode_)
        return;
    // No placement is no transform, as a node read back holds none.
    if (const Matrix4& placement = getLocalMatrix(); placement.isIdentity())
        clearNodeTransform(*sceneNode_);
    else
        setNodeTransform(*sceneNode_, placement);
}

const GraphObject::Matrix4& GraphObject::getInverseLocalMatrix() const {
    inverseLocalMatrixRecord = placementMatrix();
    // A singular placement (a zero axis cannot give one) stays as the toolkit leaves it.
    (void)inverseLocalMatrixRecord.invert();
    return inverseLocalMatrixRecord;
}

void GraphObject::getWorldMatrix(Matrix4& out) {
    out = Matrix4();
    for (GraphObject* o = this; o->parent_; o = o->parent_)
        out = out.mult(o->getLocalMatrix());
}

void GraphObject::getMatrixRelativeTo(GraphObject* other, Matrix4& out) {
    Matrix4 otherWorld;
    other->getWorldMatrix(otherWorld);
    (void)otherWorld.invert();
    getWorldMatrix(out);
    out = out.mult(otherWorld);
}

DCoordinate3d GraphObject::getPositionRelativeTo(GraphObject* other) {
    Matrix4 relative;
    getMatrixRelativeTo(other, relative);
    return {relative(3, 0), relative(3, 1), relative(3, 2)};
}

bool GraphObject::getChainMatrix(bool includeSelf, const GraphObject* ancestor,
                                 Matrix4& matrix) const {
    if (!parent_)
        return false;
    Matrix4 above;
    if (parent_ != ancestor && !parent_->getChainMatrix(true, ancestor, above))
        return false;
    if (includeSelf)
        matrix = placementMatrix();
    matrix = matrix.mult(above);
    return true;
}

bool GraphObject::getInverseChainMatrix(bool includeSelf, const GraphObject* ancestor,
                                        Matrix4& matrix) const {
    if (!parent_)
        return false;
    Matrix4 above;
    if (parent_ != ancestor && !parent_->getInverseChainMatrix(true, ancestor, above))
        return false;
    if (includeSelf)
        matrix = getInverseLocalMatrix();
    matrix = above.mult(matrix);
    return true;
}

DCoordinate3d GraphObject::getPositionInFrameOf(const GraphObject* a, const GraphObject* b) {
    std::vector<const GraphObject*> fromA = ancestorChain(a);
    std::vector<const GraphObject*> fromB = ancestorChain(b);
    while (!fromA.empty() && !fromB.empty() && fromA.back() == fromB.back()) {
        fromA.pop_back();
        fromB.pop_back();
    }
    Matrix4 product;
    for (const GraphObject* o : fromB)
        product = product.mult(o->placementMatrix());
    for (auto o = fromA.rbegin(); o != fromA.rend(); ++o)
        product = product.mult((*o)->getInverseLocalMatrix());
    return {product(3, 0), product(3, 1), product(3, 2)};
}

GraphObject::Matrix4 GraphObject::getFrameWorldMatrix() const {
    Matrix4 world = sceneNode_ ? getNodeTransform(*sceneNode_) : Matrix4();
    for (const GraphObject* above = parent_; above && above->hasRealOrigin() && above->parent_ &&
                                             !above->parent_->isKindOf(NwObjFolder3D::myClass);
         above = above->parent_)
        if (above->sceneNode_)
            world = world.mult(getNodeTransform(*above->sceneNode_));
    return world;
}

void GraphObject::collectStairsPaths(std::vector<FCoordinate3DPair>& runs, const Matrix4& matrix) {
    if (sceneNode_)
        for (int i = 0; KvGraphic* group = graphicGroupAt(*sceneNode_, i); ++i)
            visitStairs(*group, runs, getNodeTransform(*group).mult(matrix));
    for (GraphObject* child = firstChild_; child; child = child->nextSibling_)
        if (child->isMemberOf(Network3D::myClass))
            child->collectStairsPaths(runs, child->getLocalMatrix().mult(matrix));
}

void GraphObject::accumulateWorldScale(WorldScale& record) const {
    const DCoordinate3d scale = coordinateSetting(scaleAttribute);
    if (parent_ && sceneNode_ && sceneNode_->isUnbound()) {
        parent_->accumulateWorldScale(record);
        const double factors[6] = {scale.x, scale.y, scale.z, scale.x, scale.y, scale.z};
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i] *= factors[i];
        return;
    }
    record = {scale.x, scale.y, scale.z, 0, 0, 0};
}

void GraphObject::updateWorldScale() {
    if (!sceneNode_)
        return;
    WorldScale record = neutralWorldScale;
    accumulateWorldScale(record);
    applyWorldScale(*sceneNode_, record);
}

bool GraphObject::getStandardCaptionPosition(DCoordinate3d& position) const {
    const JtBBox& box = getBoundingBox(false);
    if (box.isEmpty())
        return false;
    WorldScale record = neutralWorldScale;
    accumulateWorldScale(record);
    DCoordinate3d unscale{record[0], record[1], record[2]};
    invertScale(unscale);
    const auto corner = [&](int axis, double factor) {
        const double thousandths = (box.min[axis] - record[3 + axis]) * factor * 1000;
        return (thousandths >= 0 ? std::floor(thousandths + 0.5) : std::ceil(thousandths - 0.5)) /
               1000;
    };
    position = {corner(0, unscale.x), corner(1, unscale.y), corner(2, unscale.z)};
    return true;
}

const JtBBox& GraphObject::getBoundingBox(bool includeOtherNodes) const {
    const auto* showContent = dynamic_cast<const Attribute_Bool*>(attribute(showContentAttribute));
    boundingBoxRecord =
        sceneNode_
            ? getSceneNodeBox(*sceneNode_, showContent && showContent->value(), includeOtherNodes)
            : JtBBox();
    return boundingBoxRecord;
}

void GraphObject::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    transformBox(matrix, out, getBoundingBox(false));
}

void GraphObject::transformBox(const Matrix4& matrix, JtBBox& out, const JtBBox& box) {
    // An empty box has no points; its inverted bounds would spread over all space.
    if (box.isEmpty())
        return;
    const DCoordinate3d centre = boxCentre(box);
    const double lattice[3][3] = {{box.min[0], centre.x, box.max[0]},
                                  {box.min[1], centre.y, box.max[1]},
                                  {box.min[2], centre.z, box.max[2]}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                if (i != 1 || j != 1 || k != 1)
                    extendBoxByTransformedPoint(matrix, out,
                                                {lattice[0][i], lattice[1][j], lattice[2][k]});
}

void GraphObject::extendBoxByTransformedPoint(const Matrix4& matrix, JtBBox& box,
                                              const DCoordinate3d& point) {
    const Matrix4::Row image = matrix.multVecLeft({point.x, point.y, point.z, 1});
    box.extend({image[0], image[1], image[2]});
}

bool GraphObject::getGraphicsBox(JtBBox& out) const {
    out = JtBBox();
    if (sceneNode_)
        for (int i = 0; i < sceneNode_->numChildren(); ++i)
            if (JtNode* child = sceneNode_->child(i); child && child->isA(KvGraphic::classType()))
                out.extendBy(child->bBoxRaw());
    if (out.min[0] != std::numeric_limits<double>::max())
        return true;
    out.min = {-0.5, -0.5, 0};
    out.max = {0.5, 0.5, 0};
    return false;
}

DCoordinate3d GraphObject::getReferencePoint(int type, bool, const DCoordinate3d* towards) const {
    if (type == sideNone)
        return {};
    return referencePointOfBox(getBoundingBox(false), type, towards);
}

GraphObject::Extent GraphObject::getExtent(int type, bool) const {
    return extentOfBox(getBoundingBox(false), type);
}

void GraphObject::placeAnchor(Extent& extent) const {
    const auto* rotation = dynamic_cast<const Attribute_Rotation*>(attribute(rotationAttribute));
    const AxisRotation turn = rotation ? rotation->value() : AxisRotation{};
    const DCoordinate3d position = coordinateSetting(positionAttribute);
    const DCoordinate3d turned = rotateVectorAboutAxis(
        {extent.x, extent.y, (extent.lowestZ + extent.highestZ) / 2}, turn.axis, turn.angle);
    extent.x = turned.x + position.x;
    extent.y = turned.y + position.y;
    extent.lowestZ += position.z;
    extent.highestZ += position.z;
}

bool GraphObject::isBoundToCore(Matrix4& correction) const {
    if (coreObject_)
        return true;
    return parent_ && parent_->isBoundToCore(correction);
}

namespace {

// A point of the MU path form with its frame: x, y, z, angle, axis x, y, z, time.
constexpr std::size_t framedPointSize = 8;

bool hasFramedPoints(const NamedPointList& path) {
    return !path.points.empty() && path.points.front().size() == framedPointSize;
}

// The point's frame taken through the matrix: its place and its turn become those of the
// transformed frame.
void transformFramedPoint(std::vector<double>& point, const GraphObject::Matrix4& matrix) {
    Matrix4d frame;
    rotateMatrix(frame, {point[4], point[5], point[6]}, point[3]);
    appendTranslation(frame, {point[0], point[1], point[2]});
    frame = matrix.mult(frame);
    DCoordinate3d translation;
    DCoordinate3d scale;
    Matrix4d rotation;
    if (!decomposeMatrix(frame, translation, rotation, scale))
        return;
    DCoordinate3d axis;
    double angle = 0;
    if (!getMatrixAxisAngle(rotation, axis, angle))
        return;
    point[0] = translation.x;
    point[1] = translation.y;
    point[2] = translation.z;
    // The angle goes with the axis found: the decomposition may answer the opposite axis.
    point[3] = angle;
    point[4] = axis.x;
    point[5] = axis.y;
    point[6] = axis.z;
}

// The stationary objects below the object, the last child first and each before what it
// holds, with what lies below them; `ownedOnly` leaves out those that share their class's paths.
void transformStationaryMUPathsBelow(GraphObject* object, const GraphObject::Matrix4& matrix,
                                     bool ownedOnly) {
    GraphObject::visitChildren(
        object,
        [&](GraphObject* below) {
            if (!below->isKindOf(StationaryObject::myClass))
                return false;
            Attribute* paths = below->attribute(GraphObject::muAniPathsAttribute);
            if (paths && (!ownedOnly || paths->hasFlag(Attribute::owned)))
                below->transformMUPaths(matrix);
            return true;
        },
        false);
}

} // namespace

void GraphObject::convertMUPathFrames(GraphObject* object) {
    if (!object)
        return;
    for (int i = 0; i < object->heirCount(); ++i)
        convertMUPathFrames(object->heir(i));
    Matrix4 frame;
    object->isBoundToCore(frame);
    Matrix4 originFrame;
    if (GraphObject* origin = object->originLink())
        origin->isBoundToCore(originFrame);
    const bool sameFrame = object->originLink() && frame == originFrame;
    if (sameFrame && frame.isIdentity())
        return;
    if (!frame.invert())
        return;
    if (sameFrame) {
        const Attribute* paths = object->attribute(muAniPathsAttribute);
        if (paths && paths->hasFlag(Attribute::owned))
            object->transformMUPaths(frame);
    } else {
        object->transformMUPaths(frame);
    }
    transformStationaryMUPathsBelow(object, frame, sameFrame);
}

void GraphObject::transformMUPaths(const Matrix4& matrix) {
    auto* paths = dynamic_cast<AttrIndexedAnimations*>(attribute(muAniPathsAttribute));
    if (!paths)
        return;
    const std::vector<NamedPointList>& list = paths->value();
    if (std::none_of(list.begin(), list.end(), hasFramedPoints))
        return;
    if (matrix.isIdentity()) {
        if (!paths->hasFlag(Attribute::owned))
            paths->makeOwn(true);
        return;
    }
    std::vector<NamedPointList> moved = list;
    for (auto path = moved.rbegin(); path != moved.rend(); ++path)
        if (hasFramedPoints(*path))
            for (std::vector<double>& point : path->points)
                if (point.size() == framedPointSize)
                    transformFramedPoint(point, matrix);
    paths->setAnimations(moved);
}

bool GraphObject::isOfType(int code) const {
    switch (code) {
    case 0:
        return isKindOf(StationaryObject::myClass);
    case 1:
        return isMemberOf(MovableObject::myClass);
    case 2:
        return isKindOf(MovableObject::myClass);
    case 11:
    case 12:
        return isMemberOf(StationaryObject::myClass);
    default:
        return false;
    }
}

void GraphObject::setParentAndName(GraphObject* newParent, GraphObject* object, const char* name) {
    object->setParent(newParent);
    object->name().set(name ? name : "");
}

void GraphObject::changeOrigin(GraphObject* object, GraphObject* newOrigin, bool compareValues) {
    if (!newOrigin) {
        if (object->hasRealOrigin()) {
            object->origin_->removeHeir(object);
            object->takeOwnValuesNotifying();
        }
        object->origin_ = nullptr;
        object->pendingOriginPath_.clear();
        for (GraphObject* child = object->firstChild_; child; child = child->nextSibling_)
            if (!child->coreObject_)
                changeOrigin(child, nullptr, compareValues);
        return;
    }
    if (object->hasRealOrigin() && object->origin_ != newOrigin) {
        if (!compareValues)
            keepAppearance(object, newOrigin);
        object->origin_->removeHeir(object);
    }
    // Another class, or an origin that derives from the object, leaves it its own origin.
    object->setOrigin(newOrigin);
    reinheritAttributes(object, compareValues);
    for (GraphObject* child = object->firstChild_; child; child = child->nextSibling_) {
        if (child->coreObject_)
            continue;
        GraphObject* match = newOrigin->findNamesake(child->getName());
        if (match != child->origin_ || child->origin_ == child)
            changeOrigin(child, match, compareValues);
    }
}

GraphObject* GraphObject::findNamesake(const char* childName) const {
    for (GraphObject* child = firstChild_; child; child = child->nextSibling_)
        if (compareNamesNoCase(child->getName(), childName) == 0)
            return child;
    return nullptr;
}

void GraphObject::takeOwnValuesNotifying() {
    for (const std::unique_ptr<Attribute>& own : attributes_)
        if (own)
            own->makeOwn(true);
}

void GraphObject::keepAppearance(GraphObject* object, GraphObject* newOrigin) {
    if (newOrigin == object)
        newOrigin = nullptr;
    for (int i = 0; i < object->attributeCount(); ++i) {
        Attribute* own = object->attribute(i);
        if (!own || own->hasFlag(Attribute::owned))
            continue;
        const Attribute* same = sameSettingOf(newOrigin, i);
        if (!same || !own->sharesValueWith(*same))
            own->makeOwn(false);
    }
}

void GraphObject::reinheritAttributes(GraphObject* object, bool compareValues) {
    GraphObject* origin = object->hasRealOrigin() ? object->origin_ : nullptr;
    for (int i = 0; i < object->attributeCount(); ++i) {
        Attribute* own = object->attribute(i);
        if (!own || (own->hasFlag(Attribute::owned) && !own->hasFlag(Attribute::ownedByDefault)))
            continue;
        const Attribute* same = sameSettingOf(origin, i);
        if (compareValues && (!same || !own->isSameKindAndValue(*same)))
            own->makeOwn(true);
        else
            own->reinherit(true, 0);
    }
}

void GraphObject::detachHeirs(GraphObject* object, bool recursive) {
    for (int i = object->heirCount() - 1; i >= 0; i = std::min(i - 1, object->heirCount() - 1)) {
        GraphObject* heir = object->heir(i);
        if (heir->hasRealOrigin()) {
            heir->origin_->removeHeir(heir);
            heir->takeOwnValuesNotifying();
        }
        heir->origin_ = nullptr;
        heir->pendingOriginPath_.clear();
        for (GraphObject* child = heir->firstChild_; child; child = child->nextSibling_)
            if (!child->coreObject_)
                changeOrigin(child, nullptr, false);
    }
    if (recursive)
        for (GraphObject* child = object->firstChild_; child; child = child->nextSibling_)
            detachHeirs(child, true);
}

void GraphObject::rebaseHeirs(GraphObject* oldOrigin, GraphObject* newOrigin) {
    for (int i = oldOrigin->heirCount() - 1; i >= 0;
         i = std::min(i - 1, oldOrigin->heirCount() - 1))
        changeOrigin(oldOrigin->heir(i), newOrigin, false);
}

void GraphObject::redefineInheritance(GraphObject* object, GraphObject* newOrigin) {
    object->takeOwnValuesNotifying();
    rememberOrigin(object, object->hasRealOrigin() ? object->origin_ : nullptr);
    RedefineInheritance(newOrigin).run(object);
}

void GraphObject::redefineInheritanceFromPath(GraphObject* object, GraphObject* newOrigin) {
    const std::string& path = object->pendingOriginPath_;
    rememberOrigin(object, path.empty() ? nullptr : object->findByPath(path.c_str()));
    object->pendingOriginPath_.clear();
    RedefineInheritance(newOrigin).run(object);
}

void GraphObject::repairTree() {
    RepairObject().run(this);
}

void GraphObject::reworkImportedDescendants() {
    ReworkImportedDescendants().run(this);
}

void GraphObject::repairGraphicsTree() {
    RepairObjectGraphics(ModelStorage3D::fileCommonVersion()).run(this);
}

GraphObject* GraphObject::changeClass(const XQHRuntimeClass& target) {
    if (hasRealOrigin())
        return nullptr;
    return ChangeClassAndStore(target).run(this);
}

void GraphObject::rememberOrigin(const GraphObject* object, GraphObject* origin) {
    if (origin)
        rememberedOrigins().set(object, origin);
    else
        rememberedOrigins().remove(object);
}

bool GraphObject::rederiveFromCounterpart(GraphObject* source, const GraphObject* copyRoot,
                                          GraphObject* object) {
    GraphObject* counterpart = source->findByPath(object->getRelativePath(copyRoot));
    if (!object->hasRealOrigin()) {
        if (counterpart)
            object->setOrigin(counterpart);
        else
            keepAppearance(object, nullptr);
    } else if (object->origin_ != counterpart) {
        changeOrigin(object, counterpart, false);
    }
    return true;
}

bool GraphObject::isFreeStanding(const GraphObject* object) {
    return !object->hasRealOrigin() || !object->parent_;
}

bool GraphObject::isMovableOrConnector(const GraphObject* object) {
    return object->isKindOf(MovableObject::myClass) || object->isKindOf(Connector3D::myClass);
}

GraphObject* GraphObject::createCopy(int mode, GraphObject* parent, int) {
    return createGraphObject(parent, this, mode);
}

GraphObject* GraphObject::duplicate(GraphObject* parent, int mode, int flag) {
    GraphObject* copy = createCopy(mode, parent, flag);
    for (GraphObject* child = firstChild_; child; child = child->nextSibling_) {
        if (child->coreObject_ || child->hasFlag(notCopiedWithParent) ||
            (mode == 6 && !child->hasFlag(createdWithObject)))
            continue;
        GraphObject* childCopy = child->duplicate(copy, mode, 0);
        if (copy->lastChild_ != childCopy)
            copy->addChild(childCopy, 1);
    }
    return copy;
}

void GraphObject::copyChildrenIntoHeirs(GraphObject* object, GraphObject* source) {
    // Copies into the source itself must not be copied again.
    GraphObject* lastOfSource = source->lastChild_;
    for (GraphObject* child = source->firstChild_; child; child = child->nextSibling_) {
        if (!child->coreObject_) {
            GraphObject* copy = child->duplicate(object, 0, 0);
            if (object->lastChild_ != copy)
                object->addChild(copy, 1);
        }
        if (child == lastOfSource)
            break;
    }
    for (int i = object->heirCount() - 1; i >= 0; i = std::min(i - 1, object->heirCount() - 1))
        copyChildrenIntoHeirs(object->heir(i), object);
}

bool GraphObject::insertObject(GraphObject* container, GraphObject* object, const char* name,
                               bool propagate) {
    // Also without propagation: a container inside the object would make the tree a circle.
    const bool recursive = !visitChildrenUntil(
        object, [container](GraphObject* inside) { return !inside->derivesFrom(container); }, true);
    if (recursive)
        return false;
    if (object->parent_ != container)
        object->setParent(container);
    if (name)
        object->name().set(name);
    if (propagate)
        for (int i = container->heirCount() - 1; i >= 0;
             i = std::min(i - 1, container->heirCount() - 1)) {
            GraphObject* heir = container->heir(i);
            if (!heir->liesInModel())
                continue;
            GraphObject* copy = object->duplicate(container, 1, 0);
            adoptChildInHeirs(heir, copy);
            rederiveSubtree(object, copy);
        }
    return true;
}

void GraphObject::adoptChildInHeirs(GraphObject* parent, GraphObject* child) {
    if (child->parent_ != parent)
        child->setParent(parent);
    // The name follows the origin's again (and the parent files it under that name).
    child->name().reinherit(true, 0);
    for (int i = parent->heirCount() - 1; i >= 0; i = std::min(i - 1, parent->heirCount() - 1)) {
        GraphObject* heir = parent->heir(i);
        if (!heir->liesInModel())
            continue;
        GraphObject* copy = child->duplicate(parent, 4, 0);
        adoptChildInHeirs(heir, copy);
        rederiveSubtree(child, copy);
    }
}

void GraphObject::moveContentInto(GraphObject* object, GraphObject* target) {
    for (GraphObject* child = object->lastChild_; child;) {
        GraphObject* next = child->prevSibling_;
        if (child->isKindOf(MovableObject::myClass))
            child->setParent(target);
        else
            insertObject(target, child, nullptr, true);
        child = next;
    }
}

bool GraphObject::liesInModel() {
    GraphObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return top == root();
}

void GraphObject::rederiveSubtree(GraphObject* source, GraphObject* copy) {
    visitChildren(
        copy, [&](GraphObject* object) { return rederiveFromCounterpart(source, copy, object); },
        true);
}

// Graphic groups of the object; its scene node in the scene and the views.

namespace {

template <class Kind> Kind* attributeOfKind(const GraphObject& object, int index) {
    Attribute* attribute = object.attribute(index);
    return attribute && attribute->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(attribute)
                                                                    : nullptr;
}

bool boolSetting(const GraphObject& object, int index) {
    const auto* setting = attributeOfKind<Attribute_Bool>(object, index);
    return setting && setting->value();
}

bool containsAll(const std::vector<std::string>& list, const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    });
}

template <class Step> void forEachViewFromLast(Step step) {
    const std::vector<OptView*>& views = OptViewList::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        step(**view);
}

bool isGraphicGroupNode(const JtNode* node) {
    return node && node->type() == KvGraphic::classType();
}

bool isStateGroupNode(const JtNode* node) {
    return node && node->type() == KvStateGroup::classType();
}

// The words of the group list's entries.
constexpr std::string_view externalWord = "external";
constexpr std::string_view internalWord = "internal";
constexpr std::string_view notVisibleWord = "not visible";

std::string comboEnding(bool internal, bool visible) {
    std::string ending = " (";
    ending += internal ? internalWord : externalWord;
    if (!visible) {
        ending += ", ";
        ending += notVisibleWord;
    }
    return ending + ")";
}

} // namespace

KvGraphic* GraphObject::getDefaultGraphic() const {
    return getDefaultGraphicGroup(*sceneNode_);
}

KvContent* GraphObject::getContentNode() const {
    return getContent(*sceneNode_);
}

KvGraphic* GraphObject::getGeneratedGroup(int n) {
    KvGraphic* defaultGroup = getOrCreateGraphicGroup(*sceneNode_, JtString());
    if (!defaultGroup || !defaultGroup->hasGraphicFlag(KvGraphic::generated) || n < 0)
        return nullptr;
    if (n == 0)
        return defaultGroup;
    int found = 0;
    for (int i = 1; i < sceneNode_->numChildren(); ++i) {
        JtNode* child = sceneNode_->child(i);
        if (isGraphicGroupNode(child) &&
            static_cast<KvGraphic*>(child)->hasGraphicFlag(KvGraphic::generated) && ++found == n)
            return static_cast<KvGraphic*>(child);
    }
    return nullptr;
}

int GraphObject::visitGeneratedGroups(const std::function<void(KvGraphic&)>& callback) {
    getOrCreateGraphicGroup(*sceneNode_, JtString());
    int count = 0;
    for (int i = 0; KvGraphic* group = graphicGroupAt(*sceneNode_, i); ++i)
        if (group->hasGraphicFlag(KvGraphic::generated)) {
            callback(*group);
            ++count;
        }
    return count;
}

void GraphObject::applyAutoGraphicsSetting() {
    if (boolSetting(*this, autoGraphicsActiveAttribute)) {
        if (KvGraphic* group = getOrCreateGraphicGroup(*sceneNode_, JtString()))
            group->setGraphicFlag(KvGraphic::generated, true);
        invalidateDefaultGraphic();
        return;
    }
    KvGraphic* group = getDefaultGraphic();
    if (!group || !group->hasGraphicFlag(KvGraphic::generated))
        return;
    group->setGraphicFlag(KvGraphic::generated, false);
    defaultGraphicValid_ = true;
    if (Attribute* settings = attribute(graphicSettingsAttribute))
        settings->notifyAfterChange(nullptr);
}

void GraphObject::syncGraphicGroupList(int index, const std::vector<std::string>& names,
                                       bool ownGraphicsFirst) {
    auto* list = attributeOfKind<AttrStringArray>(*this, index);
    if (!list || (names.size() == list->value().size() && containsAll(list->value(), names)))
        return;
    if (ownGraphicsFirst && !hasOwnGraphics())
        takeOwnGraphics();
    list->set(names);
}

void GraphObject::syncVisibleGraphicGroups() {
    syncGraphicGroupList(visibleGraphicsAttribute, listVisibleGraphicGroups(*sceneNode_), false);
}

void GraphObject::syncInternalGraphicGroups() {
    syncGraphicGroupList(internalGraphicsAttribute, listInternalGraphicGroups(*sceneNode_), true);
}

void GraphObject::syncLockedGraphicGroups() {
    syncGraphicGroupList(lockedGraphicsAttribute, listLockedGraphicGroups(*sceneNode_), true);
}

void GraphObject::syncGraphicGroupLists(const KvGraphic& group) {
    const std::uint8_t flags = group.graphicFlags();
    if (flags & KvGraphic::visible)
        syncVisibleGraphicGroups();
    if (flags & KvGraphic::internal)
        syncInternalGraphicGroups();
    if (flags & KvGraphic::locked)
        syncLockedGraphicGroups();
}

void GraphObject::applyGraphicGroupSettings() {
    const std::vector<std::string> names = listGraphicGroupNames(*sceneNode_);
    using Apply = void (*)(const KvObject&, const std::vector<std::string>&);
    const std::pair<int, Apply> lists[] = {
        {visibleGraphicsAttribute, applyVisibleGraphicGroups},
        {internalGraphicsAttribute, applyInternalGraphicGroups},
        {lockedGraphicsAttribute, applyLockedGraphicGroups},
    };
    // A list that dropped names was changed through its setter, whose announcement applies it.
    for (const auto& [index, apply] : lists)
        if (auto* list = attributeOfKind<AttrStringArray>(*this, index);
            list && !list->retainNames(names))
            apply(*sceneNode_, list->value());
    applyGraphicGroupVisibility();
}

bool GraphObject::hasOwnGraphics() const {
    const Attribute* settings = attribute(graphicSettingsAttribute);
    return !settings || settings->hasFlag(Attribute::owned);
}

void GraphObject::takeOwnGraphics() {
    for (const auto& [index, notify] : {std::pair{graphicSettingsAttribute, true},
                                        {internalGraphicsAttribute, false},
                                        {lockedGraphicsAttribute, false}})
        if (Attribute* setting = attribute(index))
            setting->makeOwn(notify);
    matchGraphicsToSettings();
}

void GraphObject::matchGraphicsToSettings() {
    GraphObject* origin = getOrigin();
    if (!origin) {
        GraphObject* const* remembered = rememberedOrigins().find(this);
        origin = remembered ? *remembered : nullptr;
    }
    if (!origin || origin == this || !origin->sceneNode_)
        return;
    const bool wantShared = !hasOwnGraphics();
    if (wantShared != haveSameGraphicGroups(*sceneNode_, *origin->sceneNode_))
        copyGraphicsFrom(*origin, wantShared);
}

bool GraphObject::setGraphicSettingsInheritance(bool inherit) {
    Attribute* settings = attribute(graphicSettingsAttribute);
    if (!settings || inherit != settings->hasFlag(Attribute::owned))
        return false;
    if (!inherit) {
        takeOwnGraphics();
        return true;
    }
    settings->reinherit(true, 0);
    if (settings->hasFlag(Attribute::owned))
        return true;
    for (const int index :
         {internalGraphicsAttribute, lockedGraphicsAttribute, visibleGraphicsAttribute})
        if (Attribute* list = attribute(index))
            list->reinherit(true, 0);
    matchGraphicsToSettings();
    return true;
}

void GraphObject::prepareGraphicPathChange(KvPath& path) {
    if (path.length() > 1 && isGraphicGroupNode(path.node(1)))
        ownGraphicsForPath(path);
    else if (isStateGroupNode(path.node(1)))
        ownStatesForPath(path);
}

void GraphObject::ownGraphicsForPath(KvPath& path) {
    if (hasOwnGraphics())
        return;
    if (path.node(0) != sceneNode_.get() || !isGraphicGroupNode(path.node(1))) {
        takeOwnGraphics();
        return;
    }
    const std::vector<std::int32_t> indices = pathToIndices(path);
    takeOwnGraphics();
    indicesToPath(path, indices);
}

void GraphObject::ownStatesForPath(KvPath& path) {
    Attribute* states = attribute(stateSettingsAttribute);
    if (!states || states->hasFlag(Attribute::owned))
        return;
    if (path.node(0) != sceneNode_.get() || !isStateGroupNode(path.node(1))) {
        states->makeOwn(true);
        return;
    }
    const std::vector<std::int32_t> indices = pathToIndices(path);
    states->makeOwn(true);
    indicesToPath(path, indices);
}

bool GraphObject::confirmOwnGraphics() {
    if (hasOwnGraphics())
        return true;
    const std::u16string* question = EngineStrings::find(cutInheritanceQuestion);
    if (showMessage(question ? question->c_str() : u"", buttonsYesNo, iconQuestion) == answerNo)
        return false;
    // The answer may have come while something else gave the object its own.
    if (!hasOwnGraphics())
        setGraphicSettingsInheritance(false);
    return true;
}

bool GraphObject::confirmGraphicEdit(const KvPath& path) {
    if (path.length() > 1 && isGraphicGroupNode(path.node(1)))
        return confirmOwnGraphics();
    if (path.length() > 1 && isStateGroupNode(path.node(1)))
        if (Attribute* states = attribute(stateSettingsAttribute);
            states && !states->hasFlag(Attribute::owned))
            states->makeOwn(true);
    return true;
}

void GraphObject::notifyGraphicPathChanged(const KvPath& path) {
    const int index = path.length() >= 2 && isGraphicGroupNode(path.node(1))
                          ? graphicSettingsAttribute
                          : stateSettingsAttribute;
    if (Attribute* settings = attribute(index))
        settings->notifyAfterChange(nullptr);
}

void GraphObject::importGraphicNode(JtNode& node, const JtString& groupName) {
    const JtRef<JtNode> keep(&node);
    const GraphicChangeScope scope(*this);
    KvGraphic* group = getOrCreateGraphicGroup(*sceneNode_, groupName);
    if (!group)
        return;
    if (!isGraphicGroupNode(&node)) {
        group->appendChild(keep);
        return;
    }
    const auto& source = static_cast<const KvGraphic&>(node);
    for (int i = 0; i < source.numChildren(); ++i)
        group->appendChild(JtRef<JtNode>(source.child(i)));
}

void GraphObject::replaceDefaultGraphic(JtNode& node) {
    const JtRef<JtNode> keep(&node);
    {
        const GraphicChangeScope scope(*this);
        KvGraphic* group = getOrCreateGraphicGroup(*sceneNode_, JtString());
        if (!group)
            return;
        group->removeAllChildren();
        if (!isGraphicGroupNode(&node)) {
            group->appendChild(keep);
        } else {
            const auto& source = static_cast<const KvGraphic&>(node);
            for (int i = 0; i < source.numChildren(); ++i)
                group->appendChild(JtRef<JtNode>(source.child(i)));
        }
    }
    OptViewList::requestFullRedraw();
}

void GraphObject::clearDefaultGraphic() {
    const GraphicChangeScope scope(*this);
    if (KvGraphic* group = getDefaultGraphic())
        group->removeAllChildren();
}

void GraphObject::copyGraphicsFrom(GraphObject& other, bool share) {
    if (&other == this || !other.sceneNode_)
        return;
    copyGraphicGroupsFrom(*sceneNode_, *other.sceneNode_, share);
    applyGraphicGroupSettings();
}

JtGroup* GraphObject::importGraphicFile(const std::string& path, const JtString& groupName,
                                        std::string& error) {
    const JtRef<JtGroup> imported = GraphicFileImport::readGraphicFile(path, error);
    if (!imported)
        return nullptr;
    const GraphicChangeScope scope(*this);
    KvGraphic* group = getOrCreateGraphicGroup(*sceneNode_, groupName);
    return group && group->appendChild(imported) ? imported.get() : nullptr;
}

void GraphObject::attachSceneNodeToParent(GraphObject* parent) {
    if (!parent || !parent->sceneNode_)
        return;
    KvContent* content = getOrCreateContent(*parent->sceneNode_);
    if (!content)
        return;
    KvContent* current = nullptr;
    for (int i = sceneNode_->numParents() - 1; i >= 0 && !current; --i)
        if (sceneNode_->parent(i)->type() == KvContent::classType())
            current = static_cast<KvContent*>(sceneNode_->parent(i));
    if (current != content) {
        const JtRef<KvObject> keep(sceneNode_);
        if (current)
            current->removeChild(sceneNode_.get());
        if (!content->appendChild(keep))
            return;
    }
    updateViewVisibility();
}

bool GraphObject::isInternal() const {
    return boolSetting(*this, internalAttribute);
}

void GraphObject::updateViewVisibility() {
    if (OptViewList::count() == 0) {
        sceneNode_->setTravMask(isInternal() ? 0 : JtNode::allViews);
        return;
    }
    forEachViewFromLast(
        [&](const OptView& view) { updateObjectVisibilityInView(*sceneNode_, view); });
}

void GraphObject::applyGraphicGroupVisibility() {
    applyVisibilityToGraphicGroups(*sceneNode_);
    forEachViewFromLast([&](const OptView& view) { applyGraphicGroupsInView(*sceneNode_, view); });
}

bool GraphObject::applyContentVisibility() {
    KvContent* content = getContentNode();
    if (!content)
        return false;
    const bool showContent = boolSetting(*this, showContentAttribute);
    content->setTravMask(showContent ? JtNode::allViews : 0);
    forEachViewFromLast([&](const OptView& view) {
        const bool shown = view.object() == this || showContent;
        content->setTravMask(shown ? content->travMask() | view.maskBit()
                                   : content->travMask() & ~view.maskBit());
    });
    return true;
}

void GraphObject::setPickable(bool pickable) {
    sceneNode_->setPickable(pickable);
}

bool GraphObject::hasUserGraphics() const {
    return findFirstUserGraphicGroup(*sceneNode_) != nullptr;
}

bool GraphObject::isViewRoot(const GraphObject* object) {
    const std::vector<OptView*>& views = OptViewList::views();
    return std::any_of(views.begin(), views.end(),
                       [&](const OptView* view) { return view->object() == object; });
}

bool GraphObject::isViewRootOfSeveralViews(const GraphObject* object) {
    const std::vector<OptView*>& views = OptViewList::views();
    return std::count_if(views.begin(), views.end(),
                         [&](const OptView* view) { return view->object() == object; }) >= 2;
}

void GraphObject::attachLoadedSceneNode(const JtRef<KvObject>& node,
                                        const std::array<int, 4>& commonVersion) {
    if (!node || node == sceneNode_)
        return;
    if (KvContent* oldContent = getContent(*sceneNode_); oldContent && oldContent->numChildren()) {
        KvContent* newContent = getOrCreateContent(*node);
        while (oldContent->numChildren() > 0) {
            const JtRef<JtNode> child(oldContent->child(oldContent->numChildren() - 1));
            oldContent->removeChild(oldContent->numChildren() - 1);
            newContent->appendChild(child);
        }
    }
    sceneNode_->removeAllChildren();
    detachKvObject(*sceneNode_);
    sceneNode_ = node;
    sceneNode_->linkGraphObject(this);
    KvGraphic* defaultGroup = getOrCreateGraphicGroup(*sceneNode_, JtString());
    constexpr std::array<int, 4> firstVersionWithGroupedGeometry{1, 3, 0, 6};
    if (defaultGroup && commonVersion < firstVersionWithGroupedGeometry &&
        defaultGroup->numChildren() == 0) {
        for (int i = 0; i < sceneNode_->numChildren();) {
            JtNode* child = sceneNode_->child(i);
            if (child->isA(KvGroup::classType())) {
                ++i;
                continue;
            }
            const JtRef<JtNode> keep(child);
            sceneNode_->removeChild(i);
            defaultGroup->appendChild(keep);
        }
    }
    applyAutoGraphicsSetting();
}

bool GraphObject::fillGraphicGroupCombo(std::vector<std::string>& entries, int& selected,
                                        bool preferInternal) const {
    entries.clear();
    selected = -1;
    bool final = false;
    for (int i = 0; const KvGraphic* group = graphicGroupAt(*sceneNode_, i); ++i) {
        if (group->hasGraphicFlag(KvGraphic::generated))
            continue;
        const bool visible = group->hasGraphicFlag(KvGraphic::visible);
        const bool internal = group->hasGraphicFlag(KvGraphic::internal);
        entries.push_back(getJtNodeName(*group).toUtf8() + comboEnding(internal, visible));
        const int entry = static_cast<int>(entries.size()) - 1;
        if (entry == 0) {
            selected = 0;
            final = visible && (!preferInternal || internal);
        } else if (!final && (visible || internal)) {
            selected = entry;
            final = visible && internal;
        }
    }
    return entries.size() > 1;
}

KvGraphic* GraphObject::findGraphicGroupByComboText(const std::string& text) const {
    // Longest first; the shortest is cut off unseen when none of the others ends the text.
    const std::string endings[] = {comboEnding(true, false), comboEnding(false, false),
                                   comboEnding(true, true), comboEnding(false, true)};
    std::size_t cut = endings[3].size();
    for (std::size_t i = 0; i < 3; ++i)
        if (text.ends_with(endings[i])) {
            cut = endings[i].size();
            break;
        }
    const std::string name = text.substr(0, text.size() > cut ? text.size() - cut : 0);
    return findGraphicGroup(*sceneNode_, JtString::fromUtf8(name));
}

bool GraphObject::filesChildByName(const GraphObject&) const {
    return false;
}

void GraphObject::declareAttributes(std::int32_t declaringClass, int firstIndex, const int* kinds,
                                    int count, const GraphObject* origin, int mode) {
    const auto last = static_cast<std::size_t>(firstIndex + count);
    if (attributes_.size() < last)
        attributes_.resize(last);
    for (int i = count - 1; i >= 0; --i) {
        const int index = firstIndex + i;
        attributes_[static_cast<std::size_t>(index)] =
            createAttributeOfKind(kinds[i], declaringClass, index, this,
                                  origin ? origin->attribute(index) : nullptr, mode);
    }
}

// Animation lists and MU instances.

void GraphObject::copyAttributeValuesQuietly(const GraphObject& from) {
    const int count = std::min(attributeCount(), from.attributeCount());
    for (int i = 0; i < count; ++i) {
        Attribute* own = attribute(i);
        const Attribute* other = from.attribute(i);
        if (!own || !other || own->key() != other->key() || own == other)
            continue;
        const bool attached = own->hasFlag(Attribute::attached);
        own->setFlag(Attribute::attached, false);
        own->assignFrom(*other);
        own->setFlag(Attribute::attached, attached);
    }
}

GraphObject* GraphObject::resolveAnimationObject() {
    const auto* link =
        dynamic_cast<const Attribute_ObjectLink*>(attribute(animationObjectAttribute));
    GraphObject* target = link ? link->resolve() : nullptr;
    return target && target->isKindOf(StationaryObject::myClass) ? target : this;
}

// Stream block of the keyword text.

namespace {

// The registered names of the settings, by index.
constexpr const char* graphObjectAttributeNames[GraphObject::lastAttributeIndex + 1] = {
    "Name",
    "Internal",
    "VisibleGraphics",
    "InternalGraphics",
    "LockedGraphics",
    "GraphicSettings",
    "Position",
    "ShowContent",
    "Scale",
    "Mirror",
    "Rotation",
    "MUAniPaths",
    "AnimationObject",
    "AutoGraphicsActive",
    "MUSideToAttach",
    "MUAniArea",
    "StateSettings",
};

const bool graphObjectAttributeNamesRegistered =
    (AttributeNames::registerNames(GraphObject::classNumber, graphObjectAttributeNames, 0,
                                   GraphObject::lastAttributeIndex + 1),
     true);

} // namespace

void GraphObject::writeToStream(ObjFileWriter& writer) const {
    ObjectStreamBlock::write(*this, writer);
}

int GraphObject::readFromStream(ObjFileReader& reader) {
    return ObjectStreamBlock::read(*this, reader);
}

bool GraphObject::skipAttributeOnWrite(const Attribute&, ObjFileWriter&) const {
    return false;
}

int GraphObject::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(graphObjectAttributeNames, 0, lastAttributeIndex + 1);
        return built;
    }();
    return index.find(name);
}

// Statistics display and state display refresh.
bool GraphObject::refreshStateDisplays() {
    bool changed = false;
    for (GraphObject* child = firstChild_; child; child = child->nextSibling_) {
        if (child->coreObject_) {
            const std::uint32_t states = VantrixAPI::getStates(child->coreObject_);
            if (states != child->displayedStates_) {
                child->displayedStates_ = states;
                if (KvStateGroup* group =
                        child->sceneNode_ ? getStateGroup(*child->sceneNode_) : nullptr)
                    showStates(*group, states);
                else if (VantrixAPI3D::getModelSettings3D().showStateColors)
                    child->colourByState(states);
                changed = true;
            }
        }
        if (child->fillList_ && VantrixAPI::IsMUAnimation() && child->refreshFillList())
            changed = true;
        const auto* showContent =
            dynamic_cast<const Attribute_Bool*>(child->attribute(showContentAttribute));
        if (showContent && showContent->value() && child->refreshStateDisplays())
            changed = true;
    }
    return changed;
}

bool GraphObject::refreshFillList() {
    if (!fillList_ || !coreObject_)
        return false;
    const std::vector<FillingInformation>& now =
        VantrixAPI::windowsFacade().getFluidFilling(coreObject_);
    const auto same = [](const FillingInformation& shown, const FillingInformation& current) {
        return shown.colour == current.colour &&
               std::fabs(shown.fraction - current.fraction) < fillLevelTolerance;
    };
    if (std::equal(fillList_->begin(), fillList_->end(), now.begin(), now.end(), same))
        return false;
    *fillList_ = now;
    showFillLevels();
    return true;
}

void GraphObject::showFillLevels() {}

void GraphObject::reapplyStates() {
    if (KvStateGroup* group = sceneNode_ ? getStateGroup(*sceneNode_) : nullptr)
        showStates(*group, displayedStates_);
}

void GraphObject::deleteStatistics() {
    // A deletion takes the object's heirs along, which may be siblings: the others are held by
    // links.
    GenObjLinkList charts;
    for (GraphObject* child = lastChild_; child; child = child->prevSibling_) {
        if (child->hasFlag(statisticsObject))
            charts.add(child);
    }
    charts.deleteLinkedObjects();
}

bool GraphObject::canAdopt(const GraphObject* child) const {
    if (!child)
        return false;
    for (const GraphObject* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (ancestor == child)
            return false;
    return true;
}

AttrIndexedAnimations* GraphObject::getAnimationsAttribute(int kind) {
    if (kind < AnimationPathRow::muPaths || kind > AnimationPathRow::cameraPaths)
        return nullptr;
    return AnimationPathRow::pathListOf(*this, static_cast<AnimationPathRow::Kind>(kind));
}

namespace {

// The point a new animation of the form starts with; the segment time is not set.
std::vector<std::vector<double>> defaultAnimationPoints(int pointForm) {
    switch (pointForm) {
    case 0:
        return {{0, 0, 0, 0, 0, 0, -1, AnimationData::noDuration}};
    case 1:
        return {{0, 0, 0, 0, AnimationData::noDuration}};
    case 2:
        return {{0, 0, 0, AnimationData::noDuration}};
    default:
        return {};
    }
}

} // namespace

MUAnimationRedirections<AnimationData>& GraphObject::muAnimationRedirections() {
    if (!muRedirections_)
        muRedirections_ = std::make_unique<MUAnimationRedirections<AnimationData>>();
    return *muRedirections_;
}

bool GraphObject::createAnimation(int kind, int pointForm, const char* name) {
    AttrIndexedAnimations* list = getAnimationsAttribute(kind);
    if (!list || !name || list->animationIndex(name) >= 0)
        return false;
    list->notifyBeforeChange();
    list->makeOwn(false);
    list->addAnimation(name, defaultAnimationPoints(pointForm));
    list->notifyAfterChange(nullptr);
    return true;
}

bool GraphObject::renameAnimation(int kind, const char* oldName, const char* newName) {
    AttrIndexedAnimations* list = getAnimationsAttribute(kind);
    if (!list || !newName || list->animationIndex(newName) >= 0)
        return false;
    const int index = list->animationIndex(oldName);
    if (index < 0)
        return false;
    list->notifyBeforeChange();
    list->makeOwn(false);
    list->setAnimationName(index, newName);
    list->notifyAfterChange(nullptr);
    return true;
}

void GraphObject::createDefaultGraphic() {}

void GraphObject::ensureDefaultGraphics() {
    if (!subtreeDefaultGraphicsValid_) {
        for (GraphObject* child = firstChild_; child; child = child->nextSibling_)
            child->ensureDefaultGraphics();
        subtreeDefaultGraphicsValid_ = true;
    }
    if (!defaultGraphicValid_) {
        createDefaultGraphic();
        defaultGraphicValid_ = true;
    }
}

void GraphObject::freezeGeneratedGraphics() {
    createDefaultGraphic();
    defaultGraphicValid_ = true;
    for (int i = 0; KvGraphic* group = graphicGroupAt(*sceneNode_, i); ++i)
        group->setGraphicFlag(KvGraphic::generated, false);
}

// Settings of older texts; points along the sides of the graphics box.

bool GraphObject::readLegacyAttribute(const Attribute& read, const char* keyword,
                                      const std::array<int, 4>& commonVersion) {
    return LegacyObjectSettings::read(*this, read, keyword, commonVersion);
}

GraphObject::Extent GraphObject::pointOnBoundingBoxSidePlan(int side, double percent) const {
    JtBBox box;
    getGraphicsBox(box);
    const double fraction = percent / 100;
    Extent point;
    if (side & 1) {
        point.x = box.min[0] + (box.max[0] - box.min[0]) * fraction;
        point.y = side == 1 ? box.max[1] : box.min[1];
    } else {
        point.x = side != 0 ? box.min[0] : box.max[0];
        point.y = box.max[1] - (box.max[1] - box.min[1]) * fraction;
    }
    point.lowestZ = box.min[2];
    point.highestZ = box.max[2];
    return point;
}

DCoordinate3d GraphObject::pointOnBoundingBoxSide(int side, double percent) const {
    const Extent point = pointOnBoundingBoxSidePlan(side, percent);
    return {point.x, point.y, (point.lowestZ + point.highestZ) / 2};
}

bool GraphObject::createStatistics(std::span<const double> values) {
    OptViewList::requestRedraw();
    deleteStatistics();
    GraphObject* chart = createGraphObject(nullptr, nullptr, 0);
    chart->setFlag(statisticsObject, true);
    if (isKindOf(NwObjFolder3D::myClass))
        setParentAndName(this, chart, StatisticsChart::objectName);
    else
        insertObject(this, chart, StatisticsChart::objectName, false);
    const JtBBox& box = getBoundingBox(false);
    static_cast<Attribute_Coordinate*>(chart->attribute(positionAttribute))
        ->set(DCoordinate3d{(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                            box.max[2]});
    KvGraphic* graphic = chart->getDefaultGraphic();
    if (!graphic)
        return true;
    for (const StatisticsChart::Box& part : StatisticsChart::layout(values)) {
        const JtRef<JtNode> shape(createBoxPrimitive(part.size));
        NodeMaterialRecord material;
        material.diffuse = part.color;
        material.transparency = part.transparency;
        shape->appendAttribute(createJtMaterial(material));
        if (part.offset != DCoordinate3d{0, 0, 0})
            setNodeTransform(*shape, makeTranslation(part.offset));
        graphic->appendChild(shape);
    }
    return true;
}

bool GraphObject::colourByState(std::uint32_t states) {
    // The states that tell most about an object, in the order they win.
    static constexpr std::uint32_t tellingStates[] = {0x8, 0x1, 0x100};
    if (!sceneNode_)
        return false;
    for (std::uint32_t state : tellingStates) {
        if ((states & state) == 0 || !currentSpec)
            continue;
        const StateStyle& style = currentSpec->stateStyle(SpecInterface::styleIndexOf(state));
        return style.material && replaceStateMaterial(*sceneNode_, style.material);
    }
    removeStateMaterial(*sceneNode_);
    return false;
}

void GraphObject::stateSettingsChanged(const Attribute& settings) {
    if (!sceneNode_)
        return;
    const auto* changed = dynamic_cast<const Attr<StateSettings>*>(&settings);
    const std::uint8_t* before = rememberedStates().find(this);
    if (changed && before && *before != changed->value().type) {
        rebuildStateDisplay(*sceneNode_);
        reapplyStates();
        return;
    }
    KvStateGroup* group = getStateGroup(*sceneNode_);
    if (!group)
        return;
    GraphObject* origin = getOrigin();
    if (!origin)
        if (GraphObject* const* remembered = rememberedOrigins().find(this))
            origin = *remembered;
    if (origin && origin != this && origin->sceneNode_) {
        const bool share = !settings.hasFlag(Attribute::owned);
        const KvStateGroup* theirs = getStateGroup(*origin->sceneNode_);
        // Shared indicators are the origin's own nodes.
        const bool shared =
            theirs && (theirs == group || (group->numChildren() > 0 && theirs->numChildren() > 0 &&
                                           group->child(0) == theirs->child(0)));
        if (share != shared) {
            rebuildStateDisplay(*sceneNode_, origin->sceneNode_.get(), share);
            reapplyStates();
            return;
        }
    }
    WorldScale worldScale = neutralWorldScale;
    accumulateWorldScale(worldScale);
    placeStateGroup(*group, worldScale);
}

// Points and outline sides of a given box.

DCoordinate3d GraphObject::referencePointOfBox(const JtBBox& box, int type,
                                               const DCoordinate3d* towards) {
    if (type == sideNone)
        return {};
    const DCoordinate3d c = boxCentre(box);
    switch (type) {
    case sideLowX:
        return {box.min[0], c.y, c.z};
    case sideHighX:
        return {box.max[0], c.y, c.z};
    case sideTowards:
        return towards ? pointTowards(box, c, *towards) : c;
    case sideHighY:
        return {c.x, box.max[1], c.z};
    case sideLowY:
        return {c.x, box.min[1], c.z};
    case sideTop:
        return {c.x, c.y, box.max[2]};
    default:
        return {};
    }
}

GraphObject::Extent GraphObject::extentOfBox(const JtBBox& box, int type) {
    const DCoordinate3d c = boxCentre(box);
    Extent extent{0, 0, box.min[2], box.max[2]};
    switch (type) {
    case sideLowX:
        extent.x = box.min[0];
        extent.y = c.y;
        break;
    case sideHighX:
        extent.x = box.max[0];
        extent.y = c.y;
        break;
    case sideHighY:
        extent.x = c.x;
        extent.y = box.max[1];
        break;
    case sideLowY:
        extent.x = c.x;
        extent.y = box.min[1];
        break;
    case sideTop:
        extent.x = c.x;
        extent.y = c.y;
        break;
    default:
        break;
    }
    return extent;
}

// Robots.

GraphObject::Matrix4 GraphObject::getRestTransform() const {
    WorldScale scale = neutralWorldScale;
    accumulateWorldScale(scale);
    Matrix4 rest = placementMatrix();
    const double deviation = (scale[0] - 1) * (scale[0] - 1) + (scale[1] - 1) * (scale[1] - 1) +
                             (scale[2] - 1) * (scale[2] - 1);
    if (deviation < 1e-12 && scale[3] == 0 && scale[4] == 0 && scale[5] == 0)
        return rest;
    const DCoordinate3d position = coordinateSetting(positionAttribute);
    rest(3, 0) = position.x * scale[0] + scale[3];
    rest(3, 1) = position.y * scale[1] + scale[4];
    rest(3, 2) = position.z * scale[2] + scale[5];
    return rest;
}
