#include "Korvant3D/model/GraphObject.h"

#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/locale/CharacterClass.h"

#include <algorithm>
#include <cstring>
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

// The answers of getPath and getRelativePath, overwritten by the next call.
std::string pathBuffer;
std::string relativePathBuffer;

// Counts a bulk step for the time of the constructor, never below 0 afterwards.
class LoadDepthStep {
public:
    LoadDepthStep() { ++loadDepth; }
    LoadDepthStep(const LoadDepthStep&) = delete;
    LoadDepthStep& operator=(const LoadDepthStep&) = delete;
    ~LoadDepthStep() {
        if (loadDepth > 0)
            --loadDepth;
    }
};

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
    } else {
        setDefaultValues();
        sceneNode_->setGraphicsLoaded(true);
    }
    setDefaultName();
}

GraphObject::~GraphObject() {
    rememberedOrigins().remove(this);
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
    setOwnDefault<Attribute_Int>(attribute(mirrorAttribute), 0);
    setOwnDefault<Attribute_Bool>(attribute(showContentAttribute), true);
    setOwnDefault<Attribute_Int>(attribute(muSideToAttachAttribute), defaultMUSideToAttach);
}

Attribute* GraphObject::attribute(int index) const {
    return index >= 0 && index < attributeCount()
               ? attributes_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void GraphObject::attributeWillChange(Attribute*) {}

void GraphObject::attributeChanged(Attribute*, const void*) {}

Attribute_String& GraphObject::name() const {
    return static_cast<Attribute_String&>(*attributes_[nameAttribute]);
}

void GraphObject::deleteObject() {
    setFlag(deleting, true);
    if (currentSpec)
        currentSpec->deletePathToolsOf(this);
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
}

const char* GraphObject::getName() const {
    return name().value().c_str();
}

bool GraphObject::hasOwnName() const {
    return name().hasFlag(Attribute::owned);
}

void GraphObject::setName(const char* text) {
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
    if (!child || child == this)
        return;
    for (const GraphObject* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        if (ancestor == child)
            return; // an ancestor as its own descendant would make the tree a circle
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
}

void GraphObject::unlinkChild(GraphObject* child) {
    (child->prevSibling_ ? child->prevSibling_->nextSibling_ : firstChild_) = child->nextSibling_;
    (child->nextSibling_ ? child->nextSibling_->prevSibling_ : lastChild_) = child->prevSibling_;
    child->prevSibling_ = nullptr;
    child->nextSibling_ = nullptr;
}

void GraphObject::setParent(GraphObject* newParent) {
    if (newParent == parent_)
        return;
    if (parent_)
        parent_->removeChild(this);
    if (newParent)
        newParent->addChild(this, 1);
    parent_ = newParent;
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
