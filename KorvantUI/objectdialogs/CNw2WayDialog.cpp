/*
 * Builds the dialog of a two-lane track, which holds two pages of the same class, CControls. The
 * constructor creates both with their own titles, keeps the pointers and places the pages side by
 * side among the tabs. The Select methods use those pointers later, since a lookup by page class
 * could not tell lane A from lane B.
 */
#include "KorvantUI/objectdialogs/CNw2WayDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTwoLaneTrackAttr.h"

#include <QString>

namespace {

CControls* controlsTitled(std::uint32_t title) {
    auto* page = new CControls;
    // A title that cannot be loaded comes back as null; the page is then still returned, only
    // without the lane's title.
    if (const std::u16string* text = DialogIF::LoadString(title))
        page->setWindowTitle(QString::fromStdU16String(*text));
    return page;
}

} // namespace

// Both pages are created in the initialiser list, after the base and in the order the header
// declares them, so the pointers are valid when addPages receives them.
CNw2WayDialog::CNw2WayDialog(ObjLink* link)
    : BlockDialog(templateId, u"TwoLaneTrack", Locks::none, link),
      controlsA_(controlsTitled(controlsATitle)), controlsB_(controlsTitled(controlsBTitle)) {
    addPages({
        {new CTwoLaneTrackAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {controlsA_, BlockPageKind::controls},
        {controlsB_, BlockPageKind::controls},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    // Vehicles drive each lane both ways, past the sensors of lane A.
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId,
                        CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                        CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                        CControls::backwardExitLabelId, CControls::backwardExitId,
                        CControls::backwardExitFrontId, CControls::backwardExitRearId,
                        CControls::sensorsId, CControls::longSeparatorId},
                       {CControls::beforeActionsId, CControls::shortSeparatorId}, true);
}

CTwoLaneTrackAttr* CNw2WayDialog::GetTwoLaneTrackAttrPage() const {
    return findLastPage<CTwoLaneTrackAttr>();
}

void CNw2WayDialog::SelectControlsA() {
    SetActivePage(controlsA_);
}

void CNw2WayDialog::SelectControlsB() {
    SetActivePage(controlsB_);
}
