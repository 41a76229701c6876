/*
 * Ties page kinds to functions that construct the page and registers them with the dialogs' tab
 * area. Each row pairs a kind with an instance of the make template, so the tab area can create a
 * page without knowing its class. The table that rows exposes is the one install walks.
 */
#include "Korvant3D/pages/PropertyPageMakers.h"

#include "Korvant3D/pages/CPropPageBoxParameters.h"
#include "Korvant3D/pages/CPropPageExclusionAreaParameters.h"
#include "Korvant3D/pages/CPropPageFactoryWallsParameters.h"
#include "Korvant3D/pages/CPropPageFenceParameters.h"
#include "Korvant3D/pages/CPropPageFreeMaterial.h"
#include "Korvant3D/pages/CPropPageGraphicMaterial.h"
#include "Korvant3D/pages/CPropPageGraphicSequences.h"
#include "Korvant3D/pages/CPropPageGraphics.h"
#include "Korvant3D/pages/CPropPageMUAppearance.h"
#include "Korvant3D/pages/CPropPageRackParameters.h"
#include "Korvant3D/pages/CPropPageStairsParameters.h"
#include "Korvant3D/pages/CPropPageStoreAppearance.h"

namespace {

using PageKind = PropPageBase::Kind;

// The signature is the same for every page class, so an instance's address fits Row::make. The
// caller owns the page.
template <class Page> std::unique_ptr<PropPageBase> make(DlgObjProperties& host) {
    return std::make_unique<Page>(host);
}

// Kinds without a row here, such as transformation or captions, get no maker from install. Each
// row names its kind, so the enum's order need not be followed.
constexpr PropertyPageMakers::Row makerRows[] = {
    {PageKind::graphicParameters, &make<CPropPageGraphicParameters>},
    {PageKind::boxParameters, &make<CPropPageBoxParameters>},
    {PageKind::fenceParameters, &make<CPropPageFenceParameters>},
    {PageKind::rackParameters, &make<CPropPageRackParameters>},
    {PageKind::exclusionAreaParameters, &make<CPropPageExclusionAreaParameters>},
    {PageKind::stairsParameters, &make<CPropPageStairsParameters>},
    {PageKind::factoryWallsParameters, &make<CPropPageFactoryWallsParameters>},
    {PageKind::graphicMaterial, &make<CPropPageGraphicMaterial>},
    {PageKind::muAppearance, &make<CPropPageMUAppearance>},
    {PageKind::storeAppearance, &make<CPropPageStoreAppearance>},
    {PageKind::freeMaterial, &make<CPropPageFreeMaterial>},
    {PageKind::graphics, &make<CPropPageGraphics>},
    {PageKind::graphicSequences, &make<CPropPageGraphicSequences>},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const PropertyPageMakers::Row> PropertyPageMakers::rows() {
    return makerRows;
}

void PropertyPageMakers::install() {
    for (const Row& row : makerRows)
        DlgObjProperties::CPropertiesTabArea::setPageMaker(row.kind, row.make);
}
