/*
 * Carries failure profiles between the model and their dialogs. A dialog knows its profile by
 * object link and index, so each command looks the profile up again before it fills, applies or
 * removes. Because indices shift, an installed follower reports removed and swapped profiles to
 * the dialogs. Applying runs in a fixed order, since the availability switch decides whether
 * interval and duration come from the availability form or from their own fields. After a change
 * the failures page of the object's own dialog is refreshed.
 */
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/FailureWindows.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/tooldialogs/CFailureDialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Used for both writing and reading the time fields, so a field is read with the same choice of
// distributions it was filled with.
constexpr auto timeOffer = DistributedTimeField::allButMatrixPlaceAndTypeDependent;
// What a profile made from the failures page proposes.
constexpr double proposedAvailability = 95;
// Also replaces a repair time that is not positive when the availability form is applied.
constexpr double proposedMttr = 60;
constexpr double availabilityFormatLimit = 1.0000000001;

// Member pointers let `fill` and `apply` share one table of dialog fields and the matching time
// holders.
struct TimeRow {
    ComboEditChCtrl CFailureDialog::*field;
    DistributedTime& (Failure::*holder)();
};
// The order matters: `apply` names the rows by position, 0 to 3, both in its loop and in its
// switch.
constexpr TimeRow timeRows[] = {
    {&CFailureDialog::start, &Failure::start},
    {&CFailureDialog::stop, &Failure::stop},
    {&CFailureDialog::interval, &Failure::interval},
    {&CFailureDialog::duration, &Failure::duration},
};

// The modes the profile's list offers, in the list's order.
std::vector<std::int32_t> modesOf(const Failure& profile) {
    // Restriction drops the operating time, which moves the available time from position 2 to 1. A
    // selected position therefore has meaning only together with this list, and `apply` builds it
    // again to translate the selection.
    if (profile.owner().modesRestricted())
        return {Failure::modeSimulationTime, Failure::modeAvailableTime};
    return {Failure::modeSimulationTime, Failure::modeOperatingTime, Failure::modeAvailableTime};
}

// Gives null when the link leads to no object, the object has no failure profiles or the index is
// past the end, as it can be once profiles have been removed.
Failure* profileOf(CFailureDialog& dialog) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    NwObj* object = facade ? facade->GetNwObj(dialog.getObjLink()) : nullptr;
    FailureManager* failures = FailureDialogCommands::failuresOf(object);
    const auto index = static_cast<std::int32_t>(dialog.getIndex());
    if (!failures || index >= failures->count())
        return nullptr;
    return &failures->at(index);
}

std::string mttrText(const Failure& profile) {
    std::string text = PhysTime(profile.meanTimeToRepair()).printExactTime();
    double lower = 0;
    double upper = 0;
    profile.bounds(lower, upper);
    // The bounds appear only with a nonzero upper one. The commas are the separators at which
    // `applyAvailabilityForm` splits the text again.
    if (upper != 0)
        text += std::string(", ") + PhysTime(lower).printExactTime() + ", " +
                PhysTime(upper).printExactTime();
    return text;
}

// A setting that can be inherited: with the box the object's own, else the origin's.
void takeSwitch(Failure& profile, const CheckChCtrl& box, Failure::OwnFlag flag,
                bool (Failure::*value)() const, void (Failure::*change)(bool)) {
    const Failure* origin = profile.originFailure();
    // Without an origin the box always counts, even with the change flag off.
    if (box.GetChangeFlag() || !origin) {
        (profile.*change)(box.GetCheckBox());
        return;
    }
    (profile.*change)((origin->*value)());
    // Clearing the mark comes after the change, so the profile ends up as inheriting whatever the
    // change did to the mark.
    profile.setOwn(flag, false);
}

// The name a rename takes: a change of letter case alone as typed; a name that is no
// identifier gives its message and the default name; a taken one is made unique, said once.
std::string nameTaken(const FailureManager& failures, const Failure& profile,
                      const std::string& wanted) {
    // Tested first, so that a profile's own name in other letter case never reaches the check for
    // new names.
    if (compareNamesNoCase(wanted.c_str(), profile.name()) == 0)
        return wanted;
    const std::uint32_t message = failures.newNameMessage(wanted.c_str());
    if (message)
        ResMessage::loadUtf8With1(message, MsgArg::fromString(wanted.c_str())).showErrorUtf8();
    if (message == FailureManager::nameTakenMessage)
        return failures.makeUniqueName(wanted.c_str());
    return message ? failures.makeUniqueName(FailureManager::defaultName()) : wanted;
}

// Starts with one part, so `parts[0]` exists even for an empty text. Blanks are kept and empty
// parts count: "a,,b" gives three parts, the middle one empty.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// Translates the model's notices into the dialogs' terms: the manager becomes the object it
// belongs to, and the index becomes unsigned.
class FailureDialogFollower : public FailureWindows {
public:
    void profileRemoved(FailureManager& failures, std::int32_t index) override {
        CFailureDialog::profileRemoved(&failures.owner().getObject(), static_cast<unsigned>(index));
    }
    void profilesSwapped(FailureManager& failures, std::int32_t first,
                         std::int32_t second) override {
        CFailureDialog::profilesSwapped(&failures.owner().getObject(), static_cast<unsigned>(first),
                                        static_cast<unsigned>(second));
    }
};

} // namespace

FailureManager* FailureDialogCommands::failuresOf(TolvaneObject* object) {
    // An object with failure profiles of its own (a transporter) answers with them.
    if (auto* owner = dynamic_cast<IFailureManager*>(object))
        return &owner->getFailureManager();
    // A worker's are its exporter's.
    if (auto* worker = dynamic_cast<NwWorker*>(object))
        return &worker->exporter().failures();
    // Other objects answer through the station carrier of their node. A null object fails each
    // cast and ends in null here, which `profileOf` relies on when its link gives no object.
    auto* node = dynamic_cast<Node*>(object);
    auto* carrier = node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
    return carrier ? &carrier->failures() : nullptr;
}

CFailureDialog* FailureDialogCommands::open(NwObj& object, std::int32_t index, bool isNew) {
    FailureManager* failures = failuresOf(&object);
    if (!failures || index < 0 || index >= failures->count())
        return nullptr;
    const auto position = static_cast<unsigned>(index);
    // A dialog already open for this profile is only brought to the front. It is not filled again,
    // so entries not yet applied in it are kept.
    if (CFailureDialog* open = CFailureDialog::findDialog(&object, position)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    CFailureDialog* dialog = CFailureDialog::open(&object, position, isNew);
    if (!dialog)
        return nullptr;
    // Filled before it is shown, so the dialog never appears with blank fields.
    fill(failures->at(index), *dialog);
    dialog->setWindowTitle(QString::fromStdString(object.getPath().value_or("")));
    dialog->show();
    return dialog;
}

void FailureDialogCommands::onCommand(CFailureDialog& dialog, int code) {
    Failure* profile = profileOf(dialog);
    if (!profile)
        return;
    // Fetched while the profile still exists: after a removal below, the refresh could no longer
    // reach the object through it.
    NwObj& object = profile->owner().owner().getObject();
    switch (code) {
    case CFailureDialog::actionFill:
        fill(*profile, dialog);
        return;
    case CFailureDialog::actionApply:
        apply(*profile, dialog);
        refreshFailuresPage(object);
        return;
    case CFailureDialog::actionRemoveNew: {
        FailureManager& failures = profile->owner();
        // An inherited profile stays whatever the dialog says.
        if (profile->isDefinedHere()) {
            const std::int32_t index = failures.indexOf(*profile);
            failures.removeFailure(index);
        }
        // Refreshes even when an inherited profile was kept.
        refreshFailuresPage(object);
        return;
    }
    default:
        return;
    }
}

void FailureDialogCommands::install() {
    // Static, because its address is handed over and must stay valid after this call; a repeated
    // call passes the same follower.
    static FailureDialogFollower follower;
    FailureWindows::install(&follower);
}

void FailureDialogCommands::fill(const Failure& constProfile, CFailureDialog& dialog) {
    // The holders are read only; their accessors are not const.
    auto& profile = const_cast<Failure&>(constProfile);
    if (QLineEdit* name = dialog.name()) {
        name->setText(QString::fromStdString(profile.name()));
        // An inherited profile's name can't be edited; `apply` tests the same condition again
        // before renaming.
        name->setEnabled(profile.isDefinedHere());
    }
    if (QAbstractButton* failed = dialog.failed())
        failed->setChecked(profile.inFailure());
    dialog.active.WriteChBox(profile.isActive(), profile.ownFlags() & Failure::ownActive);
    for (const TimeRow& row : timeRows)
        DistributedTimeField::write((profile.*row.holder)(), dialog.*row.field, timeOffer);
    dialog.availabilityForm.WriteChBox(profile.availabilityParamsActive(),
                                       profile.ownFlags() & Failure::ownAvailability);
    // The duration's generator alone decides the own mark that goes with availability and repair
    // time; the interval's is not asked.
    const bool ownDuration = profile.duration().ownsGenerator();
    // A new profile gets the proposals 95 and 60 in the dialog only; the profile itself changes
    // when they are applied.
    if (dialog.isNew())
        dialog.setAvailabilityAndMTTR(proposedAvailability, PhysTime(proposedMttr).printExactTime(),
                                      ownDuration);
    else
        dialog.setAvailabilityAndMTTR(profile.availability(), mttrText(profile), ownDuration);
    dialog.OnAvailabilityParamsClick();
    dialog.mode.ResetContent();
    // A mode that the restricted list does not offer selects no entry here.
    const std::vector<std::int32_t> modes = modesOf(profile);
    for (std::size_t at = 0; at < modes.size(); ++at) {
        dialog.mode.AddString(BaseDLL::ConvertToUnicode(Failure::modeName(modes[at])));
        if (modes[at] == profile.mode())
            dialog.mode.SetCurSel(static_cast<long>(at));
    }
    // Set after the list has been filled and its entry selected, so the flag's final state comes
    // from the profile and not from those steps.
    dialog.mode.SetChangeFlag(profile.ownFlags() & Failure::ownMode);
}

void FailureDialogCommands::apply(Failure& profile, CFailureDialog& dialog) {
    FailureManager& failures = profile.owner();
    const std::int32_t index = failures.indexOf(profile);
    if (QLineEdit* name = dialog.name(); name && profile.isDefinedHere()) {
        // The cut counts QString characters, before the conversion to UTF-8, so the resulting
        // string can be longer than 246 bytes.
        const std::string wanted = name->text().left(246).toStdString();
        if (wanted != profile.name())
            failures.renameFailure(index, nameTaken(failures, profile, wanted).c_str());
    }
    const std::vector<std::int32_t> modes = modesOf(profile);
    const long selected = dialog.mode.GetCurSel();
    // While inheriting, the origin's mode is taken and the list's selection is ignored. Otherwise
    // the selected position is translated, and a selection outside the list leaves the mode alone.
    if (const Failure* origin = profile.originFailure(); origin && !dialog.mode.GetChangeFlag()) {
        profile.changeMode(origin->mode());
        profile.setOwn(Failure::ownMode, false);
    } else if (selected >= 0 && selected < static_cast<long>(modes.size())) {
        profile.changeMode(modes[static_cast<std::size_t>(selected)]);
    }
    // Begins or ends a failure only when the box differs from the present state, so applying other
    // settings does not start a running failure again.
    if (QAbstractButton* failed = dialog.failed();
        failed && failed->isChecked() != profile.inFailure()) {
        EventCtl* controller = failures.owner().getObject().getEventCtl();
        if (failed->isChecked())
            profile.begin(nullptr, controller);
        else
            profile.end(nullptr, controller);
    }
    takeSwitch(profile, dialog.active, Failure::ownActive, &Failure::isActive,
               &Failure::changeActive);
    // Must be settled before the form and the loop below, which both ask the profile, not the box,
    // whether availability is in use.
    takeSwitch(profile, dialog.availabilityForm, Failure::ownAvailability,
               &Failure::availabilityParamsActive, &Failure::changeAvailabilityParamsActive);
    if (profile.availabilityParamsActive())
        applyAvailabilityForm(profile, dialog);
    // Stop before Start, then Interval and Duration when they are given as distributions.
    for (const int at : {1, 0, 2, 3}) {
        const TimeRow& row = timeRows[at];
        // In this case `applyAvailabilityForm` has already set interval and duration; reading
        // their fields here would overwrite its result.
        if (profile.availabilityParamsActive() && at >= 2)
            continue;
        DistributedTime& holder = (profile.*row.holder)();
        DistributedTime wanted;
        bool own = false;
        DistributedTimeField::read(holder, dialog.*row.field, timeOffer,
                                   &failures.owner().getObject(), wanted, own);
        // Taken before the assignment, because `onStartChanged` needs the old start value.
        const double previous = holder.getValue();
        // A copy of the old generator is needed, since after the assignment the holder only
        // answers with the new one.
        const std::unique_ptr<TimeGenerator> before(holder.getGenerator()->clone());
        holder.assign(wanted);
        // Equal parameters skip just the notice. The assignment stands, so a holder may still
        // change between own and inherited without the profile reacting to a new time.
        if (before->sameParameters(*holder.getGenerator()))
            continue;
        // The cases are positions in `timeRows`.
        switch (at) {
        case 0:
            profile.onStartChanged(previous);
            break;
        case 1:
            profile.onStopChanged();
            break;
        case 2:
            profile.onIntervalChanged(false);
            break;
        default:
            profile.onDurationChanged(false);
            break;
        }
    }
}

void FailureDialogCommands::applyAvailabilityForm(Failure& profile, CFailureDialog& dialog) {
    const Failure* origin = profile.originFailure();
    // Both generators are shared before either notice goes out, so neither handler sees a new
    // duration beside an old interval.
    if (origin && !dialog.getChAvailability()) {
        profile.duration().shareGenerator(origin->duration());
        profile.interval().shareGenerator(origin->interval());
        profile.onDurationChanged(false);
        profile.onIntervalChanged(false);
        return;
    }
    double share = 0;
    std::string text;
    // When the dialog yields no values, the profile keeps its settings and no message appears
    // here.
    if (!dialog.getAvailabilityAndMTTR(share, text))
        return;
    // The parts are repair time, lower bound and upper bound, in the order `mttrText` writes them;
    // parts after the third are ignored.
    const std::vector<std::string> parts = splitAtCommas(text);
    double mttr = PhysTime(parts[0].c_str());
    if (mttr <= 0)
        mttr = proposedMttr;
    double lower = 0;
    double upper = 0;
    std::uint32_t message = 0;
    if (parts.size() > 1) {
        lower = PhysTime(parts[1].c_str());
        // A missing upper bound counts as 0. A lower bound of 30 given alone therefore fails the
        // test below, gives the message and is applied as 30 to 31.
        upper = parts.size() > 2 ? double(PhysTime(parts[2].c_str())) : 0;
        if (lower >= upper) {
            message = DistributionMessages::upperBoundNotAboveLower;
            upper = lower + 1;
        }
    }
    // Written as a negation so that a value that is not a number is caught too. A share of 0
    // becomes 0.01 and one of 1.2 becomes 1, while one above 1 by no more than the small tolerance
    // passes unchanged. The range message replaces one about the bounds.
    if (!(share > 0)) {
        message = FailureManager::availabilityRangeMessage;
        share = 0.01;
    } else if (share > availabilityFormatLimit) {
        message = FailureManager::availabilityRangeMessage;
        share = 1;
    }
    // The corrected values are applied before any message is shown. The profile's own message
    // counts only when the checks above found nothing, so at most one box appears.
    const int formMessage = profile.setAvailabilityForm(share, mttr, lower, upper);
    if (!message)
        message = static_cast<std::uint32_t>(formMessage);
    if (message)
        showMessageId(message, buttonsOk, iconError);
}

// Does nothing unless the object's dialog is open as a BlockDialog and its node has a station
// carrier, so objects with profiles but no such carrier pass through without effect.
void FailureDialogCommands::refreshFailuresPage(NwObj& object) {
    auto* dialog = dynamic_cast<BlockDialog*>(ObjectDialogs::dialogOf(object));
    auto* node = dynamic_cast<Node*>(&object);
    auto* carrier = node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
    if (!dialog || !carrier)
        return;
    if (CFailuresList* page = dialog->GetFailuresListPage())
        StationFailuresPage::fill(*carrier, *page);
    // Runs even when the dialog has no failures page, as the failed state is shown on the dialog
    // itself.
    StationFailuresPage::showFailed(*carrier, *dialog);
}
