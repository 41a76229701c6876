/*
 * Classifies a path by the width of its point rows, finds the attribute that holds an owner's
 * paths of a given kind, and copies a path's points out of it again.
 */
#include "Korvant3D/pages/AnimationPathRow.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"

namespace {

// Indexed by Type, so the order has to follow that enum.
constexpr std::uint32_t typeTexts[] = {5694, 5695, 5696};
constexpr std::uint32_t generatedText = 5706;

} // namespace

AnimationPathRow::Type AnimationPathRow::typeOf(const PolylinePoints& points) {
    if (points.empty())
        return lines;
    if (points.front().size() == AnimationData::splineRowSize)
        return spline;
    return points.front().size() == AnimationData::polycurveRowSize ? polycurve : lines;
}

std::u16string AnimationPathRow::typeText() const {
    return EngineStrings::text(generated ? generatedText : typeTexts[type]);
}

AttrIndexedAnimations* AnimationPathRow::pathListOf(const GraphObject& owner, Kind kind) {
    // Stays -1 when the owner is not of the class that the kind needs, which ends in a null
    // result.
    int index = -1;
    switch (kind) {
    case muPaths:
        index = GraphObject::muAniPathsAttribute;
        break;
    case cameraPaths:
        if (owner.isKindOf(Network3D::myClass))
            index = Network3D::cameraAniPathsAttribute;
        break;
    case selfPaths:
        if (owner.isKindOf(StationaryObject::myClass))
            index = StationaryObject::selfAniPathsAttribute;
        break;
    }
    Attribute* found = index >= 0 ? owner.attribute(index) : nullptr;
    // The metaclass is compared exactly, so an attribute of a derived class gives null too.
    return found && found->getMetaClass() == &AttrIndexedAnimations::myClass
               ? static_cast<AttrIndexedAnimations*>(found)
               : nullptr;
}

void AnimationPathRow::reloadValues() {
    const AttrIndexedAnimations* list = owner ? pathListOf(*owner, kind) : nullptr;
    const NamedPointList* path = list ? list->getAnimation(name.c_str()) : nullptr;
    // A copy, independent of the list. A missing owner, list or path leaves the row without
    // points.
    values = path ? path->points : PolylinePoints{};
}
