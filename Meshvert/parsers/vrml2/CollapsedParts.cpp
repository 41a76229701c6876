/*
 * Turns collected face and line sets into parts. emitFaceParts writes an entry with a usable
 * texture as a part at once and pools the other faces in a CollapseTree that lives for one call;
 * the pool becomes one more part after the loop. emitLightGroups makes an assembly for each light
 * group and runs emitFaceParts on it, while emitLinePart leaves it to the caller to place its
 * part. Part names draw on two counters that go on rising from call to call.
 */
#include "Meshvert/parsers/vrml2/CollapsedParts.h"

#include "Meshvert/parsers/vrml2/CollapseTree.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <string>

namespace meshvert {

namespace {

constexpr float kUntexturedGrey[3] = {0.8f, 0.8f, 0.8f};
constexpr int kPerVertex = CollapseTree::kPerVertex;
constexpr int kPerPrimitive = CollapseTree::kPerPrimitive;

// Both counters run for the whole process; the first part of each is number 1.
int singleIfsCounter = 0;
int singleIlsCounter = 0;

MshkHold<MshkPart> createCollapsedPart(const std::string& name, int targetUnits) {
    MshkHold<MshkPart> part = createUnitPart(name, targetUnits);
    if (part)
        part->setSmoothShading();
    return part;
}

// The number is used up even when no part can be made, so the names may skip one.
MshkHold<MshkPart> createFacePart(int targetUnits) {
    return createCollapsedPart("SingleIFS " + std::to_string(++singleIfsCounter), targetUnits);
}

// The arrays are flat floats and the counts are of whole tuples: 12 vertex floats are 4 points, 8
// texture floats are 4 pairs. The colours come from the caller, because a textured face passes one
// colour whatever its record holds.
void addFacet(MshkVertexShape& shape, const FACET& facet, const float* colors, int numColors) {
    shape.addPrimitive(facet.vertices.data(), static_cast<int>(facet.vertices.size() / 3),
                       facet.normals.data(), static_cast<int>(facet.normals.size() / 3), colors,
                       numColors, facet.texCoords.empty() ? nullptr : facet.texCoords.data(),
                       static_cast<int>(facet.texCoords.size() / 2));
}

void addToAssembly(MshkAssembly* assembly, MshkPart* part) {
    if (assembly && part)
        assembly->addChild(part);
}

// A texture with transparent texels over a fully transparent material shows the texels alone:
// white, transparent, in the material's emissive and specular colours.
void addTexelMaterial(MshkPart& part, const MshkMaterial& old) {
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    static constexpr float kClearWhite[4] = {1, 1, 1, 0};
    MshkHold<MshkMaterial> material(MshkEntityFactory::createMaterial());
    if (!material)
        return;
    material->setAmbient(kWhite);
    material->setDiffuse(kClearWhite);
    material->setEmission(old.getEmission());
    material->setSpecular(old.getSpecular());
    part.addMaterial(material.get());
}

// Called only once prepare() has succeeded on the entry's texture. The shape is made and filled
// before the part, so a shape that cannot be made uses up no part number.
void emitTexturedPart(IFS& entry, MshkAssembly* assembly, int targetUnits) {
    MshkHold<MshkVertexShape> shape(
        entry.strips
            ? static_cast<MshkVertexShape*>(
                  MshkEntityFactory::createTriStripSet(kPerPrimitive, kPerPrimitive, kPerVertex))
            : MshkEntityFactory::createPolygonSet(kPerPrimitive, kPerPrimitive, kPerVertex));
    if (!shape)
        return;
    // One colour a face: the set binds colours per face whatever the face set gave.
    const bool alpha = entry.texture->hasAlpha();
    // The face's own colour is taken only under a texture with alpha, and of several colours only
    // the first; in the other cases the grey is used.
    for (const FACET& facet : entry.facets)
        addFacet(*shape, facet,
                 alpha && !facet.colors.empty() ? facet.colors.data() : kUntexturedGrey, 1);
    MshkHold<MshkPart> part = createFacePart(targetUnits);
    if (!part)
        return;
    // The strips are finished after the last one is added and before the part takes the shape; a
    // polygon set fails the cast and needs no such step.
    if (auto* strips = dynamic_cast<MshkTriStripSet*>(shape.get()))
        strips->finish();
    part->addShape(shape.get(), 0);
    // Only a diffuse alpha of exactly 0 counts; at 0.1 no material is added here.
    if (entry.material && alpha && entry.material->getDiffuse()[3] == 0)
        addTexelMaterial(*part, *entry.material);
    entry.texture->applyTo(part.get());
    addToAssembly(assembly, part.get());
}

} // namespace

void emitFaceParts(std::vector<IFS>& entries, const MaterialTable& materials,
                   MshkAssembly* assembly, int targetUnits) {
    CollapseTree shapes;
    for (IFS& entry : entries) {
        if (entry.facets.empty())
            continue;
        // An entry whose texture cannot be prepared falls through to the pool below, so its faces
        // are still written, without the texture.
        if (entry.texture && entry.texture->prepare()) {
            emitTexturedPart(entry, assembly, targetUnits);
            continue;
        }
        // Entries that agree in all three values fill the same shape, so faces of different
        // entries can end up side by side in it.
        MshkVertexShape* shape = shapes.shapeFor(
            entry.strips, entry.hasMaterial ? entry.materialNumber : -1, entry.colorPerVertex);
        if (!shape)
            continue;
        for (const FACET& facet : entry.facets)
            addFacet(*shape, facet, facet.colors.data(), static_cast<int>(facet.colors.size() / 3));
    }
    // Leaving here when nothing was pooled avoids an empty part and keeps its number unused.
    if (shapes.empty())
        return;
    MshkHold<MshkPart> part = createFacePart(targetUnits);
    if (!part)
        return;
    shapes.visitInPartOrder([&](const CollapseTree::Cached& cached) {
        const int number = cached.materialNumber;
        // A number beyond the table, or an empty slot in it, leaves the shape without a material;
        // the shape still goes into the part.
        if (number >= 0 && number < static_cast<int>(materials.size()) && materials[number])
            cached.shape->setMaterial(materials[number].get());
        if (auto* strips = dynamic_cast<MshkTriStripSet*>(cached.shape.get()))
            strips->finish();
        part->addShape(cached.shape.get(), 0);
    });
    addToAssembly(assembly, part.get());
}

MshkHold<MshkPart> emitLinePart(const std::vector<ILS>& entries, int targetUnits) {
    // A polyline of one colour and one coloured per vertex cannot share a binding.
    MshkHold<MshkLineStripSet> perLine;
    MshkHold<MshkLineStripSet> perVertex;
    for (const ILS& entry : entries)
        for (const LineRecord& record : entry.records) {
            // Up to one colour sends the polyline to perLine, more to perVertex: 6 colour floats
            // are 2 colours, so that polyline is bound per vertex.
            const int numColors = static_cast<int>(record.colors.size() / 3);
            MshkHold<MshkLineStripSet>& set = numColors > 1 ? perVertex : perLine;
            // Each set is made when the first polyline needs it, so a kind that does not occur
            // adds no empty shape. If the set cannot be made, this polyline is dropped and the
            // next one tries again.
            if (!set)
                set = MshkHold<MshkLineStripSet>(MshkEntityFactory::createLineStripSet(
                    0, numColors > 1 ? kPerVertex : kPerPrimitive, 0));
            if (set)
                set->addPrimitive(
                    record.vertices.data(), static_cast<int>(record.vertices.size() / 3),
                    record.normals.empty() ? nullptr : record.normals.data(),
                    static_cast<int>(record.normals.size() / 3),
                    record.colors.empty() ? nullptr : record.colors.data(), numColors, nullptr, 0);
        }
    // Checked before the part is named, so a call without polylines does not advance the counter.
    if (!perLine && !perVertex)
        return {};
    MshkHold<MshkPart> part =
        createCollapsedPart("SingleILS " + std::to_string(++singleIlsCounter), targetUnits);
    if (!part)
        return {};
    for (const auto* set : {&perLine, &perVertex})
        if (*set)
            part->addShape(set->get(), 0);
    return part;
}

void emitLightGroups(GroupIFS& collector, const MaterialTable& materials, MshkAssembly* assembly,
                     int targetUnits) {
    if (collector.lightGroups.empty() || !assembly)
        return;
    // An assembly named "Car" gets "Car_LightSubGroup0", "Car_LightSubGroup1" and so on. The
    // number is the group's index, so a group whose assembly cannot be made leaves a gap.
    const std::string base = assembly->getName().toUtf8() + "_LightSubGroup";
    for (std::size_t i = 0; i < collector.lightGroups.size(); ++i) {
        DL_GroupIFS& group = collector.lightGroups[i];
        MshkHold<MshkAssembly> lit(
            MshkEntityFactory::createAssembly((base + std::to_string(i)).c_str(), 0, -1));
        if (!lit)
            continue;
        lit->setUnits(unitCodeOf(targetUnits));
        // The new assembly is hung in place before its faces are written, so it stays there with
        // its lights even when the faces give no part.
        assembly->addChild(lit.get());
        emitFaceParts(group.faces, materials, lit.get(), targetUnits);
        for (const auto& light : group.lights)
            lit->addAttribute(light.get());
    }
}

} // namespace meshvert
