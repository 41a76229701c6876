/*
 * Builds a cylinder part with the cone's sizes and emitSolid, adding a top flag and its own field
 * names. emit checks height and radius before passing them on.
 */
#include "Meshvert/parsers/vrml2/CCylinderNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kCylinderTag = "[/*Build::*/Cylinder] -- ";

} // namespace

void CCylinderNode::reset() {
    CConeNode::reset();
    top_ = 1;
}

// Does not fall back to the cone's setField, whose radius field is called bottomradius, not
// radius; case is ignored, so Radius and radius both match.
void CCylinderNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "bottom"))
        scanInt(text, bottom_);
    else if (equalsIgnoringCase(name, "side"))
        scanInt(text, side_);
    else if (equalsIgnoringCase(name, "top"))
        scanInt(text, top_);
    else if (equalsIgnoringCase(name, "Radius"))
        scanFloat(text, radius_);
    else if (equalsIgnoringCase(name, "height"))
        scanFloat(text, height_);
}

std::unique_ptr<CInstanceableNode> CCylinderNode::clone() const {
    return std::make_unique<CCylinderNode>(*this);
}

MshkHold<MshkPart> CCylinderNode::emit(std::string_view name, MshkMaterial* material,
                                       int targetUnits) {
    if (height_ <= 0 || radius_ <= 0) {
        postBuildError(kCylinderTag) << "Invalid geometry\n";
        postBuildError(kCylinderTag) << "Failed to create part\n";
        return {};
    }
    // Equal bottom and top radii make the sides parallel, where the cone passes 0.
    return emitSolid(name, material, targetUnits, kCylinderTag, "Cylinder", radius_);
}

} // namespace meshvert
