#include "Korvant3D/model/Network3D.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedVector.h"
#include "Korvant3D/model/AttrIndexedVectors.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/CoreChildKind.h"
#include "Korvant3D/model/LegacyAnimationPaths.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/pages/CPropPageCameraAnimation.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PointClouds.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

XQHRuntimeClass Network3D::myClass{&StationaryObject::myClass, 0, 0, "Network", sizeof(Network3D)};
const std::int32_t Network3D::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer networkRecord(&Network3D::myClass);

constexpr int networkAttributeKinds[] = {kindBackgroundColor, kindIndexedAnimations,
                                         kindPointCloudConfiguration, kindNetworkViewOptions};
constexpr const char* networkAttributeNames[] = {"BackgroundColor", "CameraAniPaths",
                                                 "PointCloudConfiguration", "ViewOptions"};
constexpr int networkAttributeCount = static_cast<int>(std::size(networkAttributeKinds));
static_assert(std::size(networkAttributeNames) == std::size(networkAttributeKinds));

const bool networkAttributeNamesRegistered =
    (AttributeNames::registerNames(Network3D::classNumber, networkAttributeNames,
                                   Network3D::backgroundColorAttribute, networkAttributeCount),
     true);

// No colour of its own.
constexpr BackgroundColor frameWithoutBackground{0xFFFFFFFFu, 0};
// The settings of older texts: the camera paths in lists of their own, the connections option
// on its own. A block of another kind is dropped, answering as each keyword did.
enum class LegacyConversion { points, rotations, cycleTimes, metaPaths, showConnections };
struct LegacyKeyword {
    const char* keyword;
    const XQHRuntimeClass* kind;
    LegacyConversion conversion;
    bool droppedOfOtherKind;
};
const LegacyKeyword legacyKeywords[] = {
    {"AniPathCamera", &AttrIndexedVectors::myClass, LegacyConversion::points, true},
    {"AniRotationCamera", &AttrIndexedVectors::myClass, LegacyConversion::rotations, true},
    {"AniCycleTimesCamera", &AttrIndexedVector::myClass, LegacyConversion::cycleTimes, true},
    {"CameraAniMetapaths", &AttrIndexedVectors::myClass, LegacyConversion::metaPaths, false},
    {"ShowConnections", &Attribute_Bool::myClass, LegacyConversion::showConnections, false},
};

Attribute_NetworkViewOptions& viewOptionsOf(const Network3D& network) {
    return *static_cast<Attribute_NetworkViewOptions*>(
        network.attribute(Network3D::viewOptionsAttribute));
}

} // namespace

Network3D::Network3D(GraphObject* parent, GraphObject* origin, int mode)
    : StationaryObject(parent, origin, mode) {
    declareAttributes(classNumber, backgroundColorAttribute, networkAttributeKinds,
                      networkAttributeCount, origin, mode);
    if (origin)
        return;
    // A frame class stands in workers' way with each of its bound parts.
    static_cast<Attribute_Int*>(attribute(obstacleForWorkerAttribute))->set(3);
    auto* showContent = static_cast<Attribute_Bool*>(attribute(showContentAttribute));
    if (showContent->hasFlag(Attribute::owned))
        showContent->set(false);
    auto* background = static_cast<Attr<BackgroundColor>*>(attribute(backgroundColorAttribute));
    if (background->hasFlag(Attribute::owned))
        background->setQuietly(frameWithoutBackground);
}

Network3D::~Network3D() {
    PointClouds::releaseFrameCloud(*this);
}

int Network3D::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(networkAttributeNames, backgroundColorAttribute, networkAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : StationaryObject::lookupAttributeIndex(name);
}

bool Network3D::readLegacyAttribute(const Attribute& read, const char* keyword,
                                    const std::array<int, 4>& commonVersion) {
    const auto* row = std::find_if(
        std::begin(legacyKeywords), std::end(legacyKeywords), [keyword](const LegacyKeyword& k) {
            return keyword && compareNamesNoCase(k.keyword, keyword) == 0;
        });
    if (row == std::end(legacyKeywords))
        return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
    if (read.getMetaClass() != row->kind)
        return row->droppedOfOtherKind;
    if (row->conversion == LegacyConversion::showConnections) {
        setViewOption(NetworkViewOptions::connectionsVisible,
                      static_cast<const Attribute_Bool&>(read).value());
        return false;
    }
    if (!LegacyAnimationPaths::heldOwnValue(read))
        return false;
    auto& cameraPaths = *static_cast<AttrIndexedAnimations*>(attribute(cameraAniPathsAttribute));
    const auto& lists = [&read]() -> const std::vector<NamedPointList>& {
        return static_cast<const AttrIndexedVectors&>(read).value();
    };
    switch (row->conversion) {
    case LegacyConversion::points:
        LegacyAnimationPaths::takePoints(cameraPaths, lists());
        break;
    case LegacyConversion::rotations:
        LegacyAnimationPaths::takeRotations(cameraPaths, lists(), commonVersion);
        break;
    case LegacyConversion::cycleTimes:
        LegacyAnimationPaths::takeCycleTimes(cameraPaths,
                                             static_cast<const AttrIndexedVector&>(read).value());
        break;
    case LegacyConversion::metaPaths:
        LegacyAnimationPaths::takeMetaPaths(cameraPaths, lists(), commonVersion);
        break;
    case LegacyConversion::showConnections:
        break;
    }
    return false;
}

void Network3D::attributeChanged(Attribute* changed, const void* source) {
    if (changed == attribute(viewOptionsAttribute))
        applyViewOptionsInViews();
    if (changed == attribute(cameraAniPathsAttribute))
        CPropPageCameraAnimation::pathsChangedOutside(*this);
    StationaryObject::attributeChanged(changed, source);
}

void Network3D::applyViewOptionsInViews() {
    const Attribute* changed = attribute(viewOptionsAttribute);
    const std::vector<OptView*>& views = OptViewList::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        GraphObject* shown = (*view)->object();
        if (!shown || !shown->isKindOf(myClass))
            continue;
        // A frame that inherits the options shows them as the changed frame does.
        auto* frame = static_cast<Network3D*>(shown);
        const Attribute* options = frame->attribute(viewOptionsAttribute);
        if (frame != this && (!options || !changed || !options->sharesValueWith(*changed)))
            continue;
        (*view)->setShowExternalGraphics(
            frame->viewOptions().has(NetworkViewOptions::externalGraphicsVisible));
        if (KvObject* node = frame->sceneNode())
            applyGraphicGroupsInView(*node, **view);
        // A view drawn in a window follows every option.
        if ((*view)->root())
            (*view)->applyDisplayOptions(frame->viewOptions().word);
    }
    OptViewList::requestRedraw();
}

void Network3D::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    const auto* showContent = static_cast<const Attribute_Bool*>(attribute(showContentAttribute));
    if (!showContent->value()) {
        StationaryObject::getBoundingBoxIn(matrix, out);
        return;
    }
    JtBBox groups;
    if (KvObject* node = sceneNode())
        for (int i = 0; i < node->numChildren(); ++i) {
            JtNode* child = node->child(i);
            if (!child || !child->isA(KvGraphic::classType()) ||
                !static_cast<KvGraphic*>(child)->hasGraphicFlag(KvGraphic::visible))
                continue;
            const JtBBox box = child->bBoxRaw();
            if (!box.isEmpty())
                transformBox(getNodeTransform(*child), groups, box);
        }
    if (!groups.isEmpty())
        transformBox(matrix, out, groups);
    for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isInternal() || child->isKindOf(MovableObject::myClass))
            continue;
        // The local matrix is an engine-wide record that the child's own measuring reuses.
        const Matrix4 childMatrix = child->getLocalMatrix().mult(matrix);
        child->getBoundingBoxIn(childMatrix, out);
    }
}

NetworkViewOptions Network3D::viewOptions() const {
    return viewOptionsOf(*this).value();
}

void Network3D::setViewOptions(NetworkViewOptions options) {
    if (options.word != viewOptions().word)
        viewOptionsOf(*this).set(options);
}

void Network3D::setViewOption(NetworkViewOptions::Bit bit, bool on) {
    NetworkViewOptions options = viewOptions();
    options.set(bit, on);
    setViewOptions(options);
}

bool Network3D::filesChildByName(const GraphObject& child) const {
    return !child.isKindOf(MovableObject::myClass);
}

bool Network3D::addIndexedChild(GraphObject* child, bool makeUnique) {
    if (child && !filesChildByName(*child)) {
        GraphObject::addChild(child, 1);
        return true;
    }
    return childIndex_.fileChild(*this, child, makeUnique, [this](const char* name) {
        return makeUniqueNameInNetwork(*this, name);
    });
}

void Network3D::addChild(GraphObject* child, int flag) {
    addIndexedChild(child, flag != 0);
}

void Network3D::removeChild(GraphObject* child) {
    if (!child)
        return;
    if (filesChildByName(*child))
        childIndex_.remove(child);
    GraphObject::removeChild(child);
}

GraphObject* Network3D::findChild(const char* name) const {
    return childIndex_.find(name);
}

int Network3D::reindexChild(GraphObject* child, const char* oldName) {
    return childIndex_.reindex(child, oldName);
}

GraphObject* Network3D::findByPath(const char* path) {
    if (!path)
        return nullptr;
    if (GraphObject* found = GraphObject::findByPath(path))
        return found;
    const char* dot = std::strchr(path, '.');
    const std::string first(path, dot ? static_cast<std::size_t>(dot - path) : std::strlen(path));
    GraphObject* child = childIndex_.find(first.c_str());
    if (!child)
        return nullptr;
    return dot ? child->findByPath(dot + 1) : child;
}

GraphObject* Network3D::duplicate(GraphObject* parent, int mode, int skipCoreBound) {
    GraphObject* copy = createCopy(mode, parent, skipCoreBound);
    for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if ((skipCoreBound && child->coreObject()) || child->hasFlag(notCopiedWithParent) ||
            (mode == 6 && !child->hasFlag(createdWithObject)))
            continue;
        GraphObject* childCopy = child->duplicate(copy, mode, skipCoreBound);
        if (copy->lastChild() != childCopy)
            copy->addChild(childCopy, 1);
    }
    return copy;
}

void Network3D::linkCoreObject(NwObj* coreFrame, bool recursive) {
    GraphObject::linkCoreObject(coreFrame, recursive);
    if (!recursive)
        return;
    linkChildrenToCore(
        *this, coreFrame, [this](const char* name) { return makeUniqueNameInNetwork(*this, name); },
        [](GraphObject&) {}, false);
}

bool Network3D::isNameFreeInNetworkAndHeirs(const Network3D& network, const char* name) {
    if (network.childIndex_.find(name))
        return false;
    for (int i = network.heirCount() - 1; i >= 0; --i) {
        const GraphObject* heir = network.heir(i);
        if (heir->isKindOf(myClass) &&
            !isNameFreeInNetworkAndHeirs(static_cast<const Network3D&>(*heir), name))
            return false;
    }
    return true;
}

const char* Network3D::makeUniqueNameInNetwork(const Network3D& network, const char* name) {
    return ChildNameIndex::uniqueName(name, [&network](const char* candidate) {
        return !isNameFreeInNetworkAndHeirs(network, candidate);
    });
}

void Network3D::placeInNetwork(Network3D& network, GraphObject* object, const char* name) {
    if (!object || object == &network)
        return;
    for (const GraphObject* above = network.parent(); above; above = above->parent())
        if (above == object)
            return;
    if (object->parent() != &network) {
        object->setParent(&network);
        object->attachSceneNodeToParent(&network);
    }
    if (name) {
        GraphObject* holder = network.findChild(name);
        if (holder && holder != object)
            holder->setUniqueName(makeUniqueNameInNetwork(network, name));
        object->setName(name);
    } else {
        object->setName(nullptr);
    }
    for (GraphObject* child = object->firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(MovableObject::myClass))
            static_cast<MovableObject*>(child)->assignInstanceNumber();
    object->setFlag(createdWithObject, false);
}

void Network3D::addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world) {
    StationaryObject::addWorkerObstacleOutline(map, world);
    if (obstacleForWorker() != 3)
        return;
    for (GraphObject* child = firstChild(); child; child = child->nextSibling())
        if (child->coreObject() && child->isKindOf(StationaryObject::myClass))
            static_cast<StationaryObject*>(child)->addWorkerObstacleOutline(
                map, child->getLocalMatrix().mult(world));
}
