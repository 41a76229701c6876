#include "Korvant3D/dialogs/PropertyPageKinds.h"

#include "Korvant3D/pages/CPropPageBackgroundColor.h"
#include "Korvant3D/pages/CPropPageCameraAnimation.h"
#include "Korvant3D/pages/CPropPageCaptions.h"
#include "Korvant3D/pages/CPropPageMUAnimation.h"
#include "Korvant3D/pages/CPropPagePointCloud.h"
#include "Korvant3D/pages/CPropPageSelfAnimation.h"
#include "Korvant3D/pages/CPropPageTransformation.h"

namespace {

template <class Page> std::unique_ptr<PropPageBase> make(DlgObjProperties& host) {
    return std::make_unique<Page>(host);
}

using Kind = PropPageBase::Kind;

constexpr PropertyPageKind kinds[] = {
    {Kind::transformation, make<CPropPageTransformation>},
    {Kind::backgroundColor, make<CPropPageBackgroundColor>},
    {Kind::muAnimation, make<CPropPageMUAnimation>},
    {Kind::selfAnimation, make<CPropPageSelfAnimation>},
    {Kind::cameraAnimation, make<CPropPageCameraAnimation>},
    {Kind::pointCloud, make<CPropPagePointCloud>},
    {Kind::captions, make<CPropPageCaptions>},
};

} // namespace

std::span<const PropertyPageKind> propertyPageKinds() {
    return kinds;
}
