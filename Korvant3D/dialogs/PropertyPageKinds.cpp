/*
 * Ties page kinds to functions that make their pages, in one constant table handed out as a span.
 * No page exists until a caller picks a row and calls its function with the dialog as host; the
 * caller then owns the result. The page headers are needed here because making a page takes its
 * complete class, while users of the table see only the base type.
 */
#include "Korvant3D/dialogs/PropertyPageKinds.h"

#include "Korvant3D/pages/CPropPageBackgroundColor.h"
#include "Korvant3D/pages/CPropPageBoxParameters.h"
#include "Korvant3D/pages/CPropPageCameraAnimation.h"
#include "Korvant3D/pages/CPropPageCaptions.h"
#include "Korvant3D/pages/CPropPageExclusionAreaParameters.h"
#include "Korvant3D/pages/CPropPageExtrusion.h"
#include "Korvant3D/pages/CPropPageFactoryWallsParameters.h"
#include "Korvant3D/pages/CPropPageFenceParameters.h"
#include "Korvant3D/pages/CPropPageFreeMaterial.h"
#include "Korvant3D/pages/CPropPageGraphicMaterial.h"
#include "Korvant3D/pages/CPropPageGraphicParameters.h"
#include "Korvant3D/pages/CPropPageGraphicSequences.h"
#include "Korvant3D/pages/CPropPageGraphics.h"
#include "Korvant3D/pages/CPropPageMUAnimation.h"
#include "Korvant3D/pages/CPropPageMUAppearance.h"
#include "Korvant3D/pages/CPropPagePointCloud.h"
#include "Korvant3D/pages/CPropPageRackParameters.h"
#include "Korvant3D/pages/CPropPageRobotArmAnimation.h"
#include "Korvant3D/pages/CPropPageSelfAnimation.h"
#include "Korvant3D/pages/CPropPageStairsParameters.h"
#include "Korvant3D/pages/CPropPageStoreAppearance.h"
#include "Korvant3D/pages/CPropPageTransformation.h"

namespace {

// Every instantiation has the same signature, whatever the page class, so each can stand in the
// table as a plain function pointer. The new page is returned as a pointer to its base.
template <class Page> std::unique_ptr<PropPageBase> make(DlgObjProperties& host) {
    return std::make_unique<Page>(host);
}

using Kind = PropPageBase::Kind;

// A further page needs its include above and a row here. The compiler does not notice a kind that
// is listed twice or left out, so this has to be watched when rows change.
constexpr PropertyPageKind kinds[] = {
    {Kind::transformation, make<CPropPageTransformation>},
    {Kind::backgroundColor, make<CPropPageBackgroundColor>},
    {Kind::muAnimation, make<CPropPageMUAnimation>},
    {Kind::selfAnimation, make<CPropPageSelfAnimation>},
    {Kind::cameraAnimation, make<CPropPageCameraAnimation>},
    {Kind::robotArmAnimation, make<CPropPageRobotArmAnimation>},
    {Kind::pointCloud, make<CPropPagePointCloud>},
    {Kind::captions, make<CPropPageCaptions>},
    {Kind::graphicParameters, make<CPropPageGraphicParameters>},
    {Kind::boxParameters, make<CPropPageBoxParameters>},
    {Kind::fenceParameters, make<CPropPageFenceParameters>},
    {Kind::rackParameters, make<CPropPageRackParameters>},
    {Kind::exclusionAreaParameters, make<CPropPageExclusionAreaParameters>},
    {Kind::stairsParameters, make<CPropPageStairsParameters>},
    {Kind::factoryWallsParameters, make<CPropPageFactoryWallsParameters>},
    {Kind::graphicMaterial, make<CPropPageGraphicMaterial>},
    {Kind::muAppearance, make<CPropPageMUAppearance>},
    {Kind::storeAppearance, make<CPropPageStoreAppearance>},
    {Kind::freeMaterial, make<CPropPageFreeMaterial>},
    {Kind::extrusion, make<CPropPageExtrusion>},
    {Kind::graphics, make<CPropPageGraphics>},
    {Kind::graphicSequences, make<CPropPageGraphicSequences>},
};

} // namespace

// The span refers to the constant array itself, so it stays valid for the whole run and copying it
// copies no rows.
std::span<const PropertyPageKind> propertyPageKinds() {
    return kinds;
}
