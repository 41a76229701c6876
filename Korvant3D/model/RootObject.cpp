/*
 * Builds and takes down the top of the object tree together with its scene, and keeps the two in
 * step when a stored scene is loaded. With a context, the constructor links context, partition and
 * scene node in that order; attachLoadedScene() later swaps the node below the same partition, and
 * the destructor unlinks it again. The grid passes both ways: the constructor copies it from the
 * core's settings, attributeChanged() writes it back. Initial values are set quietly, so that they
 * do not come back through attributeChanged(). The static helpers turn older colour texts, grid
 * boxes and foreign scene nodes into the forms used here.
 */
#include "Korvant3D/model/RootObject.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtPartition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

XQHRuntimeClass RootObject::myClass{&NwObjFolder3D::myClass, 0, 0, "RootObject",
                                    sizeof(RootObject)};
// Has to stand above rootAttributeNamesRegistered, which uses it: dynamic initialisation within
// one source follows the order of definition.
const std::int32_t RootObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer rootRecord(&RootObject::myClass);

// LastViewpoint and CameraMarks hold viewpoint records, ViewParam one text per window.
constexpr int kindCameraDataArray = 11;
// Runs parallel to rootAttributeNames and to the enum that starts at lastViewpointAttribute: entry
// i describes attribute 23 + i, so entry 3 is the grid at 26. A new setting needs its place in all
// three.
constexpr int rootAttributeKinds[] = {kindCameraDataArray, kindStringArray, kindCameraDataArray,
                                      kindGridConfiguration};
constexpr const char* rootAttributeNames[] = {"LastViewpoint", "ViewParam", "CameraMarks",
                                              "GridConfiguration"};

// The comma expression makes the registration happen during static initialisation; the bool only
// gives the call a place to stand.
const bool rootAttributeNamesRegistered =
    (AttributeNames::registerNames(RootObject::classNumber, rootAttributeNames,
                                   RootObject::lastViewpointAttribute,
                                   static_cast<int>(std::size(rootAttributeNames))),
     true);

// Settings a stationary object adds: its own animation paths, their rotation axis and centre.
constexpr int selfAniPathsAttribute = 17;
constexpr int aniRotationAxisAttribute = 18;
constexpr int aniRotationCenterAttribute = 19;

// The settings the root does not store.
constexpr int unstoredRootAttributes[] = {GraphObject::internalAttribute,
                                          GraphObject::visibleGraphicsAttribute,
                                          GraphObject::positionAttribute,
                                          GraphObject::showContentAttribute,
                                          GraphObject::scaleAttribute,
                                          GraphObject::mirrorAttribute,
                                          GraphObject::rotationAttribute,
                                          GraphObject::muAniPathsAttribute,
                                          GraphObject::animationObjectAttribute,
                                          GraphObject::muSideToAttachAttribute,
                                          selfAniPathsAttribute,
                                          aniRotationAxisAttribute,
                                          aniRotationCenterAttribute};

// The one light of a model's scene: grey from the viewer's side, without highlights.
constexpr float lightGrey = 127.0f / 255.0f;
constexpr JtLight::Color lightDiffuse{lightGrey, lightGrey, lightGrey, 1};
constexpr JtLight::Color lightSpecular{0, 0, 0, 1};

bool isPlacementSetting(int index) {
    return index == GraphObject::positionAttribute || index == GraphObject::scaleAttribute ||
           index == GraphObject::mirrorAttribute || index == GraphObject::rotationAttribute;
}

// Returns a reference into the core's settings, so assigning to the result changes the model's
// grid directly.
GridConfigurationData& gridOfModel() {
    return VantrixAPI3D::getModelSettings3D().grid;
}

// A colour channel from a fraction of 1, cut to a byte; false for a value that is no finite
// number.
bool channelOf(const char* fraction, std::uint32_t& channel) {
    // strtod stops at the next '#', so the caller can pass a pointer into the middle of the whole
    // text. "0.5" gives 127.5 and is cut to 127; "2" is limited to 255 and "-1" to 0. Text without
    // a number reads as 0 and is accepted.
    const double value = std::strtod(fraction, nullptr) * 255.0;
    if (!std::isfinite(value))
        return false;
    channel = static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0)) & 0xFF;
    return true;
}

} // namespace

// Without a context the clipboard gets null instead of the core's clipboard, and the scene part is
// skipped, while the attributes are declared and filled in both cases.
RootObject::RootObject(KvModelContext* modelContext)
    : NwObjFolder3D(nullptr, nullptr, 0), modelContext_(modelContext) {
    clipboard_ = new Clipboard(modelContext ? VantrixAPI3D::getClipboard() : nullptr);
    if (modelContext) {
        JtPartition::setVersion(10, 1);
        const JtRef<JtPartition> partition(new JtPartition);
        modelContext->addLogicalSceneGraph(partition);
        const JtRef<JtInfiniteLight> light(new JtInfiniteLight);
        light->setDiffuseColor(lightDiffuse);
        light->setSpecularColor(lightSpecular);
        light->setDirection({0, 0, 1});
        const JtRef<JtLightSet> lights(new JtLightSet);
        lights->addLight(light);
        modelContext->replaceAttribute(lights);
        partition->appendChild(JtRef<JtNode>(sceneNode()));
        resetRootGraphics();
    }
    // The four attributes must be declared before the grid is set below, since attribute() is
    // asked for one of them.
    declareAttributes(classNumber, lastViewpointAttribute, rootAttributeKinds,
                      static_cast<int>(std::size(rootAttributeKinds)), nullptr, 4);
    static_cast<Attr<BackgroundColor>*>(attribute(backgroundColorAttribute))
        ->setQuietly(BackgroundColor{0xFFFFFFFFu, 0});
    static_cast<Attr<GridConfigurationData>*>(attribute(gridConfigurationAttribute))
        ->setQuietly(gridOfModel());
    static_cast<Attribute_Bool*>(attribute(internalAttribute))->setQuietly(true);
    static_cast<Attribute_String*>(attribute(nameAttribute))->setQuietly(rootName);
}

RootObject::~RootObject() {
    // The clipboard's objects go first, then the model's, "Heap" last of all.
    clipboard_->clear();
    if (this == currentRoot)
        if (GraphObject* heap = findChild(heapFolderName); heap && heap != lastChild()) {
            GraphObject::removeChild(heap);
            GraphObject::addChild(heap, 1);
        }
    // Parents are walked from the last to the first, because each removal shortens the node's
    // parent list. Only partitions let the node go here.
    if (KvObject* node = sceneNode())
        for (int i = node->numParents() - 1; i >= 0; --i)
            if (JtGroup* parent = node->parent(i); parent->isA(JtPartition::classType()))
                parent->removeChild(node);
    setFlag(deleted, true);
    // The list is asked for its last child again on every pass. A child that is still linked after
    // deleteObject() is taken out by hand; otherwise the loop would meet it again and not end.
    while (GraphObject* child = lastChild()) {
        child->deleteObject();
        if (lastChild() == child)
            removeChild(child);
    }
    // The clipboard outlives the children because removeChild() compares against it while they go.
    // The exchange clears the member before the clipboard's destructor runs, so a removeChild()
    // call from there finds null and goes straight to the folder.
    delete std::exchange(clipboard_, nullptr);
    modelContext_ = nullptr;
}

RootObject* RootObject::createRoot(bool withoutModelContext) {
    // This local reference keeps the new context alive until the root holds its own in
    // modelContext_.
    const JtRef<KvModelContext> context(withoutModelContext ? nullptr : new KvModelContext);
    auto* root = new RootObject(context.get());
    // The previous current root is not deleted here; whoever still needs it gone must do that
    // separately.
    currentRoot = root;
    return root;
}

void RootObject::attributeChanged(Attribute* changed, const void* source) {
    if (!changed)
        return;
    const int index = changed->index();
    if (index == nameAttribute) {
        auto* name = static_cast<Attribute_String*>(changed);
        // The name is put back quietly, since a normal set would report another change and enter
        // this method again.
        if (name->value() != rootName)
            name->setQuietly(rootName);
        return;
    }
    if (isPlacementSetting(index))
        return;
    if (index == gridConfigurationAttribute) {
        gridOfModel() = static_cast<Attr<GridConfigurationData>*>(changed)->value();
        return;
    }
    NwObjFolder3D::attributeChanged(changed, source);
}

void RootObject::removeChild(GraphObject* child) {
    // While an object belongs to the clipboard, the root's own child list must not be touched on
    // its behalf. The test on clipboard_ also covers the time in the destructor when it is already
    // null.
    if (child && clipboard_ && child->parent() == clipboard_)
        return;
    NwObjFolder3D::removeChild(child);
}

int RootObject::lookupAttributeIndex(const char* name) const {
    // Built once, on the first call, and shared by all roots. Own names are tried first, so the
    // folder is asked only when the index gives a negative result.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(rootAttributeNames, lastViewpointAttribute,
                  static_cast<int>(std::size(rootAttributeNames)));
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : NwObjFolder3D::lookupAttributeIndex(name);
}

bool RootObject::skipAttributeOnWrite(const Attribute& attribute, ObjFileWriter&) const {
    return std::find(std::begin(unstoredRootAttributes), std::end(unstoredRootAttributes),
                     attribute.index()) != std::end(unstoredRootAttributes);
}

int RootObject::readFromStream(ObjFileReader& reader) {
    const int result = NwObjFolder3D::readFromStream(reader);
    // Any result but a failure becomes the end of the model, so whatever the folder reports about
    // following blocks does not reach the caller.
    return result == ObjectStreamBlock::readFailed ? result : ObjectStreamBlock::endOfModel;
}

void RootObject::resetRootGraphics() {
    // Needs a scene node, so it is called only where the root has one: in the constructor with a
    // context and after a loaded scene is attached. It has to run again for each new node, because
    // the traversal mask and the group flags belong to the node and not to the root.
    KvObject* node = sceneNode();
    node->setTravMask(0);
    static_cast<AttrStringArray*>(attribute(visibleGraphicsAttribute))->setQuietly({});
    if (KvGraphic* group = getDefaultGraphicGroup(*node)) {
        group->setGraphicFlag(KvGraphic::visible, false);
        group->setGraphicFlag(KvGraphic::generated, true);
    }
    static_cast<Attribute_Bool*>(attribute(autoGraphicsActiveAttribute))->setQuietly(true);
}

void RootObject::runPassAfterModelLoad() {
    visitChildren(
        this,
        [](GraphObject* object) {
            // Objects without a scene node have no material to lose and are passed over.
            if (KvObject* node = object->sceneNode())
                removeStateMaterial(*node);
            return true;
        },
        false);
}

bool RootObject::parseColourText(const char* text, std::uint32_t& colour) {
    if (!text || text[0] != '#')
        return false;
    const char* second = std::strchr(text + 1, '#');
    // A second '#' decides the form. "#1#0.5#0" gives r 255, g 127, b 0 and thus 0x00007FFF. A
    // missing third part is refused, and colour is written only after all three channels were
    // read.
    if (second) {
        const char* third = std::strchr(second + 1, '#');
        if (!third || third[1] == '\0')
            return false;
        std::uint32_t r = 0;
        std::uint32_t g = 0;
        std::uint32_t b = 0;
        if (!channelOf(text + 1, r) || !channelOf(second + 1, g) || !channelOf(third + 1, b))
            return false;
        colour = r | g << 8 | b << 16;
        return true;
    }
    const std::string_view digits(text + 1);
    // Exactly six digits are demanded before strtoul, which would by itself accept blanks, a sign
    // or a shorter number. The cast to unsigned char is needed because isxdigit is undefined for
    // negative char values.
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return false;
    const unsigned long rgb = std::strtoul(text + 1, nullptr, 16);
    const auto rr = static_cast<std::uint32_t>(rgb >> 16 & 0xFF);
    const auto gg = static_cast<std::uint32_t>(rgb >> 8 & 0xFF);
    const auto bb = static_cast<std::uint32_t>(rgb & 0xFF);
    // The byte order turns round: "#FF8000" has red 0xFF in the top byte and becomes 0x000080FF.
    colour = rr | gg << 8 | bb << 16;
    return true;
}

void RootObject::gridExtentAround(const GridConfigurationData& grid, std::array<double, 6>& box) {
    // Starts at infinity, so that without a visible line the test below leaves the box as it is.
    double step = std::numeric_limits<double>::infinity();
    for (const GridConfigurationData::GridLine& line : grid.lines)
        if (line.visible)
            step = std::min(step, line.interval);
    // A step that is no positive finite length widens nothing (and would divide by zero).
    if (!(step > 0) || !std::isfinite(step))
        return;
    // Judged once before the loop, because the loop overwrites the limits; one reversed axis makes
    // all three start afresh.
    const bool valid = box[0] <= box[3] && box[1] <= box[4] && box[2] <= box[5];
    for (int axis = 0; axis < 3; ++axis) {
        double& low = box[static_cast<std::size_t>(axis)];
        double& high = box[static_cast<std::size_t>(axis + 3)];
        if (!valid) {
            low = -step;
            high = step;
            continue;
        }
        // With a step of 10, -25 to -12 gives f = -3 and c = -1 and becomes -30 to 0; 12 to 25
        // becomes 0 to 30. In both cases the box is drawn out to the origin. -5 to 12 gives f = -1
        // and c = 2 and becomes -20 to 30, one step more on each side. A limit that rounds to 0
        // also takes this last way.
        const double f = std::floor(low / step);
        const double c = std::ceil(high / step);
        if (f < 0 && c < 0) {
            low = f * step;
            high = 0;
        } else if (f > 0 && c > 0) {
            low = 0;
            high = c * step;
        } else {
            low = (f - 1) * step;
            high = (c + 1) * step;
        }
    }
}

JtRef<KvObject> RootObject::ensureKvObjectNode(JtNode* node) {
    if (node && node->isA(KvObject::classType()))
        return JtRef<KvObject>(static_cast<KvObject*>(node));
    // The new node belongs to currentRoot, so the root that is to own the scene must be current
    // before this is called.
    JtRef<KvObject> objectNode(new KvObject(currentRoot));
    if (!node)
        return objectNode;
    // Keeps the node alive while its parents let it go.
    const JtRef<JtNode> kept(node);
    // The attributes are not copied: the new node refers to the same ones as the old.
    for (int i = 0; i < node->numAttributes(); ++i)
        objectNode->appendAttribute(JtRef<JtAttribute>(node->attribute(i)));
    if (const JtString name = getJtNodeName(*node); !name.isEmpty())
        setJtNodeName(*objectNode, name);
    KvGraphic* defaultGroup = getOrCreateGraphicGroup(*objectNode, JtString());
    if (node->isA(JtGroup::classType())) {
        auto& group = static_cast<JtGroup&>(*node);
        // Index 0 is taken each time because the removal moves the others up, which also keeps
        // their order. The reference holds the child while it has no parent.
        while (group.numChildren() > 0) {
            const JtRef<JtNode> child(group.child(0));
            group.removeChild(0);
            if (child->isA(KvGroup::classType()))
                objectNode->appendChild(child);
            else
                defaultGroup->appendChild(child);
        }
    }
    // Goes backwards because each replacement takes a parent away from the old node. The new node
    // takes over the old one's position in each parent.
    for (int i = node->numParents() - 1; i >= 0; --i) {
        JtGroup* parent = node->parent(i);
        parent->replaceChild(parent->findChild(node), JtRef<JtNode>(objectNode.get()));
    }
    return objectNode;
}

int RootObject::attachLoadedScene(JtNode* scene, const std::array<int, 4>& commonVersion) {
    // A null scene is caught here, since ensureKvObjectNode() would make an empty node of it and
    // the load would pass for a success. On 255 nothing has been changed yet.
    const JtRef<KvObject> node = scene ? ensureKvObjectNode(scene) : JtRef<KvObject>();
    if (!node)
        return 255;
    JtPartition* partition = nullptr;
    if (KvObject* old = sceneNode())
        for (int i = old->numParents() - 1; i >= 0; --i)
            if (JtGroup* parent = old->parent(i); parent->isA(JtPartition::classType()))
                partition = static_cast<JtPartition*>(parent);
    // The partition is looked up through the old node, so this must happen before the new one is
    // attached. The reference keeps it alive while it is emptied and filled again.
    const JtRef<JtPartition> keptPartition(partition);
    if (partition)
        partition->removeAllChildren();
    attachLoadedSceneNode(node, commonVersion);
    // Has to follow the attaching, so that the loaded node is the one hidden, before the partition
    // shows it.
    resetRootGraphics();
    if (partition)
        partition->appendChild(JtRef<JtNode>(sceneNode()));
    return 1;
}
