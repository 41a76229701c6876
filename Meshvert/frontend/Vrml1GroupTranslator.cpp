/*
 * Walks a node tree recursively, turning groups into nested assemblies and face sets into strip
 * sets sorted by material. State nodes change a QvBuildContext as they are met, and nested groups
 * work on a copy of it. A face set's strips go into a part of its own or, when collapsing, onto
 * collapseStack_, where endGroup either passes them up to the enclosing group or puts them into
 * one part. That choice rests on depth_ and faceSetCounts_, which translateGroup sets up before it
 * visits the children. LOD nodes take a separate path that fills one part, level by level. Strip
 * sets are reference counted, and each list that holds one gives up its own reference.
 */
#include "Meshvert/frontend/Vrml1GroupTranslator.h"

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/FanTriangles.h"
#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvIndexedFaceSet.h"
#include "Meshvert/parsers/vrml1/QvLOD.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "Meshvert/parsers/vrml1/QvShapeHints.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <cmath>
#include <cstdio>

namespace meshvert {

namespace {

// Channels must differ by less than this to match: 0.5 and 0.5005 are the same colour, 0.5 and
// 0.502 are not.
constexpr float sameColourTolerance = 0.001f;

// The value of a colour list at the index, its first when the list is shorter, else black.
std::array<float, 4> colourAt(const QvMFColor& colours, int index) {
    if (colours.num() < 1)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    // Index 5 in a list of two takes entry 0, so a single specular value can serve a long diffuse
    // list.
    const auto c = colours.value(index < colours.num() ? index : 0);
    return {c[0], c[1], c[2], 1.0f};
}

// The material values of the face closed at position end.
MaterialInfo chosenMaterial(const QvIndexedFaceSet& faceSet, const QvBuildContext& state, int end) {
    MaterialInfo info;
    const QvMaterial* material = state.material;
    // Without a material node the state's colour stands in as the diffuse value, and the other
    // colours are black.
    if (!material) {
        info.diffuse = {state.colour[0], state.colour[1], state.colour[2], 1.0f};
        info.ambient = info.specular = info.emissive = {0.0f, 0.0f, 0.0f, 1.0f};
        info.shininess = 0.5f;
        return info;
    }
    const auto materialIndex = faceSet.materialIndex.values();
    const int m = static_cast<int>(materialIndex.size());
    const int n = faceSet.coordIndex.num();
    // A materialIndex list a quarter as long as coordIndex fits triangles, each with three indices
    // and a -1. With 8 coordIndex values and 2 materials, end 3 gives position 0 and end 7 gives
    // 1. An unclosed last face has end 8, which the clamp to 7 also brings to position 1;
    // unclamped it would read past the list.
    const int position = std::min(end, n - 1) / 4;
    std::int32_t index = m > 1 && n == 4 * m ? materialIndex[static_cast<std::size_t>(position)]
                                             : (m > 0 ? materialIndex[0] : 0);
    // The diffuse list sets the valid range. An index outside it falls back to 0 for the other
    // lists too, so the values of one face come from the same entry where the lists reach that
    // far.
    if (index < 0 || index >= material->diffuseColor.num())
        index = 0;
    info.ambient = colourAt(material->ambientColor, index);
    info.diffuse = colourAt(material->diffuseColor, index);
    info.specular = colourAt(material->specularColor, index);
    info.emissive = colourAt(material->emissiveColor, index);
    const auto shininess = material->shininess.values();
    info.shininess =
        shininess.empty()
            ? 0.0f
            : shininess[static_cast<std::size_t>(index) < shininess.size() ? index : 0];
    return info;
}

// The fourth component is left out, since chosenMaterial sets it to 1. stripsForFace uses the
// result to decide whether a set can carry its colour per primitive.
bool allWithinUnit(const MaterialInfo& info) {
    for (const auto* colour : {&info.ambient, &info.diffuse, &info.specular, &info.emissive}) {
        for (int i = 0; i < 3; ++i) {
            if ((*colour)[static_cast<std::size_t>(i)] < 0.0f ||
                (*colour)[static_cast<std::size_t>(i)] > 1.0f)
                return false;
        }
    }
    return true;
}

// Diffuse alone is compared, so faces whose materials differ just in specular, ambient, emissive
// or shininess share a strip set and keep the values of its first face.
bool sameDiffuse(const MaterialInfo& a, const MaterialInfo& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::fabs(a.diffuse[i] - b.diffuse[i]) >= sameColourTolerance)
            return false;
    }
    return true;
}

// A mirroring transformation turns each face's winding round. Counterclockwise faces under a scale
// of (-1,1,1), with determinant -1, therefore count as reversed, while clockwise ones do not.
bool reversedWinding(const QvBuildContext& state) {
    const bool clockwise = state.clockwise != 0;
    return determinant3(state.transform) < 0.0f ? !clockwise : clockwise;
}

void addUncoloured(MshkTriStripSet& set, const FanTriangle& fan) {
    float vertices[9];
    float normals[9];
    // One facet normal is repeated at the three corners, so the triangle carries its own flat
    // normal whatever its neighbours are.
    const Vec3f normal = facetNormal(fan.vertices[0], fan.vertices[1], fan.vertices[2]);
    for (int i = 0; i < 3; ++i) {
        storeVec(vertices + 3 * i, fan.vertices[static_cast<std::size_t>(i)]);
        storeVec(normals + 3 * i, normal);
    }
    set.addPrimitive(vertices, 3, normals, 3, nullptr, 0, nullptr, 0);
}

} // namespace

Vrml1GroupTranslator::StripLists::~StripLists() {
    for (MshkTriStripSet* set : strips) {
        // An entry is null where the toolkit made no set. Sets handed to the collapse stack live
        // on through the reference giveToCollapse took.
        if (set)
            set->unref();
    }
}

Vrml1GroupTranslator::Vrml1GroupTranslator(const Vrml1Translation& translation)
    : translation_(translation) {}

Vrml1GroupTranslator::~Vrml1GroupTranslator() {
    for (auto& list : collapseStack_) {
        // No null test is needed here, because convertFaceSet skips null sets before it calls
        // giveToCollapse.
        for (MshkTriStripSet* set : list)
            set->unref();
    }
}

// When this is false, parts are switched to smooth shading: flat shading is off and the run is
// marked as having computed normals.
bool Vrml1GroupTranslator::shadeAsGiven() const {
    return translation_.settings.FlatShading || !translation_.run.computedNormals;
}

// With counter 7 a node named Door becomes "Door_7", and an unnamed group becomes "Group7". The
// counter is read before the new assembly or part raises it.
std::string Vrml1GroupTranslator::nameOf(const QvNode& node, const char* format,
                                         int counter) const {
    char number[16];
    std::string name;
    if (!node.nodeName().isEmpty()) {
        std::snprintf(number, sizeof number, "_%d", counter);
        name = std::string(node.nodeName().view()) + number;
    } else {
        std::snprintf(number, sizeof number, "%d", counter);
        name = std::string(format) + number;
    }
    if (name.size() > maxToolkitNameLength)
        name.resize(maxToolkitNameLength);
    return name;
}

MshkAssembly* Vrml1GroupTranslator::translateGroup(const QvGroup* group, const std::string& name,
                                                   QvBuildContext& state, int& counter) {
    if (!group)
        return nullptr;
    // depth_ starts at -1, so the outermost group runs at depth 0, which endGroup tests for.
    ++depth_;
    int faceSets = 0;
    // Direct face sets are counted before the walk. LOD children and nested groups add to this
    // entry later, so it is complete when endGroup reads it.
    for (int i = 0; i < group->getNumChildren(); ++i)
        faceSets += group->getChild(i)->type() == QvNodeType::IndexedFaceSet;
    faceSetCounts_.push_back(faceSets);

    MshkAssembly* assembly = MshkEntityFactory::createAssembly(toMshkString(name), 0, -1);
    ++counter;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        // Order matters among siblings: a transform or material affects the children after it and
        // not those before it.
        if (takeStateNode(*child, state) ||
            multiplyNodeMatrix(*child, state.transform, TransformNodes::WithTransform))
            continue;
        switch (child->type()) {
        case QvNodeType::LOD:
            translateLodChild(static_cast<const QvLOD&>(*child), assembly, state, counter);
            break;
        case QvNodeType::ShapeHints:
            state.clockwise =
                static_cast<const QvShapeHints*>(child)->vertexOrdering.value == clockwiseOrdering;
            break;
        case QvNodeType::IndexedFaceSet:
            convertFaceSet(static_cast<const QvIndexedFaceSet&>(*child), assembly, state, counter);
            break;
        default:
            if (isQvGroupNode(child))
                translateNestedGroup(static_cast<const QvGroup&>(*child), assembly, state, counter);
            break;
        }
    }
    // This must come before depth_ is lowered, since endGroup reads it. The assembly may come back
    // null after endGroup has released it as empty.
    if (translation_.settings.CollapseFaceAndLineSets)
        assembly = endGroup(assembly);
    --depth_;
    return assembly;
}

void Vrml1GroupTranslator::translateNestedGroup(const QvGroup& child, MshkAssembly* assembly,
                                                QvBuildContext& state, int& counter) {
    // The child's transformation, winding and material changes land in this copy, so the siblings
    // after it do not see them.
    QvBuildContext copy = state.childCopy();
    const char* format = "Assembly";
    switch (child.type()) {
    case QvNodeType::Group:
        format = "Group";
        break;
    case QvNodeType::Separator:
        format = "Separator";
        break;
    case QvNodeType::TransformSeparator:
        format = "TransformSeparator";
        break;
    default:
        break;
    }
    const std::string name = nameOf(child, format, counter);
    // An unnamed group opens its own list of gathered strips. A named one opens none, so its
    // strips join the list on top at that moment.
    if (translation_.settings.CollapseFaceAndLineSets && child.nodeName().isEmpty())
        collapseStack_.emplace_back();
    MshkAssembly* result = translateGroup(&child, name, copy, counter);
    // The collapse may have dropped the child. Otherwise the reference from translateGroup is
    // given up once the parent has been offered the child.
    if (result) {
        if (assembly)
            assembly->addChild(result);
        result->unref();
    }
    // The child's coordinates stay in force behind it; the rest of its state does not.
    state.coordinates = copy.coordinates;
}

void Vrml1GroupTranslator::translateLodChild(const QvLOD& lod, MshkAssembly* assembly,
                                             QvBuildContext& state, int& counter) {
    // Unlike a nested group, an LOD hands nothing back: its coordinates end with the copy as well.
    QvBuildContext copy = state.childCopy();
    const std::string name = nameOf(lod, "LOD", counter);
    MshkPart* part = translateLod(lod, name, copy, counter);
    if (!part)
        return;
    if (assembly) {
        assembly->addChild(part);
        // The LOD part counts as one face set, so a group with one LOD and one face set reaches 2
        // and gathers its strips itself.
        ++faceSetCounts_.back();
    }
    part->unref();
}

// Each suitable group below the LOD becomes the detail level numbered by its child position.
// Skipped children leave gaps: with children 0 and 2 suitable, the levels are 0 and 2.
MshkPart* Vrml1GroupTranslator::translateLod(const QvLOD& lod, const std::string& name,
                                             QvBuildContext& state, int& counter) {
    MshkPart* part = MshkEntityFactory::createPart(toMshkString(name), 0, -1);
    ++counter;
    if (!part)
        return nullptr;
    for (int i = 0; i < lod.getNumChildren(); ++i) {
        const QvNode* child = lod.getChild(i);
        // A level must be a group with a face set somewhere below it. Face sets directly under the
        // LOD and nested LODs are passed over.
        if (!isQvGroupNode(child) || child->type() == QvNodeType::LOD ||
            !containsKind(static_cast<const QvGroup*>(child), QvNodeType::IndexedFaceSet))
            continue;
        // Each level starts again from the LOD's own state and with empty lists, so no
        // transformation or material carries over from the level before.
        QvBuildContext copy = state.childCopy();
        StripLists lists;
        translateLodLevel(static_cast<const QvGroup&>(*child), lists, copy);
        for (MshkTriStripSet* set : lists.strips) {
            if (!shadeAsGiven()) {
                if (!set)
                    continue;
                part->setSmoothShading();
            }
            part->addShape(set, i);
        }
    }
    return part;
}

// Nested groups add to the same lists, so one level ends up with a shared collection of strip sets
// however deep its face sets lie.
void Vrml1GroupTranslator::translateLodLevel(const QvGroup& group, StripLists& lists,
                                             QvBuildContext& state) {
    bool colourMode = false;
    int normal = 0;
    int texture = 0;
    int colour = 0;
    // colourMode is local to each call, so a nested call recovers it from the colour binding of
    // the set made last.
    if (!lists.strips.empty() && lists.strips.back() &&
        lists.strips.back()->getBinding(normal, texture, colour) == 1)
        colourMode = colour != 0;
    for (int i = 0; i < group.getNumChildren(); ++i) {
        const QvNode* child = group.getChild(i);
        if (takeStateNode(*child, state) ||
            multiplyNodeMatrix(*child, state.transform, TransformNodes::WithoutTransform))
            continue;
        if (child->type() == QvNodeType::ShapeHints) {
            state.clockwise =
                static_cast<const QvShapeHints*>(child)->vertexOrdering.value == clockwiseOrdering;
        } else if (child->type() == QvNodeType::IndexedFaceSet) {
            addLevelFaceSet(static_cast<const QvIndexedFaceSet&>(*child), state, lists, colourMode);
        } else if (isQvGroupNode(child) && child->type() != QvNodeType::LOD &&
                   containsKind(static_cast<const QvGroup*>(child), QvNodeType::IndexedFaceSet)) {
            // Nothing is copied back from the nested group, not even its coordinates.
            QvBuildContext copy = state.childCopy();
            translateLodLevel(static_cast<const QvGroup&>(*child), lists, copy);
        }
    }
}

void Vrml1GroupTranslator::addLevelFaceSet(const QvIndexedFaceSet& faceSet,
                                           const QvBuildContext& state, StripLists& lists,
                                           bool& colourMode) {
    if (!state.coordinates)
        return;
    const bool reversed = reversedWinding(state);
    const auto coordIndex = faceSet.coordIndex.values();
    forEachIndexRun(coordIndex, 0, [&](int first, int count, int end) {
        // The set is looked up for each face, because the faces of one face set may use different
        // materials.
        MshkTriStripSet* set = stripsForFace(faceSet, state, end, lists, true, colourMode);
        if (!set)
            return;
        // The reference stays valid for this face: the materials list grows only inside
        // stripsForFace, which has already returned.
        const auto& diffuse = lists.materials[static_cast<std::size_t>(lists.current)].diffuse;
        forEachTriangleOfFace(
            coordIndex, first, count, *state.coordinates, state.transform, reversed,
            [&](const FanTriangle& fan) {
                // A set made without a colour binding gets positions and normals alone; its colour
                // comes from the material it was made with.
                if (!colourMode) {
                    addUncoloured(*set, fan);
                    return;
                }
                float vertices[9];
                float normals[9];
                const Vec3f normal = facetNormal(fan.vertices[0], fan.vertices[1], fan.vertices[2]);
                for (int i = 0; i < 3; ++i) {
                    storeVec(vertices + 3 * i, fan.vertices[static_cast<std::size_t>(i)]);
                    storeVec(normals + 3 * i, normal);
                }
                // One colour is passed for the whole triangle, against three in
                // addPerVertexColoured.
                const float rgba[4] = {diffuse[0], diffuse[1], diffuse[2], 1.0f};
                set->addPrimitive(vertices, 3, normals, 3, rgba, 1, nullptr, 0);
            });
    });
}

// Finds or makes the strip set for a face. With three triangles coloured red, blue, red and one
// material index each, the first two make entries 0 and 1 and the third returns to entry 0. In
// other layouts the first face makes an entry if the lists are empty, and later faces stay with
// the current one.
MshkTriStripSet* Vrml1GroupTranslator::stripsForFace(const QvIndexedFaceSet& faceSet,
                                                     const QvBuildContext& state, int end,
                                                     StripLists& lists, bool levelColours,
                                                     bool& colourMode) {
    const MaterialInfo chosen = chosenMaterial(faceSet, state, end);
    const int m = faceSet.materialIndex.num();
    const bool fourToOne = m > 1 && faceSet.coordIndex.num() == 4 * m;
    bool makeNew = lists.materials.empty();
    if (!makeNew && fourToOne) {
        int match = -1;
        // The search runs to the end, so the last of several matching entries wins.
        for (std::size_t k = 0; k < lists.materials.size(); ++k) {
            if (sameDiffuse(lists.materials[k], chosen))
                match = static_cast<int>(k);
        }
        if (match >= 0)
            lists.current = match;
        makeNew = match < 0;
    }
    if (makeNew) {
        int binding = 0;
        if (levelColours) {
            // Just the first entry of a level can be bound to colours, and then only if its
            // channels lie within 0 to 1. A later entry turns colourMode off again.
            binding = lists.materials.empty() && allWithinUnit(chosen) ? 3 : 0;
            colourMode = binding != 0;
        }
        MaterialInfo entry = chosen;
        entry.index = static_cast<int>(lists.materials.size());
        // Strips and materials grow together, a null set included, so one index serves both and
        // entry.index equals its position.
        lists.materials.push_back(entry);
        lists.strips.push_back(makeMaterialStrips(entry, binding));
        lists.current = entry.index;
    }
    return lists.strips[static_cast<std::size_t>(lists.current)];
}

void Vrml1GroupTranslator::addPerVertexColoured(const QvIndexedFaceSet& faceSet,
                                                const QvBuildContext& state, bool reversed,
                                                StripLists& lists) {
    MshkTriStripSet* set = MshkEntityFactory::createTriStripSet(1, 1, 0);
    // The set is stored before the early return so that the list's destructor releases it. The
    // materials list stays empty on this path.
    lists.strips.push_back(set);
    const QvMaterial* material = state.material;
    if (!set || !material)
        return;
    const auto materialIndex = faceSet.materialIndex.values();
    const int diffuseCount = material->diffuseColor.num();
    forEachFanTriangle(
        faceSet.coordIndex.values(), state.coordinates, state.transform, reversed, 4,
        [&](const FanTriangle& fan, int) {
            float vertices[9];
            float normals[9];
            float colours[9];
            const Vec3f normal = facetNormal(fan.vertices[0], fan.vertices[1], fan.vertices[2]);
            for (int i = 0; i < 3; ++i) {
                // A material index is read at the corner's position in coordIndex, not by its
                // vertex number, so a shared vertex can have another colour in each face.
                const std::int32_t index = materialIndex[static_cast<std::size_t>(
                    fan.positions[static_cast<std::size_t>(i)])];
                // One bad index drops the whole triangle, as nothing has been added to the set
                // yet.
                if (index < 0 || index >= diffuseCount)
                    return;
                const auto diffuse = material->diffuseColor.value(index);
                colours[3 * i] = diffuse[0];
                colours[3 * i + 1] = diffuse[1];
                colours[3 * i + 2] = diffuse[2];
                storeVec(vertices + 3 * i, fan.vertices[static_cast<std::size_t>(i)]);
                storeVec(normals + 3 * i, normal);
            }
            set->addPrimitive(vertices, 3, normals, 3, colours, 3, nullptr, 0);
        });
}

void Vrml1GroupTranslator::addPerFaceMaterials(const QvIndexedFaceSet& faceSet,
                                               const QvBuildContext& state, bool reversed,
                                               StripLists& lists) {
    if (!state.coordinates)
        return;
    // With levelColours false, stripsForFace leaves this untouched; it merely fills the parameter.
    bool colourMode = false;
    const auto coordIndex = faceSet.coordIndex.values();
    // An unclosed last run needs four values: 0 1 2 -1 3 4 5 gives one face, and a further 6 makes
    // it two.
    forEachIndexRun(coordIndex, 4, [&](int first, int count, int end) {
        MshkTriStripSet* set = stripsForFace(faceSet, state, end, lists, false, colourMode);
        if (!set)
            return;
        forEachTriangleOfFace(coordIndex, first, count, *state.coordinates, state.transform,
                              reversed, [&](const FanTriangle& fan) { addUncoloured(*set, fan); });
    });
}

void Vrml1GroupTranslator::convertFaceSet(const QvIndexedFaceSet& faceSet, MshkAssembly* assembly,
                                          const QvBuildContext& state, int& counter) {
    const bool collapse = translation_.settings.CollapseFaceAndLineSets;
    const std::string name = nameOf(faceSet, "IndexedFaceSet", counter);
    MshkPart* part = nullptr;
    // When collapsing, no part is made and the counter stays as it is, so part remains null below.
    if (!collapse) {
        part = MshkEntityFactory::createPart(toMshkString(name), 0, -1);
        ++counter;
        addSourceProperties(part, translation_.identity);
    }
    const bool reversed = reversedWinding(state);
    StripLists lists;
    // Equal lengths mean one material index for each coordIndex entry, the -1 markers included,
    // hence colours by corner. Other lengths give a material by face or a single one.
    if (faceSet.materialIndex.num() == faceSet.coordIndex.num())
        addPerVertexColoured(faceSet, state, reversed, lists);
    else
        addPerFaceMaterials(faceSet, state, reversed, lists);

    for (MshkTriStripSet* set : lists.strips) {
        if (!set)
            continue;
        if (collapse) {
            giveToCollapse(set);
        } else if (part) {
            if (!shadeAsGiven())
                part->setSmoothShading();
            part->addShape(set, 0);
        }
    }
    if (part) {
        if (assembly)
            assembly->addChild(part);
        part->unref();
    }
}

void Vrml1GroupTranslator::giveToCollapse(MshkTriStripSet* set) {
    // No list is open when no unnamed group encloses the face set, as with one directly in the
    // outermost group.
    if (collapseStack_.empty())
        collapseStack_.emplace_back();
    // The stack needs its own reference, since the caller's StripLists releases its one when
    // convertFaceSet returns.
    set->ref();
    collapseStack_.back().push_back(set);
}

// Decides where gathered strips settle. Take a root with two unnamed separators of one face set
// each: each child ends with count 1, so its strips move up and its empty assembly is dropped. The
// root then holds count 2 and puts both strip sets into one part.
MshkAssembly* Vrml1GroupTranslator::endGroup(MshkAssembly* assembly) {
    const int count = faceSetCounts_.back();
    if (!assembly) {
        // The toolkit made no assembly: nothing to gather into.
    } else if (count <= 1 && depth_ != 0 && !collapseStack_.empty()) {
        // An assembly that already has children, such as an LOD part, is kept even though its
        // strips move up.
        if (assembly->numChildren() == 0) {
            assembly->unref();
            assembly = nullptr;
        }
        std::vector<MshkTriStripSet*> top = std::move(collapseStack_.back());
        collapseStack_.pop_back();
        // If this was the only open list it goes back as it was; otherwise its sets join the list
        // below. The references move with the pointers, so no count changes.
        if (collapseStack_.empty())
            collapseStack_.push_back(std::move(top));
        else
            collapseStack_.back().insert(collapseStack_.back().end(), top.begin(), top.end());
    } else if (!collapseStack_.empty()) {
        // More than one face set, or the outermost group: the strips stop here. Moving the list
        // out makes this branch responsible for its references.
        std::vector<MshkTriStripSet*> top = std::move(collapseStack_.back());
        collapseStack_.pop_back();
        if (!top.empty()) {
            char name[32];
            // The number comes from the run's state, so it keeps rising across groups.
            std::snprintf(name, sizeof name, "SingleIFS_%d", ++translation_.run.singleIfsCounter);
            if (MshkPart* part = MshkEntityFactory::createPart(name, 0, -1)) {
                if (translation_.settings.FlatShading)
                    part->setFlatShading();
                else
                    part->setSmoothShading();
                for (MshkTriStripSet* set : top)
                    part->addShape(set, 0);
                assembly->addChild(part);
                part->unref();
            }
        }
        // The stack's references are given up whether or not a part was made.
        for (MshkTriStripSet* set : top)
            set->unref();
    }
    // The group's total is added to its parent's, so face sets deeper down count in the parent's
    // own decision. The outermost entry has no parent and stays.
    if (faceSetCounts_.size() > 1) {
        const int last = faceSetCounts_.back();
        faceSetCounts_.pop_back();
        faceSetCounts_.back() += last;
    }
    return assembly;
}

} // namespace meshvert
