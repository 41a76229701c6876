/*
 * Serves a track's window by passing each event through the shared curve, station and line
 * handlers before the track's own Attributes page. On that page fill shows the width and both
 * destination lists, and apply takes them back, list by list and then the width. An apply is
 * followed by a fill, so the page ends up with the values the track holds.
 */
#include "KorvantCore/blocks/ui/TrackDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/ui/LineDialog.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/objectdialogs/CNw_WayDialog.h"
#include "KorvantUI/objectdialogs/pages/CTrackAttr.h"

#include <QLabel>
#include <QString>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

CVantrixDialog* createTrackDialog(NwObj& station) {
    return new CNw_WayDialog(station.getObjLink());
}

// Names a list's field on the page together with the direction the track expects, so that both
// loops treat the two lists alike.
struct ListField {
    EditPushChCtrl CTrackAttr::*field;
    bool forward;
};
constexpr ListField listFields[] = {{&CTrackAttr::backwardList, false},
                                    {&CTrackAttr::forwardList, true}};

void fill(NW_Way& track, CTrackAttr& page) {
    const QString unit = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (int id : {CTrackAttr::lengthUnitId, CTrackAttr::widthUnitId})
        if (QLabel* label = page.unitLabel(id))
            label->setText(unit);
    page.width.WriteChBoxLength(track.width(), track.ownsWidth());
    for (const ListField& entry : listFields) {
        const DestinationList& list = entry.forward ? track.forwardList() : track.backwardList();
        EditPushChCtrl& field = page.*entry.field;
        // A list without a path, or a path without text, shows as an empty field. The temporary
        // string lives until the call is over, so its c_str stays valid for it.
        field.WriteBoxString(list.path() ? list.path()->getPath().value_or("").c_str() : "");
        field.SetChangeFlag(list.isOwn());
    }
}

void apply(NW_Way& track, CTrackAttr& page) {
    for (const ListField& entry : listFields) {
        EditPushChCtrl& field = page.*entry.field;
        // Inheriting needs an origin. A track without one has its field applied even when the
        // change flag is off.
        if (track.origin() && !field.GetChangeFlag()) {
            track.inheritDestinationList(entry.forward);
            continue;
        }
        std::string path;
        field.ReadBoxTrimmedString(path);
        TransientObject value;
        // An empty field passes the object on without a string, rather than with an empty one.
        if (!path.empty())
            value.setString(path.c_str());
        track.setDestinationList(entry.forward, value);
    }
    // A width left to the origin stays the origin's.
    double width = track.width();
    bool own = false;
    page.width.ReadChBoxLength(width, own);
    // The tolerance absorbs rounding on the way through the field's text and unit: 2.0000004
    // against 2.0 differs by 4e-7 and counts as the same width.
    if (!own || std::fabs(width - track.width()) < 1e-6)
        return;
    std::uint32_t message = 0;
    // A refusal may come without a message id; the general width message then stands in for the 0.
    if (!track.takeWidth(width, message))
        showMessageId(message != 0 ? message : NwPolyNode::widthRefusedMessage, buttonsOk,
                      iconError);
}

} // namespace

void TrackDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(station, code, dialog);
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    auto* track = dynamic_cast<NW_Way*>(&station);
    auto* trackDialog = dynamic_cast<CNw_WayDialog*>(dialog);
    if (!track || !trackDialog)
        return;
    CTrackAttr* attributes = trackDialog->GetTrackAttrPage();
    // Comes before the check on the Attributes page, because the Controls page has line rows of
    // its own. The length field is handed over if the page object exists, else null.
    if (CControls* controls = trackDialog->GetControlsPage())
        LineDialog::onLineEvent(station, code, *controls,
                                attributes ? &attributes->trackLength : nullptr);
    if (!attributes || !attributes->isCreated())
        return;
    if (code == MatCarrierDialog::actionApply)
        apply(*track, *attributes);
    if (code == MatCarrierDialog::actionApply || code == MatCarrierDialog::actionFill)
        fill(*track, *attributes);
}

void TrackDialog::install() {
    ObjectDialogs::registerClass({NW_Way::Class(), createTrackDialog, onDialogEvent, false});
}
