/*
 * Builds a cone part and, through emitSolid, also serves classes derived from CConeNode. setField
 * fills the sizes that emit checks; emitSolid then creates the part, describes the solid as one
 * cylinder-set entry with a bottom and a top radius, picks a material and attaches both to the
 * part. An invalid size or a failed part posts an error and returns an empty hold.
 */
#include "Meshvert/parsers/vrml2/CConeNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <algorithm>
#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kConeTag = "[/*Build::*/Cone] -- ";

} // namespace

void CConeNode::reset() {
    releaseOwnedNodes();
    bottom_ = 1;
    side_ = 1;
    radius_ = 1.0f;
    height_ = 2.0f;
    name_.assign(kUnnamed);
}

void CConeNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "bottom"))
        scanInt(text, bottom_);
    else if (equalsIgnoringCase(name, "side"))
        scanInt(text, side_);
    else if (equalsIgnoringCase(name, "bottomradius"))
        scanFloat(text, radius_);
    else if (equalsIgnoringCase(name, "height"))
        scanFloat(text, height_);
}

std::unique_ptr<CInstanceableNode> CConeNode::clone() const {
    // The copy constructor is protected, so make_unique could not call it.
    return std::unique_ptr<CInstanceableNode>(new CConeNode(*this));
}

MshkHold<MshkPart> CConeNode::emit(std::string_view name, MshkMaterial* material, int targetUnits) {
    if (height_ <= 0 || radius_ <= 0) {
        postBuildError(kConeTag) << "Invalid geometry\n";
        return {};
    }
    return emitSolid(name, material, targetUnits, kConeTag, "Cone", 0);
}

MshkHold<MshkPart> CConeNode::emitSolid(std::string_view name, MshkMaterial* material,
                                        int targetUnits, std::string_view tag,
                                        std::string_view base, float topRadius) {
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, base), targetUnits);
    if (!part) {
        postBuildError(tag) << "Failed to create part\n";
        return {};
    }
    const bool textured = isTextured();
    MshkHold<MshkCylinderSet> set(
        MshkEntityFactory::createCylinderSet(textured ? 0 : 1, textured ? 1 : 0));
    // Stays white without a material; only red, green and blue are passed to addCylinder.
    float color[4] = {1, 1, 1, 1};
    if (material)
        std::copy_n(material->getDiffuse(), 4, color);
    // The solid is centered on the origin: a height of 2 runs from y = -1 to y = 1.
    const float origin[3] = {0, -height_ / 2, 0};
    const float axisAndRadii[5] = {0, height_, 0, radius_, topRadius};
    if (set)
        set->addCylinder(origin, 3, axisAndRadii, 5, color, 3);

    // A textured solid gets a white diffuse material, also set on the cylinder set; an untextured
    // one uses the given material with alpha 1, or a white one if none was given.
    MshkHold<MshkMaterial> used;
    if (textured) {
        used = whiteDiffuseMaterial(material);
        if (set)
            set->setMaterial(used.get());
    } else if (material) {
        used = MshkHold<MshkMaterial>::shared(material);
        float opaque[4];
        std::copy_n(material->getDiffuse(), 4, opaque);
        opaque[3] = 1.0f;
        used->setDiffuse(opaque);
    } else {
        used = whiteDiffuseMaterial(nullptr);
    }
    if (used)
        part->addMaterial(used.get());
    if (set)
        part->addPrimSet(set.get(), 0);
    return part;
}

} // namespace meshvert
