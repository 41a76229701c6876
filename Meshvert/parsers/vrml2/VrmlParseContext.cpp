/*
 * Turns the parser's calls into an assembly tree. Stacks follow the nesting of the text:
 * nodeTypes_ holds an entry for each open node, while nodes_, transforms_, assemblies_ and
 * collectors_ hold what those nodes build. beginNode opens, fieldName and fieldDone fill the top
 * node, and endNode closes; DEF comes after the close, so lastClosedType_, pending_, currentPart_
 * and currentAssembly_ keep the last result for it. A prototype is recorded as text and parsed in
 * place when an instance ends, and an Inline is parsed by a second context. Name counters and the
 * chain of open Inlines are shared by all contexts.
 */
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"

#include "Meshvert/parsers/vrml2/CBoxNode.h"
#include "Meshvert/parsers/vrml2/CCylinderNode.h"
#include "Meshvert/parsers/vrml2/CDirectionalLightNode.h"
#include "Meshvert/parsers/vrml2/CElevationGridNode.h"
#include "Meshvert/parsers/vrml2/CExtrusionNode.h"
#include "Meshvert/parsers/vrml2/CImageTextureNode.h"
#include "Meshvert/parsers/vrml2/CIndexedFaceSetNode.h"
#include "Meshvert/parsers/vrml2/CIndexedLineSetNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/CPixelTextureNode.h"
#include "Meshvert/parsers/vrml2/CPointSetNode.h"
#include "Meshvert/parsers/vrml2/CSphereNode.h"
#include "Meshvert/parsers/vrml2/CSpotLightNode.h"
#include "Meshvert/parsers/vrml2/CTextureTransformNode.h"
#include "Meshvert/parsers/vrml2/CTransformNode.h"
#include "Meshvert/parsers/vrml2/CViewPointNode.h"
#include "Meshvert/parsers/vrml2/CollapsedParts.h"
#include "Meshvert/parsers/vrml2/CollapsedShape.h"
#include "Meshvert/parsers/vrml2/ExternProtoText.h"
#include "Meshvert/parsers/vrml2/FieldNameTable.h"
#include "Meshvert/parsers/vrml2/FieldTypes.h"
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/NodeTypeNames.h"
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/ScriptDefinition.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/UrlResolution.h"
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"
#include "Meshvert/parsers/vrml2/VrmlParser.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "Meshvert/parsers/vrml2/yy_scan_UTF.h"
#include "Meshvert/parsers/vrml2/yy_scan_buffer.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace meshvert {

namespace {

// DEF names and the paths kept for URL resolution are cut to these lengths.
constexpr std::size_t kDefNameLength = 255;
constexpr std::size_t kPathLength = 260;
constexpr std::size_t kDirectoryLength = 259;

// One flag for the whole run, not one for each context, which is why parseVrml2File puts the
// former value back after a file.
bool largeInput = false;

// Names of the assemblies opened for groups: each kind counts on its own, for the whole run.
long groupCounters[eLastBuiltInNode + 1] = {};
// Assemblies placed once more by a USE, all kinds together.
long instanceCounter = 0;
// Viewpoints become numbered design groups and model views of the root.
int designGroupCounter = 1;
int modelViewCounter = 1;
// How far ahead of the eye a model view's target lies.
constexpr float kTargetDistance = 5.0f;
// Name prefixes of the inlined files that no url names.
long inlineCounter = 0;
// The files of the Inlines being parsed, outermost first: a file inlined inside itself would
// be parsed without end, and so would a chain of fetched copies.
std::vector<std::string> openInlineFiles;
// The converted file is counted too, so at most 31 Inlines can stand inside one another.
constexpr std::size_t kDeepestInline = 32;

std::string groupAssemblyName(int type) {
    const char* base = "Group";
    switch (type) {
    case eBillboard:
        base = "Billboard";
        break;
    case eLOD:
        base = "Lod";
        break;
    case eSwitch:
        base = "Switch";
        break;
    case eTransform:
        base = "Transform";
        break;
    default:
        break;
    }
    // The counter is read before it grows, so the first Transform is Transform0 and the next
    // Transform1. The type indexes the counters and must be a built-in code.
    return base + std::to_string(groupCounters[type]++);
}

void addTransformType(MshkAssembly& assembly) {
    MshkHold<MshkProperty> property(
        MshkEntityFactory::createProperty("Type", MshkString("Transform"), 1, 1));
    assembly.addProperty(property.get());
}

// The value a table of (type, value) rows gives a type, or the fallback.
template <class Value, std::size_t N>
Value lookUpType(const std::pair<int, Value> (&table)[N], int type, Value fallback) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [type](const auto& row) { return row.first == type; });
    return found == std::end(table) ? fallback : found->second;
}

template <class T> std::unique_ptr<CGeometryNode> makeNode() {
    return std::make_unique<T>();
}

using GeometryMaker = std::unique_ptr<CGeometryNode> (*)();

// The geometry types translated; the others stand as empty entries.
constexpr std::pair<int, GeometryMaker> kGeometryMakers[] = {
    {eBox, &makeNode<CBoxNode>},
    {eCone, &makeNode<CConeNode>},
    {eCylinder, &makeNode<CCylinderNode>},
    {eElevationGrid, &makeNode<CElevationGridNode>},
    {eExtrusion, &makeNode<CExtrusionNode>},
    {eIndexedFaceSet, &makeNode<CIndexedFaceSetNode>},
    {eIndexedLineSet, &makeNode<CIndexedLineSetNode>},
    {ePointSet, &makeNode<CPointSetNode>},
    {eSphere, &makeNode<CSphereNode>},
};

// Null for a type without a maker, such as Text, which callers have to take into account.
std::unique_ptr<CGeometryNode> makeGeometryNode(int type) {
    const GeometryMaker make = lookUpType(kGeometryMakers, type, GeometryMaker{});
    return make ? make() : nullptr;
}

// What opening, closing, DEF and USE do with a node, by the family its type belongs to.
enum class NodeRole {
    // The role of a type without a row in kNodeRoles, such as Sound: opening it pushes a type
    // entry but no node.
    Other,
    Shape,
    Geometry,
    Group,
    Transform,
    Light,
    Appearance,
    Material,
    Data,
    Texture,
    TextureTransform,
    Viewpoint,
    Inline,
    FontStyle,
};

// One row changes opening, closing, DEF and USE together, because all of them ask roleOf. What
// openNode pushes for a role must match what endNode takes off for it.
constexpr std::pair<int, NodeRole> kNodeRoles[] = {
    {eAppearance, NodeRole::Appearance},
    {eBillboard, NodeRole::Group},
    {eBox, NodeRole::Geometry},
    {eColor, NodeRole::Data},
    {eCone, NodeRole::Geometry},
    {eCoordinate, NodeRole::Data},
    {eCylinder, NodeRole::Geometry},
    {eDirectionalLight, NodeRole::Light},
    {eElevationGrid, NodeRole::Geometry},
    {eExtrusion, NodeRole::Geometry},
    {eFontStyle, NodeRole::FontStyle},
    {eGroup, NodeRole::Group},
    {eImageTexture, NodeRole::Texture},
    {eIndexedFaceSet, NodeRole::Geometry},
    {eIndexedLineSet, NodeRole::Geometry},
    {eInline, NodeRole::Inline},
    {eLOD, NodeRole::Group},
    {eMaterial, NodeRole::Material},
    {eNormal, NodeRole::Data},
    {ePixelTexture, NodeRole::Texture},
    {ePointLight, NodeRole::Light},
    {ePointSet, NodeRole::Geometry},
    {eShape, NodeRole::Shape},
    {eSphere, NodeRole::Geometry},
    {eSpotLight, NodeRole::Light},
    {eSwitch, NodeRole::Group},
    {eTextureCoordinate, NodeRole::Data},
    {eTextureTransform, NodeRole::TextureTransform},
    {eTransform, NodeRole::Transform},
    {eViewpoint, NodeRole::Viewpoint},
};

NodeRole roleOf(int type) {
    return lookUpType(kNodeRoles, type, NodeRole::Other);
}

template <class T> std::unique_ptr<T> cloneAs(const CInstanceableNode& node) {
    // The class is checked while the unique_ptr still owns the copy, so a copy of another class is
    // freed and not leaked.
    std::unique_ptr<CInstanceableNode> copy = node.clone();
    if (!dynamic_cast<T*>(copy.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

// A Coordinate, Color, Normal or TextureCoordinate node into its slot of the geometry.
void placeDataNode(CGeometryNode& geometry, std::unique_ptr<CNode> node) {
    // Ownership is given up for the casts, and each branch either hands the pointer to a new
    // unique_ptr or deletes it.
    CNode* raw = node.release();
    if (auto* points = dynamic_cast<CCoordinateNode*>(raw))
        geometry.setCoordinate(std::unique_ptr<CCoordinateNode>(points));
    else if (auto* colors = dynamic_cast<CColorNode*>(raw))
        geometry.setColor(std::unique_ptr<CColorNode>(colors));
    else if (auto* normals = dynamic_cast<CNormalNode*>(raw))
        geometry.setNormal(std::unique_ptr<CNormalNode>(normals));
    else if (auto* pairs = dynamic_cast<CTextureCoordinateNode*>(raw))
        geometry.setTextureCoordinate(std::unique_ptr<CTextureCoordinateNode>(pairs));
    else
        delete raw;
}

// The types whose opening pushed a node that their closing leaves for a DEF.
bool pushesNode(int type) {
    // Light and Texture are not listed because closeLight and closeTexture set pending_
    // themselves, and closeViewpoint and closeTextureTransform take their nodes off the stack on
    // their own.
    switch (roleOf(type)) {
    case NodeRole::Appearance:
    case NodeRole::Data:
    case NodeRole::Geometry:
    case NodeRole::Inline:
    case NodeRole::Material:
    case NodeRole::Shape:
    case NodeRole::Transform:
        return true;
    default:
        return false;
    }
}

bool isLightType(int type) {
    return roleOf(type) == NodeRole::Light;
}

// The types a DEF stores a copy of.
bool clonedOnDefine(int type) {
    // Groups, Shapes, lights, Inlines and font styles are stored by branches of their own in
    // defineClosedNode and so count as false here.
    switch (roleOf(type)) {
    case NodeRole::Appearance:
    case NodeRole::Geometry:
    case NodeRole::Material:
    case NodeRole::Texture:
        return true;
    case NodeRole::Data:
        return type != eTextureCoordinate;
    default:
        return false;
    }
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool isNodeKind(int kind) {
    return kind == kSFNode || kind == kMFNode || kind == 62 || kind == 63;
}

bool isValueKind(int kind) {
    return (kind >= eFirstFieldValue && kind <= eLastFieldValue) ||
           (kind >= kSFInt32 && kind <= kMFVec2f);
}

} // namespace

// The callback holds this, so the context must stay at one address for as long as its value reader
// can report a problem. Without settings from the caller the context uses its own, and the prefix
// is cut to kNamePrefixLength characters.
VrmlParseContext::VrmlParseContext(std::string_view namePrefix, ConverterSettings* settings)
    : value_([this](std::string_view message) { reportValueProblem(message); }),
      settings_(settings ? settings : &ownSettings_),
      namePrefix_(namePrefix.substr(0, kNamePrefixLength)) {}

VrmlParseContext::~VrmlParseContext() = default;

bool VrmlParseContext::largeInputMode() {
    return largeInput;
}

void VrmlParseContext::setLargeInputMode(bool on) {
    largeInput = on;
}

void VrmlParseContext::setPath(const std::string& path) {
    path_ = path.substr(0, kPathLength);
    // The slash lets a url be appended directly: "models/car.wrl" gives "models/". A bare file
    // name has no parent and gives an empty directory, which leaves urls relative to the working
    // folder.
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (!directory.empty())
        directory += '/';
    directory_ = directory.substr(0, kDirectoryLength);
}

void VrmlParseContext::setTypeFromWord(std::string_view word) {
    if (const auto token = tokenOfTypeWord(word))
        currentFieldType_ = *token;
}

void VrmlParseContext::setTypeFromCode(int code) {
    currentFieldType_ = tokenOfTypeCode(code);
}

int VrmlParseContext::kindOfType() const {
    return kindOfToken(currentFieldType_);
}

int VrmlParseContext::currentScannerLine() const {
    return currentScanner_ ? currentScanner_->line() : 0;
}

void VrmlParseContext::reportValueProblem(std::string_view message) const {
    // The line comes from the scanner of the file and not from a node text being parsed inside it.
    // The precision bounds the print, since a string_view need not end in a null character.
    if (topLevelScanner_)
        std::printf("%.*s at line %d\n", static_cast<int>(message.size()), message.data(),
                    topLevelScanner_->line());
    else
        std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
}

// The root becomes the lowest entry of assemblies_. closeGroup leaves it there, and closeTransform
// takes a stack of one to hold the root alone.
void VrmlParseContext::setRootAssembly(MshkAssembly* root) {
    root_ = root;
    assemblies_.assign(1, root);
}

int VrmlParseContext::targetUnits() const {
    return settings_->ScaleUnitsTO;
}

template <class T> T* VrmlParseContext::topNodeAs() const {
    // A null entry, left by a node that was refused or not translated, gives null just as an empty
    // stack or another class does.
    return nodes_.empty() ? nullptr : dynamic_cast<T*>(nodes_.back());
}

// looseNodes_ owns the nodes that no other node holds, while nodes_ and pending_ carry plain
// pointers. The returned pointer can be used until dropLoose frees the node.
CNode* VrmlParseContext::keepLoose(std::unique_ptr<CNode> node) {
    looseNodes_.push_back(std::move(node));
    return looseNodes_.back().get();
}

// The returned owner is discarded, which frees the node. A node held by its parent is not in the
// list and stays alive, so endNode can pass whatever pending_ points to.
void VrmlParseContext::dropLoose(CNode* node) {
    takeLoose(node);
}

std::unique_ptr<CNode> VrmlParseContext::takeLoose(CNode* node) {
    const auto found = std::find_if(looseNodes_.begin(), looseNodes_.end(),
                                    [node](const auto& loose) { return loose.get() == node; });
    if (found == looseNodes_.end())
        return nullptr;
    std::unique_ptr<CNode> taken = std::move(*found);
    looseNodes_.erase(found);
    return taken;
}

// Each path puts exactly one entry onto nodeTypes_, so that endNode can take one off. A node given
// to an instance's field is captured first; otherwise the name is tried as a built-in type, then
// as a declared prototype, and last taken as unknown. A built-in name therefore wins over a
// prototype of the same name.
void VrmlParseContext::beginNode(std::string typeName) {
    nullFlag_ = false;
    defName_.clear();
    const auto type = nodeTypeOfName(typeName);
    if (pendingNodeField_.on && !declaringPrototype_) {
        captureNode(typeName);
        return;
    }
    // Only nodes directly in the declaration are recorded, as their text includes the nodes inside
    // them. If the PROTO began with 2 nodes open, a node is recorded while exactly 2 are open.
    if (declaringPrototype_ && nodeTypes_.size() == declarationDepth_)
        recordDeclaredNode(typeName);
    if (type && !declaringPrototype_) {
        // A DEF that follows this node must not find the result of an earlier Shape.
        currentPart_.reset();
        collectedShape_.reset();
        openNode(*type);
        return;
    }
    if (type) {
        nodeTypes_.push_back(*type);
        return;
    }
    const NodeDictionary::Entry* declared = prototypes_.find(typeName);
    if (declared && declared->proto()) {
        // The instance gets a copy, because fieldDone writes its values into the interface and a
        // second instance must start from the defaults again.
        instances_.push_back(std::make_unique<ProtoDefinition>(*declared->proto()));
        nodeTypes_.push_back(ePrototypeInstance);
        return;
    }
    // Neither built in nor declared: its own entry, so that its end leaves its parent open.
    nodeTypes_.push_back(eUnknownNode);
}

void VrmlParseContext::recordDeclaredNode(const std::string& typeName) {
    if (!currentScanner_)
        return;
    const std::string text = typeName + " {" + currentScanner_->readNodeBody(true) + "\n";
    // Between protoFieldBegin and protoFieldDone the node is a field's default value; otherwise it
    // belongs to the body that expandInstance parses.
    if (readingDefault_) {
        defaultNodes_ += text;
    } else if (currentPrototype_) {
        for (const char c : text)
            currentPrototype_->body().append(c);
    }
}

void VrmlParseContext::captureNode(const std::string& typeName) {
    std::string text = typeName + " {";
    if (currentScanner_)
        text += currentScanner_->readNodeBody();
    // The node closes at once, as an entry of its own.
    nodeTypes_.push_back(ePrototypeCapture);
    // Nodes of a list gather here line by line, and the text so far is stored after each one,
    // since fieldDone clears the pending field without storing it.
    pendingNodeField_.text += text;
    pendingNodeField_.text += '\n';
    if (!instances_.empty())
        keepInstanceValue(*instances_.back(), pendingNodeField_.name, pendingNodeField_.text);
    // A list takes nodes up to its field's end.
    if (tokenOfTypeCode(pendingNodeField_.kind) != kMFNode)
        pendingNodeField_ = {};
}

void VrmlParseContext::openNode(int type) {
    switch (roleOf(type)) {
    case NodeRole::Shape:
        // The one current Shape may not start again while its nodes are still being read.
        if (std::find(nodeTypes_.begin(), nodeTypes_.end(), eShape) != nodeTypes_.end()) {
            std::printf("VRML ERROR: Shape node inside shape node at line %d\n",
                        currentScannerLine());
            // The refused Shape still gets an entry, so its end does not close the Shape around
            // it, and a geometry inside it is refused in turn because its parent is not eShape.
            nodeTypes_.push_back(eUnknownNode);
            return;
        }
        shape_.reset();
        nodeTypes_.push_back(eShape);
        nodes_.push_back(&shape_);
        return;
    case NodeRole::Geometry:
        openGeometry(type);
        return;
    case NodeRole::Appearance:
        openAppearance();
        return;
    case NodeRole::Material:
        openMaterial();
        return;
    case NodeRole::Data:
        openDataNode(type);
        return;
    case NodeRole::Group:
        openGroup(type);
        return;
    case NodeRole::Transform:
        openTransform();
        return;
    case NodeRole::Light:
        openLight(type);
        return;
    case NodeRole::Viewpoint:
        settings_->sceneFlag = 1;
        nodes_.push_back(keepLoose(std::make_unique<CViewPointNode>()));
        nodeTypes_.push_back(eViewpoint);
        return;
    case NodeRole::Inline:
        inline_.reset();
        nodeTypes_.push_back(eInline);
        nodes_.push_back(&inline_);
        return;
    case NodeRole::Texture:
        openTexture(type);
        return;
    case NodeRole::TextureTransform:
        openTextureTransform();
        return;
    default:
        nodeTypes_.push_back(type);
        return;
    }
}

void VrmlParseContext::startCollectedEntry(int type) {
    // Both reading a geometry and placing one again with USE come through here, so a face or line
    // set starts an entry in the innermost collector either way. Outside collapsing, or with no
    // Group or Transform open, there is nothing to start.
    if (!collapsing() || collectors_.empty())
        return;
    if (type == eIndexedFaceSet)
        collectors_.back()->startFaceEntry();
    else if (type == eIndexedLineSet)
        collectors_.back()->startLineEntry();
}

void VrmlParseContext::openGeometry(int type) {
    startCollectedEntry(type);
    std::unique_ptr<CGeometryNode> geometry = makeGeometryNode(type);
    // A geometry belongs directly in a Shape. Elsewhere it is dropped, but a null entry takes its
    // place, so fieldDone ignores its fields and endNode has an entry to pop.
    if (!topTypeIs(eShape)) {
        std::printf("VRML ERROR: %s node outside shape node at line %d\n",
                    std::string(nodeNameOfType(type)).c_str(), currentScannerLine());
        geometry.reset();
    }
    // A geometry not translated stands as an empty entry, and its Shape has no geometry.
    nodes_.push_back(geometry.get());
    if (geometry)
        shape_.setGeometry(std::move(geometry));
    nodeTypes_.push_back(type);
}

void VrmlParseContext::openAppearance() {
    CAppearanceNode* appearance = nullptr;
    if (topTypeIs(eShape)) {
        shape_.setAppearance(std::make_unique<CAppearanceNode>());
        appearance = shape_.appearance();
    } else {
        std::printf("VRML ERROR: Appearance node outside shape node at line %d\n",
                    currentScannerLine());
    }
    nodes_.push_back(appearance);
    nodeTypes_.push_back(eAppearance);
}

void VrmlParseContext::openMaterial() {
    CNode* material = nullptr;
    auto* appearance = topTypeIs(eAppearance) ? topNodeAs<CAppearanceNode>() : nullptr;
    // With no node open the Material stands by itself and is kept so that a DEF can store a copy;
    // defineClosedNode then frees it.
    if (nodeTypes_.empty()) {
        material = keepLoose(std::make_unique<CMaterialNode>());
    } else if (appearance) {
        auto made = std::make_unique<CMaterialNode>();
        if (collapsing()) {
            // The number is the index of the row added next: the first Material gets 0 and the
            // second 1. Swapping the two lines would shift every number by one.
            made->setMaterialNumber(static_cast<int>(materials_.size()));
            materials_.emplace_back();
        }
        material = made.get();
        appearance->setMaterial(std::move(made));
    } else {
        std::printf("VRML ERROR: Material node outside shape node at line %d\n",
                    currentScannerLine());
    }
    nodes_.push_back(material);
    nodeTypes_.push_back(eMaterial);
}

void VrmlParseContext::openDataNode(int type) {
    std::unique_ptr<CNode> node;
    switch (type) {
    case eColor:
        node = std::make_unique<CColorNode>();
        break;
    case eCoordinate:
        node = std::make_unique<CCoordinateNode>();
        break;
    case eNormal:
        node = std::make_unique<CNormalNode>();
        break;
    default:
        node = std::make_unique<CTextureCoordinateNode>();
        break;
    }
    // The pointer is read before the move. It goes onto nodes_ to take the field values, whoever
    // owns the node.
    CNode* placed = node.get();
    // Inside a geometry the node fills the geometry's slot; anywhere else it stands alone.
    if (auto* geometry = nodeTypes_.empty() ? nullptr : topNodeAs<CGeometryNode>())
        placeDataNode(*geometry, std::move(node));
    else
        keepLoose(std::move(node));
    nodes_.push_back(placed);
    nodeTypes_.push_back(type);
}

void VrmlParseContext::openGroup(int type) {
    nodeTypes_.push_back(type);
    // A Switch, LOD or Billboard gets no collector, so the sets inside it go to the one around it.
    // endNode tests the same condition before closing one, which keeps collectors_ in step.
    if (type == eGroup && collapsing())
        collectors_.push_back(std::make_unique<GroupIFS>());
    openAssembly(groupAssemblyName(type));
}

void VrmlParseContext::openTransform() {
    nodeTypes_.push_back(eTransform);
    // transforms_ owns the node, and nodes_ below gets a plain pointer for the field values.
    // worldMatrix reads the whole stack, so spot lights and Viewpoints inside are placed by this
    // Transform too.
    transforms_.push_back(std::make_unique<CTransformNode>());
    if (collapsing())
        collectors_.push_back(std::make_unique<GroupIFS>());
    openAssembly(groupAssemblyName(eTransform));
    if (!assemblies_.empty() && assemblies_.back())
        addTransformType(*assemblies_.back());
    nodes_.push_back(transforms_.back().get());
}

void VrmlParseContext::openAssembly(const std::string& name) {
    MshkAssembly* parent = assemblies_.empty() ? nullptr : assemblies_.back();
    // Without a root, or inside an assembly that could not be made, nodes go nowhere.
    MshkHold<MshkAssembly> assembly(parent ? MshkEntityFactory::createAssembly(name.c_str(), 0, -1)
                                           : nullptr);
    // A null assembly is pushed as well, so closeGroup has an entry to pop, and groups inside it
    // find a null parent and are not made either.
    if (assembly) {
        assembly->setUnits(unitCodeOf(targetUnits()));
        parent->addChild(assembly.get());
    }
    // The parent holds it now.
    assemblies_.push_back(assembly.get());
}

void VrmlParseContext::endNode() {
    if (nodeTypes_.empty())
        return;
    const int type = nodeTypes_.back();
    // A node no other node holds waits only for a DEF right after it.
    if (pending_) {
        dropLoose(pending_);
        pending_ = nullptr;
    }
    if (type == ePrototypeCapture) {
        nodeTypes_.pop_back();
        return;
    }
    if (type == ePrototypeInstance) {
        expandInstance();
        return;
    }
    if (!declaringPrototype_) {
        switch (roleOf(type)) {
        case NodeRole::Shape:
            closeShape();
            break;
        case NodeRole::Transform:
            // The order matters: closeTransform hands the open assembly to buildAssembly,
            // closeCollector then reads the placement from that assembly, and closeGroup takes it
            // off the stack.
            closeTransform();
            if (collapsing())
                closeCollector(true);
            closeGroup();
            break;
        case NodeRole::Group:
            if (type == eGroup && collapsing())
                closeCollector(false);
            closeGroup();
            break;
        case NodeRole::Viewpoint:
            closeViewpoint();
            break;
        case NodeRole::Light:
            closeLight();
            break;
        case NodeRole::Texture:
            closeTexture();
            break;
        case NodeRole::TextureTransform:
            closeTextureTransform();
            break;
        case NodeRole::Inline:
            inlineUrl_ = inline_.url().value_or(std::string());
            parseInline(assemblies_.empty() ? nullptr : assemblies_.back());
            break;
        default:
            break;
        }
    }
    // closeShape and closeTransform still read defName_, so it is cleared after the switch.
    defName_.clear();
    nodeTypes_.pop_back();
    // defineClosedNode chooses what to store by this type, because the node's own entry is gone by
    // the time DEF comes.
    lastClosedType_ = type;
    // Lights and textures left their node pending themselves.
    if (isLightType(type) || roleOf(type) == NodeRole::Texture)
        return;
    pending_ = nullptr;
    if (!declaringPrototype_ && !nodes_.empty() && pushesNode(type)) {
        // pending_ owns nothing. A node that no parent took stays in looseNodes_ until a later
        // endNode drops it, if a DEF did not do so before.
        pending_ = nodes_.back();
        nodes_.pop_back();
    }
}

void VrmlParseContext::expandInstance() {
    // The body stands where the instance stood: its nodes open inside the instance's parent.
    nodeTypes_.pop_back();
    if (!instances_.empty()) {
        ProtoDefinition& instance = *instances_.back();
        const std::string body = instance.body().text();
        // Within a declaration the body stays text; it is expanded when an instance of the outer
        // prototype ends.
        if (!instance.flag && !body.empty() && !declaringPrototype_) {
            instance.flag = true;
            parseNodeText(body, "");
        }
        // The instance must stay on the stack during the parse, because fieldIs reads its field
        // values to resolve each IS in the body.
        instances_.pop_back();
    }
    defName_.clear();
    lastClosedType_ = ePrototypeInstance;
    pending_ = nullptr;
}

void VrmlParseContext::closeShape() {
    CGeometryNode* geometry = shape_.geometry();
    if (!geometry) {
        std::printf("WARNING: Shape node with no geometry at line %d. This node will be ignored.\n",
                    currentScannerLine());
        return;
    }
    const int type = geometry->nodeType();
    // An ignored line set leaves no part, and defineClosedNode makes the same test so that a DEF
    // stores nothing for it.
    if (settings_->IgnoreVrml2LineSets && type == eIndexedLineSet)
        return;
    // The collectors gather faces and lines but no points, so a point set is left out while
    // collapsing.
    if (collapsing() && type == ePointSet)
        return;
    if (collapsing() && !collectors_.empty() &&
        (type == eIndexedFaceSet || type == eIndexedLineSet)) {
        shape_.collectShape(*collectors_.back(), materials_);
        // The collected Shape has no part of its own to name, so its nodes are kept in case a DEF
        // follows. The reset gives the next Shape an empty node after the move.
        collectedShape_ = std::move(shape_);
        shape_.reset();
        return;
    }
    currentPart_ = shape_.emitShape(defName_, targetUnits());
    if (currentPart_ && !assemblies_.empty() && assemblies_.back())
        assemblies_.back()->addChild(currentPart_.get());
}

void VrmlParseContext::closeTransform() {
    if (transforms_.empty())
        return;
    if (!assemblies_.empty() && assemblies_.back() && assemblies_.size() > 1)
        transforms_.back()->buildAssembly(defName_, assemblies_.back(), targetUnits(),
                                          !settings_->CollapseFaceAndLineSets);
    transforms_.pop_back();
}

namespace {

// The placement of the assembly, identity when it has none.
Matrix4f placementOf(MshkAssembly& assembly) {
    Matrix4f m = identityMatrix();
    MshkTransform* transform = nullptr;
    double* values = nullptr;
    if (assembly.getTransform(transform) && transform->getMatrix(values))
        for (int i = 0; i < 16; ++i)
            m[i] = static_cast<float>(values[i]);
    // The array that getMatrix filled in and the reference that getTransform returned are given up
    // here.
    MshkEntityFactory::deleteMemory(values);
    if (transform)
        transform->unref();
    return m;
}

std::vector<MshkHold<MshkLight>> lightsOf(MshkAssembly* assembly) {
    std::vector<MshkHold<MshkLight>> lights;
    const int count = assembly ? assembly->numAttributes(MshkEntity::LIGHT) : 0;
    for (int i = 0; i < count; ++i) {
        MshkAttribute* attribute = nullptr;
        if (!assembly->getAttribute(i, MshkEntity::LIGHT, attribute))
            continue;
        if (auto* light = dynamic_cast<MshkLight*>(attribute))
            lights.emplace_back(light);
        else
            attribute->unref();
    }
    return lights;
}

} // namespace

void VrmlParseContext::closeCollector(bool transformEnd) {
    if (collectors_.empty())
        return;
    // The collector leaves the stack first, so that back() is then the one around it.
    std::unique_ptr<GroupIFS> closing = std::move(collectors_.back());
    collectors_.pop_back();
    GroupIFS* parent = collectors_.empty() ? nullptr : collectors_.back().get();
    MshkAssembly* assembly = assemblies_.empty() ? nullptr : assemblies_.back();
    // A lone face set goes up to the parent collector, so nested groups around it can end up empty
    // and be removed by closeGroup. With two or more sets, or with light groups, the faces are
    // written into this assembly. Inside another group, a Transform with 1 face set and 2 line
    // sets thus passes all 3 up; with 3 face sets it keeps both its faces and its lines.
    const bool single = closing->faceSetCount == 1 && closing->lightGroups.empty();
    const bool faces = closing->faceSetCount > 0 || !closing->lightGroups.empty();
    // What leaves a Transform's assembly takes its placement with it.
    const bool moved = transformEnd && assembly;
    const Matrix4f placement = moved ? placementOf(*assembly) : identityMatrix();
    if (single && parent) {
        if (moved)
            for (IFS& entry : closing->faces)
                entry.moveByMatrix(placement);
        // The lights standing in this assembly are passed along when lights are translated, as the
        // faces are about to leave it.
        parent->mergeFaces(std::move(closing->faces), settings_->translateLights
                                                          ? lightsOf(assembly)
                                                          : std::vector<MshkHold<MshkLight>>());
    } else if (faces) {
        writeCollectedFaces(*closing, assembly);
    }
    if (closing->lineSetCount == 0)
        return;
    // Lines go up with a lone face set or alone; beside faces written here they stay here.
    if (parent && (single || !faces)) {
        if (moved)
            for (ILS& entry : closing->lines)
                entry.moveByMatrix(placement);
        parent->appendLines(*closing);
    } else
        writeCollectedLines(*closing, assembly);
}

void VrmlParseContext::writeCollectedFaces(GroupIFS& collector, MshkAssembly* assembly) {
    emitFaceParts(collector.faces, materials_, assembly, targetUnits());
    collector.faces.clear();
    emitLightGroups(collector, materials_, assembly, targetUnits());
    collector.lightGroups.clear();
}

void VrmlParseContext::writeCollectedLines(GroupIFS& collector, MshkAssembly* assembly) {
    MshkHold<MshkPart> part = emitLinePart(collector.lines, targetUnits());
    if (part && assembly)
        assembly->addChild(part.get());
    collector.lines.clear();
}

void VrmlParseContext::closeGroup() {
    // The root stays open: it closes with the file.
    if (assemblies_.empty() || (root_ && assemblies_.size() == 1))
        return;
    currentAssembly_ = assemblies_.back();
    assemblies_.pop_back();
    // Collapsing leaves groups whose Shapes went up empty: they go.
    if (collapsing() && currentAssembly_ && currentAssembly_->numChildren() == 0) {
        if (!assemblies_.empty() && assemblies_.back())
            assemblies_.back()->removeChild(currentAssembly_);
        // The assembly is no longer in the tree, so a following DEF must find null and store
        // nothing.
        currentAssembly_ = nullptr;
    }
}

Matrix4f VrmlParseContext::worldMatrix() const {
    // The stack runs from the outermost Transform inwards and each one is multiplied in on the
    // left, so a point meets the innermost first. Inside a move of 10 along x, a scale of 2 takes
    // x = 1 to 2 and then to 12.
    Matrix4f world = identityMatrix();
    for (const auto& transform : transforms_)
        multiplyLeft(world, transform->matrix());
    return world;
}

void VrmlParseContext::closeViewpoint() {
    auto* view = topNodeAs<CViewPointNode>();
    if (!view)
        return;
    nodes_.pop_back();
    if (root_) {
        const int groupId = designGroupCounter++;
        PMIAttrDesignGroup group;
        group.kind = 1;
        group.name = JtString(("Model_View_DesignGroup" + std::to_string(groupId)).c_str());
        root_->addDesignGroup(group, groupId);

        const int viewId = modelViewCounter++;
        // The view is attached to the root, so its direction and eye are first taken through all
        // the open Transforms.
        const Matrix4f world = worldMatrix();
        const Vector3f direction = transformDirection(view->viewDirection(), world);
        const Vector3f eye = transformPoint(view->position(), world);
        PMIAttrModelView record;
        record.direction = {direction[0], direction[1], direction[2], 1.0f};
        record.eye = eye;
        // An eye at (0, 0, 10) looking along (0, 0, -1) gets the target (0, 0, 5).
        for (int k = 0; k < 3; ++k)
            record.target[k] = eye[k] + kTargetDistance * direction[k];
        record.extent = {300.0f, 300.0f, 300.0f};
        record.scale = 0.25f;
        record.aspect = 2.0f;
        record.mode = 1;
        record.flags = 0;
        record.viewId = viewId;
        record.name = JtString(view->description().c_str());
        root_->addModelView(record, viewId);

        std::int32_t association[12] = {3, 31, groupId, 0, 0, 0, 0, 0, 73, 3, 98, viewId};
        root_->addAssociation(association, 0, 0, 0, 0);
    }
    dropLoose(view);
}

void VrmlParseContext::openTexture(int type) {
    CNode* entry = nullptr;
    if (!assemblies_.empty()) {
        std::unique_ptr<CNode> texture;
        if (type == eImageTexture) {
            auto image = std::make_unique<CImageTextureNode>();
            image->setDocumentPath(path_);
            texture = std::move(image);
        } else {
            texture = std::make_unique<CPixelTextureNode>();
        }
        entry = keepLoose(std::move(texture));
    }
    nodes_.push_back(entry);
    nodeTypes_.push_back(type);
}

void VrmlParseContext::closeTexture() {
    if (nodes_.empty())
        return;
    CNode* node = nodes_.back();
    // With the texture's own entry gone, the top of nodes_ is the node around it, which is tested
    // for an Appearance below.
    nodes_.pop_back();
    if (!node)
        return;
    if (!settings_->translateTextures) {
        dropLoose(node);
        return;
    }
    // Set for a DEF in either case: the Appearance may take ownership below, but the object stays
    // the same.
    pending_ = node;
    if (auto* appearance = topNodeAs<CAppearanceNode>()) {
        std::unique_ptr<CNode> taken = takeLoose(node);
        if (auto* texture = dynamic_cast<CShapeTextureNode*>(taken.get())) {
            taken.release();
            appearance->setTexture(std::unique_ptr<CShapeTextureNode>(texture));
        }
    }
}

void VrmlParseContext::openTextureTransform() {
    CNode* entry = nullptr;
    if (!assemblies_.empty()) {
        auto transform = std::make_unique<CTextureTransformNode>();
        entry = transform.get();
        // Only a texture read before it in the same Appearance takes it.
        auto* appearance = topTypeIs(eAppearance) ? topNodeAs<CAppearanceNode>() : nullptr;
        if (appearance && appearance->texture())
            appearance->texture()->setTextureTransform(std::move(transform));
        else
            keepLoose(std::move(transform));
    }
    nodes_.push_back(entry);
    nodeTypes_.push_back(eTextureTransform);
}

void VrmlParseContext::closeTextureTransform() {
    if (nodes_.empty())
        return;
    // dropLoose frees a transform that no texture took and leaves one that a texture holds, as
    // that is not in the loose list.
    dropLoose(nodes_.back());
    nodes_.pop_back();
}

void VrmlParseContext::parseInline(MshkAssembly* assembly) {
    const std::string& url = inlineUrl_;
    // The url becomes the prefix of the DEF names in the inlined file, so equal names in two files
    // stay apart.
    const std::string prefix =
        url.empty() ? namePrefix_ + "_Inline_" + std::to_string(inlineCounter++) : url;
    // Without an assembly to read into, nothing is looked for, let alone fetched.
    if (!assembly)
        return;
    std::string path;
    const UrlResolution found = resolveUrl(url, path_, directory_, path);
    if (found == kUrlNotFound)
        return;
    // One file can be written in several ways, such as "a/../b.wrl" and "b.wrl"; the resolved form
    // makes them compare equal. The weak version accepts a path that does not exist.
    const auto canonical = [](const std::string& name) {
        std::error_code error;
        return std::filesystem::weakly_canonical(name, error).string();
    };
    const std::string file = canonical(path);
    // The converted file heads the chain while its Inlines are read.
    const bool outermost = openInlineFiles.empty();
    if (outermost)
        openInlineFiles.push_back(canonical(path_));
    // The depth limit stops chains of fetched files, whose temporary names differ each time and so
    // pass the name check.
    if (openInlineFiles.size() >= kDeepestInline) {
        std::printf("ERROR: Inlined files nested too deep at line %d\n", currentScannerLine());
    } else if (std::find(openInlineFiles.begin(), openInlineFiles.end(), file) !=
               openInlineFiles.end()) {
        std::printf("ERROR: The Inline file %s is being read already at line %d\n", url.c_str(),
                    currentScannerLine());
    } else {
        openInlineFiles.push_back(file);
        // A context of its own gives the inlined file fresh stacks, while the shared settings and
        // the assembly passed below tie it to this one.
        VrmlParseContext inlined(prefix, settings_);
        parseVrml2File(inlined, path, url, assembly);
        openInlineFiles.pop_back();
    }
    if (outermost)
        openInlineFiles.clear();
    // Reached after a parse and after a refusal alike, so the fetched copy is removed in both
    // cases; a local file is left in place.
    if (found == kUrlFetchedFile)
        std::remove(path.c_str());
}

void VrmlParseContext::openLight(int type) {
    nodeTypes_.push_back(type);
    if (assemblies_.empty())
        return;
    // A directional light goes to the assembly around it. Point and spot lights go to the root,
    // and closeLight therefore takes them into world coordinates.
    const bool translate = settings_->translateLights;
    if (translate)
        settings_->sceneFlag = 1;
    if (type == eDirectionalLight) {
        auto light = std::make_unique<CDirectionalLightNode>();
        if (translate)
            light->setAssembly(assemblies_.back());
        nodes_.push_back(keepLoose(std::move(light)));
        return;
    }
    auto light = std::make_unique<CSpotLightNode>();
    light->setLightType(type);
    if (translate)
        light->setAssembly(root_);
    nodes_.push_back(keepLoose(std::move(light)));
}

void VrmlParseContext::closeLight() {
    pending_ = nullptr;
    CNode* node = nodes_.empty() ? nullptr : nodes_.back();
    auto* directional = dynamic_cast<CDirectionalLightNode*>(node);
    auto* spot = dynamic_cast<CSpotLightNode*>(node);
    // No light node was pushed when no assembly was open, so the top entry is checked before it is
    // popped.
    if (!directional && !spot)
        return;
    nodes_.pop_back();
    // Set even if lights are not translated, so that a DEF can still store a copy.
    pending_ = node;
    if (!settings_->translateLights)
        return;
    MshkAssembly* target = directional ? directional->assembly() : spot->assembly();
    if (directional) {
        lastLight_ = MshkHold<MshkLight>(directional->buildLight().release());
    } else {
        // The light is attached to the root, so its coordinates are converted before buildLight
        // reads them.
        spot->toWorld(worldMatrix());
        lastLight_ = MshkHold<MshkLight>(spot->buildLight().release());
    }
    if (lastLight_ && target)
        target->addAttribute(lastLight_.get());
}

void VrmlParseContext::defineName(std::string name) {
    defName_.clear();
    // The prefix "car.wrl" and the name "Door" give "car.wrlDoor". A prefix of more than 255
    // characters is left out, and the joined name is cut to 255.
    if (namePrefix_.size() < kDefNameLength + 1)
        defName_ = namePrefix_;
    defName_ += name;
    if (defName_.size() > kDefNameLength)
        defName_.resize(kDefNameLength);
    if (!declaringPrototype_)
        defineClosedNode(name.substr(0, kDefNameLength));
}

void VrmlParseContext::defineClosedNode(const std::string& bareName) {
    // The node is closed already, so this works from lastClosedType_ and from what closing left
    // behind: currentPart_ or collectedShape_ for a Shape, currentAssembly_ for a group, and
    // pending_ for the nodes that are cloned.
    const int type = lastClosedType_;
    switch (roleOf(type)) {
    case NodeRole::Shape:
        if (settings_->IgnoreVrml2LineSets && shape_.geometry() &&
            shape_.geometry()->nodeType() == eIndexedLineSet)
            return;
        if (currentPart_) {
            currentPart_->setName(defName_.c_str());
            currentPart_->ref();
            definitions_.insert(defName_, HeldEntity(currentPart_.get()), eShape);
        } else if (collectedShape_.geometry()) {
            // A collapsed Shape has no part yet. Its nodes are stored, and useCollapsedShape
            // collects them again or asks for a part when a USE needs one.
            definitions_.insert(defName_,
                                std::unique_ptr<CNode>(std::make_unique<CollapsedShape>(
                                    std::move(collectedShape_), defName_)),
                                eShape);
            collectedShape_.reset();
        }
        return;
    case NodeRole::Transform:
    case NodeRole::Group:
        if (!currentAssembly_)
            return;
        if (type == eTransform)
            addTransformType(*currentAssembly_);
        // The assembly shows the prefixed name, but its dictionary entry goes by the bare one.
        currentAssembly_->setName(defName_.c_str());
        currentAssembly_->ref();
        definitions_.insert(bareName, HeldEntity(currentAssembly_), type);
        return;
    case NodeRole::Light:
        if (!pending_)
            return;
        // The copy goes into the dictionary before the original is freed; lastLight_, the light
        // built on closing, gets the bare name.
        if (const auto* light = dynamic_cast<const CInstanceableNode*>(pending_)) {
            definitions_.insert(bareName, std::unique_ptr<CNode>(light->clone().release()), type);
            definitions_.nameLast(bareName);
        }
        dropLoose(pending_);
        pending_ = nullptr;
        if (lastLight_)
            lastLight_->setName(bareName.c_str());
        return;
    case NodeRole::FontStyle:
        // Only the name is stored, so that a later USE finds an entry and reports no error.
        definitions_.insert(bareName, std::monostate{}, eFontStyle);
        definitions_.nameLast(bareName);
        return;
    case NodeRole::Inline:
        // The url is what is kept: a USE parses the file again.
        definitions_.insert(bareName, inlineUrl_, eInline);
        return;
    default:
        break;
    }
    if (!pending_ || !clonedOnDefine(type))
        return;
    if (type == eMaterial)
        pending_->setName(bareName);
    // A copy is stored because the original may belong to a Shape, geometry or Appearance that is
    // reset before a USE comes.
    if (const auto* node = dynamic_cast<const CInstanceableNode*>(pending_)) {
        definitions_.insert(bareName, std::unique_ptr<CNode>(node->clone().release()), type);
        definitions_.nameLast(bareName);
    }
    if (nodeTypes_.empty()) {
        dropLoose(pending_);
        pending_ = nullptr;
    }
}

void VrmlParseContext::useName(std::string name) {
    const NodeDictionary::Entry* entry = definitions_.find(name);
    if (!entry) {
        std::printf("ERROR: DEF Node %s is reffed but not defined\n", name.c_str());
        return;
    }
    // Inside a declaration nothing is placed; the USE stands in the recorded body and is met again
    // when an instance is expanded.
    if (!declaringPrototype_)
        useDefinition(*entry);
}

void VrmlParseContext::useDefinition(const NodeDictionary::Entry& entry) {
    const int kind = entry.type();
    const auto* node = dynamic_cast<const CInstanceableNode*>(entry.node());
    switch (roleOf(kind)) {
    case NodeRole::Group:
    case NodeRole::Transform:
        instanceEntity(entry.entity());
        return;
    case NodeRole::Shape:
        if (auto* collapsed = dynamic_cast<CollapsedShape*>(entry.node()))
            useCollapsedShape(*collapsed);
        else
            instanceEntity(entry.entity());
        return;
    case NodeRole::Geometry:
        startCollectedEntry(kind);
        // The Shape owns its geometry, so a USE hands over a copy of the stored one.
        if (!topTypeIs(eShape))
            std::printf("VRML ERROR: Geometry node outside shape node at line %d\n",
                        currentScannerLine());
        else if (node)
            shape_.setGeometry(cloneAs<CGeometryNode>(*node));
        return;
    case NodeRole::Data:
        // A DEF keeps no TextureCoordinate, so none is placed again.
        if (kind != eTextureCoordinate && shape_.geometry() && node)
            placeDataNode(*shape_.geometry(), std::unique_ptr<CNode>(node->clone().release()));
        return;
    case NodeRole::Appearance:
        if (!topTypeIs(eShape))
            std::printf("VRML ERROR: Appearance node outside shape node at line %d\n",
                        currentScannerLine());
        else if (node)
            shape_.setAppearance(cloneAs<CAppearanceNode>(*node));
        return;
    case NodeRole::Material:
        if (auto* appearance = topTypeIs(eAppearance) ? topNodeAs<CAppearanceNode>() : nullptr;
            appearance && node)
            appearance->setMaterial(node->clone());
        else if (!topTypeIs(eAppearance))
            std::printf("VRML ERROR: Material node outside appearance node at line %d\n",
                        currentScannerLine());
        return;
    case NodeRole::Light:
        if (node && !assemblies_.empty())
            useLight(kind, *node);
        return;
    case NodeRole::Texture:
        if (auto* appearance = topNodeAs<CAppearanceNode>();
            appearance && node && settings_->translateTextures)
            appearance->setTexture(cloneAs<CShapeTextureNode>(*node));
        return;
    case NodeRole::Inline:
        if (const std::string* url = entry.text()) {
            inlineUrl_ = *url;
            parseInline(assemblies_.empty() ? nullptr : assemblies_.back());
        }
        return;
    default:
        return;
    }
}

void VrmlParseContext::useCollapsedShape(CollapsedShape& shape) {
    // Without a collector the Shape has to become a real part, which is then placed as an
    // instance.
    if (!collapsing() || collectors_.empty()) {
        instanceEntity(shape.part(targetUnits()));
        return;
    }
    const bool insideShape =
        std::find(nodeTypes_.begin(), nodeTypes_.end(), eShape) != nodeTypes_.end();
    shape.collectInto(*collectors_.back(), materials_, insideShape);
}

void VrmlParseContext::useLight(int kind, const CInstanceableNode& node) {
    std::unique_ptr<CInstanceableNode> copy = node.clone();
    if (auto* directional = dynamic_cast<CDirectionalLightNode*>(copy.get())) {
        directional->setAssembly(assemblies_.back());
    } else if (auto* spot = dynamic_cast<CSpotLightNode*>(copy.get())) {
        spot->setAssembly(root_);
        spot->setLightType(kind);
    } else {
        return;
    }
    // The copy is put on both stacks and closed at once, so closeLight builds and attaches it just
    // as it does a light read from the text.
    nodes_.push_back(keepLoose(std::unique_ptr<CNode>(copy.release())));
    nodeTypes_.push_back(kind);
    endNode();
}

void VrmlParseContext::instanceEntity(MshkHierarchy* entity) {
    MshkAssembly* parent = assemblies_.empty() ? nullptr : assemblies_.back();
    if (!entity || !parent)
        return;
    // A part gets a plain instance. The instance of an assembly is also given a name and the
    // assembly's own transform.
    if (entity->isOfType(MshkEntity::PART)) {
        MshkHold<MshkInstance> instance(MshkEntityFactory::createInstance(entity, -1));
        if (instance)
            parent->addChild(instance.get());
        return;
    }
    if (!entity->isOfType(MshkEntity::ASSEMBLY))
        return;
    // The counter runs over all kinds and files, which keeps the names apart: if the first two
    // uses are of Door, they become Door_Instance0 and Door_Instance1.
    const std::string name =
        entity->getName().toUtf8() + "_Instance" + std::to_string(instanceCounter++);
    MshkHold<MshkInstance> instance(MshkEntityFactory::createInstance(entity, -1));
    if (!instance)
        return;
    instance->setName(name.c_str());
    MshkTransform* transform = nullptr;
    if (entity->getTransform(transform)) {
        instance->setTransform(transform);
        transform->unref();
    }
    parent->addChild(instance.get());
}

void VrmlParseContext::fieldName(std::string name) {
    // The rule of the field before must not carry over, so it is reset here and set again only for
    // a field that holds a point list.
    numberRule_ = -1;
    if (nodeTypes_.empty()) {
        std::printf("ERROR: Node stack corrupted at line %d\n", currentScannerLine());
        return;
    }
    const int type = nodeTypes_.back();
    // Built-in nodes and Script find the type of the field by node type and name; an instance
    // finds it in its own interface, where an undeclared field gives 0.
    if ((type >= 0 && type <= eLastBuiltInNode) || type == eScript) {
        if (const auto meaning = fieldNameMeaning(type, name)) {
            currentFieldType_ = meaning->valueToken;
            if (meaning->pointList)
                numberRule_ = meaning->valueToken;
        } else {
            std::printf("Unknown field %s", name.c_str());
        }
    } else if (type == ePrototypeInstance && !instances_.empty()) {
        const NodeDictionary::Entry* field = instances_.back()->interface().find(name);
        currentFieldType_ = field ? tokenOfTypeCode(field->type()) : 0;
        // A node given to the instance is kept as text, as a default node is; inside a
        // declaration the body's text holds it already.
        pendingNodeField_ = {};
        if ((currentFieldType_ == kSFNode || currentFieldType_ == kMFNode) && !declaringPrototype_)
            pendingNodeField_ = {true, name, field->type(), {}};
    }
    fieldPending_ = currentFieldType_;
}

void VrmlParseContext::fieldDone(std::string name) {
    // A node list given to an instance ends here; its nodes are kept already.
    const bool nodeList = pendingNodeField_.on;
    pendingNodeField_ = {};
    // NULL sets nothing: the flag is used up here, so that the next field's value counts again.
    if (nullFlag_) {
        nullFlag_ = false;
        currentFieldType_ = 0;
        return;
    }
    if (fieldPending_ == eNoFieldPending)
        return;
    const std::string& text = value_.text();
    // A value meant for an instance goes into its interface copy, where IS finds it; another value
    // goes to the node on top. Text that is empty or marked invalid reaches neither.
    const bool ofInstance = !nodeTypes_.empty() && nodeTypes_.back() == ePrototypeInstance;
    if (!nodeList && text != FieldValueText::kInvalidData && ofInstance && !instances_.empty())
        keepInstanceValue(*instances_.back(), name, text);
    else if (text != FieldValueText::kInvalidData && !ofInstance && !nodes_.empty() &&
             nodes_.back() && !text.empty()) {
        // The pixels come after their header, which the value read first.
        if (auto* pixels = topTypeIs(ePixelTexture) && equalsIgnoringCase(name, "image")
                               ? dynamic_cast<CPixelTextureNode*>(nodes_.back())
                               : nullptr)
            pixels->setImageHeader(value_.imageHeight(), value_.imageWidth(),
                                   value_.imageComponents());
        nodes_.back()->setField(name, text);
    }
    currentFieldType_ = 0;
    fieldPending_ = eNoFieldPending;
}

void VrmlParseContext::nullValue() {
    nullFlag_ = true;
}

void VrmlParseContext::keepInstanceValue(ProtoDefinition& instance, const std::string& name,
                                         const std::string& text) {
    // Only a field the prototype declares takes a value, under its declared kind, so that IS
    // in the body finds the instance's value in place of the default.
    const NodeDictionary::Entry* declared = instance.interface().find(name);
    if (!declared || text.empty())
        return;
    const int kind = declared->type();
    instance.interface().insert(name, text, kind);
}

void VrmlParseContext::fieldIs(std::string name, std::string prototypeField) {
    // With no instance on the stack, as in a plain declaration, IS has no value to take.
    if (instances_.empty())
        return;
    // A field of an instance inside a body links to the instance whose body is being read,
    // the one below it on the stack.
    const bool ofInstance = topTypeIs(ePrototypeInstance);
    if (ofInstance && instances_.size() < 2)
        return;
    // With 3 instances open, a field of a built-in node takes its value from index 2, the
    // innermost, while a field of an instance takes it from index 1.
    ProtoDefinition& source = *instances_[instances_.size() - (ofInstance ? 2 : 1)];
    const NodeDictionary::Entry* field = source.interface().find(prototypeField);
    if (!field)
        return;
    const std::string text = field->text() ? *field->text() : std::string();
    const int kind = field->type();
    if (ofInstance) {
        keepInstanceValue(*instances_.back(), name, text);
        return;
    }
    // A node value is text to be parsed here, with the nodes it opens standing inside the node
    // whose field this is.
    if (isNodeKind(kind)) {
        parseNodeText(text, name);
        return;
    }
    if (!text.empty() && isValueKind(kind) && !nodes_.empty() && nodes_.back())
        nodes_.back()->setField(name, text);
}

void VrmlParseContext::parseNodeText(const std::string& text, std::string_view fieldName) {
    // A node text that links to itself, directly or through others, would be parsed without end.
    if (std::find(openNodeTexts_.begin(), openNodeTexts_.end(), text) != openNodeTexts_.end()) {
        std::printf("ERROR: The node of field %.*s refers to itself at line %d\n",
                    static_cast<int>(fieldName.size()), fieldName.data(), currentScannerLine());
        return;
    }
    // This counts the texts parsed by the context, not the depth. Without it, prototypes that each
    // hold two instances of the next could multiply without a text linking to itself: 20 levels
    // would mean over a million parses.
    if (nodeTextParses_ == kMostNodeTextParses)
        std::printf("ERROR: Too many node texts parsed in place at line %d\n",
                    currentScannerLine());
    if (nodeTextParses_ >= kMostNodeTextParses)
        return;
    ++nodeTextParses_;
    openNodeTexts_.push_back(text);
    parseNodeTextInPlace(text);
    openNodeTexts_.pop_back();
}

void VrmlParseContext::parseNodeTextInPlace(const std::string& text) {
    // Node texts are parsed from memory whatever the input's size: a text is no file name,
    // and the text of a file is never read or deleted on its say-so.
    yy_scan_buffer scanner(*this, text.c_str());
    parseNested(scanner);
}

int VrmlParseContext::parseNested(VrmlScan& scanner) {
    // A nested parse runs a parser inside the one around it, so the depth is limited to bound the
    // call stack.
    if (nestedParses_ >= kDeepestNestedParse) {
        std::printf("ERROR: Node texts nested too deep at line %d\n", currentScannerLine());
        return 1;
    }
    ++nestedParses_;
    VrmlScan* previous = currentScanner_;
    const std::size_t openTypes = nodeTypes_.size();
    const std::size_t openNodes = nodes_.size();
    const std::size_t openInstances = instances_.size();
    const std::size_t openTransforms = transforms_.size();
    const std::size_t openAssemblies = assemblies_.size();
    const std::size_t openCollectors = collectors_.size();
    MshkAssembly* const assembly = currentAssembly_;
    CNode* const pending = pending_;
    scanners_.push_back(&scanner);
    currentScanner_ = &scanner;
    VrmlParser parser(*this);
    const int result = parser.parse(&scanner);
    // The scanner belongs to the caller and is gone soon after this returns, so no pointer to it
    // may stay behind.
    scanners_.pop_back();
    currentScanner_ = previous;
    --nestedParses_;
    // A node text that ended at an error leaves its open nodes behind; the text around it goes
    // on with the nodes, transforms and assemblies that were open before it, so no stack keeps
    // a node that a later one frees.
    nodeTypes_.resize(std::min(nodeTypes_.size(), openTypes));
    // The minimum matters: a text that closed more than it opened leaves a shorter stack, and
    // resizing from 2 back up to 3 would add an empty entry.
    nodes_.resize(std::min(nodes_.size(), openNodes));
    instances_.resize(std::min(instances_.size(), openInstances));
    transforms_.resize(std::min(transforms_.size(), openTransforms));
    assemblies_.resize(std::min(assemblies_.size(), openAssemblies));
    collectors_.resize(std::min(collectors_.size(), openCollectors));
    // After an error these could point at something the unfinished text opened, so the former
    // values return. After success they stay as the text left them.
    if (result != 0) {
        currentAssembly_ = assembly;
        pending_ = pending;
    }
    return result;
}

void VrmlParseContext::beginScript() {
    nodeTypes_.push_back(eScript);
    auto script = std::make_unique<ScriptDefinition>();
    currentScript_ = script.get();
    scripts_.insert("ThisScript", std::move(script), eScriptDefinition);
}

void VrmlParseContext::endScript() {
    if (!nodeTypes_.empty() && nodeTypes_.back() == eScript)
        nodeTypes_.pop_back();
}

void VrmlParseContext::scriptFieldBegin(std::string typeWord, std::string name) {
    setTypeFromWord(typeWord);
    // Reading the value can change the current type, so it is put aside until the field ends.
    savedScriptFieldType_ = currentFieldType_;
    pendingScriptField_ = std::move(name);
}

void VrmlParseContext::scriptFieldDone() {
    // A field whose value text is empty is stored with its own name as the text, so "speed" gives
    // "speed".
    std::string fieldValue = value_.text().empty() ? pendingScriptField_ : value_.text();
    // Restored before the insert, because kindOfType reads the current type.
    currentFieldType_ = savedScriptFieldType_;
    savedScriptFieldType_ = 0;
    if (currentScript_)
        currentScript_->fields().insert(pendingScriptField_, std::move(fieldValue), kindOfType());
    pendingScriptField_.clear();
    currentFieldType_ = 0;
}

void VrmlParseContext::beginProto(std::string name) {
    declaringPrototype_ = true;
    // beginNode compares with this depth to tell the outermost nodes of the declaration from
    // nested ones.
    declarationDepth_ = nodeTypes_.size();
    auto prototype = std::make_unique<ProtoDefinition>();
    currentPrototype_ = prototype.get();
    // While an EXTERNPROTO is being resolved, its name is used in place of the declaration's: if
    // Wheel is resolved to a PROTO named Disc, the entry is Wheel.
    prototypes_.insert(pendingExternName_.empty() ? name : pendingExternName_, std::move(prototype),
                       ePrototypeInstance);
}

void VrmlParseContext::endProto() {
    declaringPrototype_ = false;
}

void VrmlParseContext::protoFieldBegin(std::string typeWord, std::string name) {
    setTypeFromWord(typeWord);
    savedFieldType_ = currentFieldType_;
    pendingFieldName_ = std::move(name);
    // From here on recordDeclaredNode adds nodes to the default value and not to the body.
    readingDefault_ = true;
    defaultNodes_.clear();
}

void VrmlParseContext::protoFieldDone() {
    currentFieldType_ = savedFieldType_;
    savedFieldType_ = 0;
    // NULL and an empty list give no default.
    std::string defaultValue;
    // Node defaults were recorded as text by recordDeclaredNode; the others come from the value
    // reader.
    if (isNodeKind(kindOfType()))
        defaultValue = std::move(defaultNodes_);
    else if (!nullFlag_ && value_.text() != FieldValueText::kInvalidData)
        defaultValue = value_.text();
    nullFlag_ = false;
    if (currentPrototype_)
        currentPrototype_->interface().insert(pendingFieldName_, std::move(defaultValue),
                                              kindOfType());
    pendingFieldName_.clear();
    readingDefault_ = false;
    currentFieldType_ = 0;
}

void VrmlParseContext::beginExternProto(std::string name) {
    // beginProto registers the declaration under this name, and resolveExternProto clears it
    // whether or not one was found. Left set, it would rename the next PROTO.
    pendingExternName_ = std::move(name);
}

void VrmlParseContext::expectUrlList() {
    currentFieldType_ = kMFString;
}

void VrmlParseContext::resolveExternProto() {
    // Only the first url of the list is used.
    const std::string_view url = firstUrl(value_.text());
    // "parts.wrl#Wheel" splits into the file "parts.wrl" and the name "Wheel"; without a # the
    // name is empty. Both are copied, because parsing the declaration can write new values into
    // value_, which the url was taken from.
    const std::size_t hash = url.find('#');
    const std::string location(url.substr(0, hash));
    const std::string wanted(hash == std::string_view::npos ? std::string_view()
                                                            : url.substr(hash + 1));
    // A declaration inside a prototype's body would end the body's own; it is not read there.
    if (!declaringPrototype_)
        readExternProto(location, wanted);
    pendingExternName_.clear();
    currentFieldType_ = 0;
}

void VrmlParseContext::readExternProto(const std::string& location, const std::string& wanted) {
    std::string path;
    const UrlResolution found = resolveUrl(location, path_, directory_, path);
    std::string text;
    if (found == kUrlNotFound || !readWholeFile(path, text)) {
        std::printf("ERROR: Cannot resolve the extern proto URL %s at line %d\n", location.c_str(),
                    currentScannerLine());
    } else if (const auto declaration = externProtoDeclaration(text, wanted)) {
        // The declaration registers under the pending extern name.
        const std::string declared(*declaration);
        // expectUrlList left kMFString here, and the declaration must start without a field type.
        currentFieldType_ = 0;
        // The scanner takes a null-terminated text, which a view into the file's text need not be;
        // declared supplies one for the length of the parse.
        yy_scan_buffer scanner(*this, declared.c_str());
        parseNested(scanner);
        currentFieldType_ = 0;
    } else {
        std::printf("ERROR at line %d, the PROTO %s cannot be found in the file %s\n",
                    topLevelScanner_ ? topLevelScanner_->line() : 0, wanted.c_str(),
                    location.c_str());
    }
    // Only a copy fetched into the working folder is deleted, once its text has been read and
    // used.
    if (found == kUrlFetchedFile)
        std::remove(path.c_str());
}

} // namespace meshvert
