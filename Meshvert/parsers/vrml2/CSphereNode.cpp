/*
 * Emits a sphere about the origin as a sphere set in a part with the target units. The textured
 * flag must be set before emit, as it decides both how the set is created and which material the
 * part gets.
 */
#include "Meshvert/parsers/vrml2/CSphereNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kSphereTag = "[/*Build::*/Sphere] -- ";

} // namespace

void CSphereNode::reset() {
    releaseOwnedNodes();
    radius_ = 1.0f;
    name_.assign(kUnnamed);
}

void CSphereNode::setField(std::string_view name, std::string_view text) {
    // The range is not checked here: a radius of zero or less is stored, and emit turns it down
    // later.
    if (equalsIgnoringCase(name, "Radius"))
        scanFloat(text, radius_);
}

std::unique_ptr<CInstanceableNode> CSphereNode::clone() const {
    return std::make_unique<CSphereNode>(*this);
}

MshkHold<MshkPart> CSphereNode::emit(std::string_view name, MshkMaterial* material,
                                     int targetUnits) {
    // Tested before the toolkit is asked for anything, so a rejected sphere leaves nothing to
    // release.
    if (radius_ <= 0) {
        postBuildError(kSphereTag) << "Invalid radius field.\n";
        postBuildError(kSphereTag) << "Failed to create part.\n";
        return {};
    }
    MshkHold<MshkSphereSet> set(MshkEntityFactory::createSphereSet(1, isTextured() ? 1 : 0));
    static constexpr float kCentre[3] = {0, 0, 0};
    static constexpr float kWhite[3] = {1, 1, 1};
    // The sphere itself is given white whatever the material; the material's colours reach it
    // through the part.
    if (set)
        set->addSphere(kCentre, 3, &radius_, 1, kWhite, 3);
    MshkHold<MshkPart> part = createUnitPart(partNameOf(name, "Sphere"), targetUnits);
    if (!part) {
        postBuildError(kSphereTag) << "Failed to create part.\n";
        return {};
    }
    // A textured sphere takes the material that whiteDiffuseMaterial gives, a plain one the
    // caller's own. A null result leaves the part without a material.
    auto used =
        isTextured() ? whiteDiffuseMaterial(material) : MshkHold<MshkMaterial>::shared(material);
    if (used)
        part->addMaterial(used.get());
    if (set)
        part->addPrimSet(set.get(), 0);
    part->setSmoothShading();
    return part;
}

} // namespace meshvert
