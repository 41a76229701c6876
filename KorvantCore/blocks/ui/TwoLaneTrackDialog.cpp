#include "KorvantCore/blocks/ui/TwoLaneTrackDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/TwoLaneTrackPage.h"
#include "KorvantCore/carriers/LaneBPage.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/ui/LineControlsPage.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNw2WayDialog.h"
#include "KorvantUI/objectdialogs/pages/CTwoLaneTrackAttr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <string>

namespace {

using Lane = Nw2Way::Lane;

std::string textOf(EditInterface& field) {
    std::string text;
    field.ReadBoxTrimmedString(text);
    return text;
}

void showText(EditInterface& field, const std::string& text) {
    field.WriteBoxString(text.c_str());
}

// The Attributes page with the lengths in the unit in effect.
class TwoLaneAttributes final : public TwoLaneTrackPage {
public:
    explicit TwoLaneAttributes(CTwoLaneTrackAttr& page)
        : page_(page), metresPerUnit_(PredestSettings::lengthUnitInEffect().factor) {}

    void showLengthUnit(const char* unitName) override {
        for (int id : CTwoLaneTrackAttr::unitIds)
            if (QLabel* unit = page_.unit(id))
                unit->setText(QString::fromUtf8(unitName));
    }
    void showLaneLength(Lane lane, double metres, bool own) override {
        show(length(lane), metres, own);
    }
    double typedLaneLength(Lane lane) const override { return typed(length(lane)); }
    bool laneLengthOwn(Lane lane) const override { return length(lane).GetChangeFlag(); }
    void showWidth(double metres, bool own) override { show(page_.width, metres, own); }
    double typedWidth() const override { return typed(page_.width); }
    bool widthOwn() const override { return page_.width.GetChangeFlag(); }
    void showPitch(double metres, bool own) override { show(page_.pitch, metres, own); }
    double typedPitch() const override { return typed(page_.pitch); }
    bool pitchOwn() const override { return page_.pitch.GetChangeFlag(); }
    void showTraffic(int chosen, bool own) override {
        ComboChCtrl& traffic = page_.traffic;
        if (traffic.GetCount() == 0)
            for (const char* name : Nw2Way::trafficNames)
                traffic.AddString(QString::fromUtf8(name).toStdU16String().c_str());
        traffic.SetCurSel(chosen);
        traffic.SetChangeFlag(own);
    }
    int chosenTraffic() const override { return static_cast<int>(page_.traffic.GetCurSel()); }
    bool trafficOwn() const override { return page_.traffic.GetChangeFlag(); }
    void showList(Lane lane, const std::string& path, bool own) override {
        EditPushChCtrl& field = list(lane);
        showText(field, path);
        field.SetChangeFlag(own);
    }
    std::string listText(Lane lane) const override { return textOf(list(lane)); }
    bool listOwn(Lane lane) const override { return list(lane).GetChangeFlag(); }

private:
    EditChCtrl& length(Lane lane) const {
        return lane == Nw2Way::laneA ? page_.lengthA : page_.lengthB;
    }
    EditPushChCtrl& list(Lane lane) const {
        return lane == Nw2Way::laneA ? page_.destinationListA : page_.destinationListB;
    }
    void show(EditChCtrl& field, double metres, bool own) const {
        field.WriteBoxNumber(metres / metresPerUnit_);
        field.SetChangeFlag(own);
    }
    double typed(EditChCtrl& field) const { return field.ReadBoxDouble() * metresPerUnit_; }

    CTwoLaneTrackAttr& page_;
    double metresPerUnit_;
};

// Lane B's second Controls page, and its locks on the Attributes page.
class LaneBControls final : public LaneBPage {
public:
    LaneBControls(CControls& controls, CTwoLaneTrackAttr& attributes)
        : controls_(controls), attributes_(attributes) {}

    std::string controlText(TwinCarrier::LaneBControl which) const override {
        return textOf(field(which));
    }
    bool controlOwn(TwinCarrier::LaneBControl which) const override {
        return field(which).GetChangeFlag();
    }
    void showControl(TwinCarrier::LaneBControl which, const std::string& text, bool own) override {
        showText(field(which), text);
        field(which).SetChangeFlag(own);
    }
    bool switchOn(TwinCarrier::LaneBFlag which) const override {
        if (QAbstractButton* front = frontOf(which))
            return front->isChecked();
        bool on = false;
        bool own = false;
        box(which).ReadChBox(on, own);
        return on;
    }
    bool switchOwn(TwinCarrier::LaneBFlag which) const override {
        bool on = false;
        bool own = false;
        box(which).ReadChBox(on, own);
        return own;
    }
    void showSwitch(TwinCarrier::LaneBFlag which, bool on, bool own) override {
        if (QAbstractButton* front = frontOf(which))
            front->setChecked(on);
        else
            box(which).WriteChBox(on, own);
    }

private:
    EditChCtrl& field(TwinCarrier::LaneBControl which) const {
        switch (which) {
        case TwinCarrier::LaneBControl::entrance:
            return controls_.entrance;
        case TwinCarrier::LaneBControl::exit:
            return controls_.exit;
        default:
            return controls_.pull;
        }
    }
    // A front has no own mark of its own: it goes with the rear's.
    QAbstractButton* frontOf(TwinCarrier::LaneBFlag which) const {
        if (which == TwinCarrier::entryBeginB)
            return controls_.button(CControls::entranceFrontId);
        if (which == TwinCarrier::exitBeginB)
            return controls_.button(CControls::exitFrontId);
        return nullptr;
    }
    CheckChCtrl& box(TwinCarrier::LaneBFlag which) const {
        switch (which) {
        case TwinCarrier::entryShutB:
            return attributes_.entranceLockedB;
        case TwinCarrier::exitShutB:
            return attributes_.exitLockedB;
        case TwinCarrier::entryBeginB:
        case TwinCarrier::entryEndB:
            return controls_.entranceRear;
        case TwinCarrier::exitBeginB:
        case TwinCarrier::exitEndB:
            return controls_.exitRear;
        default:
            return controls_.exitControlOnce;
        }
    }

    CControls& controls_;
    CTwoLaneTrackAttr& attributes_;
};

// Lane A's locks are the station's.
void laneALocks(int code, MatCarrier& station, CTwoLaneTrackAttr& page) {
    const struct {
        CheckChCtrl& box;
        MatCarrier::FlagSetting setting;
    } locks[] = {{page.entranceLockedA, MatCarrier::FlagSetting::entranceLocked},
                 {page.exitLockedA, MatCarrier::FlagSetting::exitLocked}};
    for (const auto& lock : locks) {
        if (code == ObjectDialogs::dialogApply) {
            bool locked = false;
            bool own = false;
            lock.box.ReadChBox(locked, own);
            station.setFlagSetting(lock.setting, locked, own);
        }
        if (code == ObjectDialogs::dialogApply || code == ObjectDialogs::actionFill)
            lock.box.WriteChBox(station.flagSetting(lock.setting),
                                station.ownsFlagSetting(lock.setting));
    }
}

bool showLaneBList(TwinCarrier& station, PE_PassiveLane& laneB, LineControlsPage& page, int code) {
    switch (code) {
    case CNw2WayDialog::actionLaneBContents:
        station.showLaneBTable(TwinCarrier::LaneBList::contents);
        return true;
    case CNw2WayDialog::actionLaneBForwardBlocking:
        station.showLaneBTable(TwinCarrier::LaneBList::forwardBlocking);
        return true;
    case CNw2WayDialog::actionLaneBBackwardBlocking:
        laneB.onDialogEvent(PE_Line::dialogBackwardBlockList, page);
        return true;
    case CNw2WayDialog::actionLaneBExitBlocking:
        station.showLaneBTable(TwinCarrier::LaneBList::exitBlocking);
        return true;
    default:
        return false;
    }
}

CVantrixDialog* createTwoLaneTrackDialog(NwObj& track) {
    return new CNw2WayDialog(track.getObjLink());
}

} // namespace

void TwoLaneTrackDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(object, code, dialog);
    auto* track = dynamic_cast<Nw2Way*>(&object);
    auto* trackDialog = dynamic_cast<CNw2WayDialog*>(dialog);
    TwinCarrier* station = track ? track->twinCarrier() : nullptr;
    CTwoLaneTrackAttr* attributes = trackDialog ? trackDialog->GetTwoLaneTrackAttrPage() : nullptr;
    CControls* controlsA = trackDialog ? trackDialog->GetControlsPage() : nullptr;
    CControls* controlsB = trackDialog ? trackDialog->GetControlsPageB() : nullptr;
    if (!station || !attributes || !controlsA || !controlsB || controlsA == controlsB)
        return;
    LineControlsPage laneAPage(*controlsA, nullptr);
    LineControlsPage laneBPage(*controlsB, nullptr);
    if (showLaneBList(*station, station->laneB(), laneBPage, code))
        return;
    MatCarrierDialog::onDialogEvent(object, code, dialog);
    if (code == ObjectDialogs::actionFill)
        for (EditPushChCtrl* list : {&attributes->destinationListA, &attributes->destinationListB})
            PathFieldContext::linkToFrame(*track, *list);
    laneALocks(code, *station, *attributes);
    LaneBControls laneB(*controlsB, *attributes);
    station->onLaneBDialogEvent(code, laneB);
    // The lists and sensors that the common commands show are lane A's.
    station->laneA().onDialogEvent(code, laneAPage);
    if (code == ObjectDialogs::dialogApply || code == ObjectDialogs::actionFill ||
        code == PE_Line::dialogSensorCount)
        station->laneB().onDialogEvent(code, laneBPage);
    TwoLaneAttributes page(*attributes);
    track->onDialogEvent(code, page);
}

void TwoLaneTrackDialog::install() {
    ObjectDialogs::registerClass({Nw2Way::Class(), createTwoLaneTrackDialog, onDialogEvent, false});
}
