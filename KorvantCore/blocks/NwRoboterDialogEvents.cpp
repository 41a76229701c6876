// The robot's side of its dialog: filling the pages, taking them back in a fixed order, and the
// temporary tables its angle-table and times-table editors show. The robot takes the editors'
// contents only when the dialog is applied.
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/RobotDialogPages.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

namespace {

// The robot keeps its angles in radians and the pages show degrees, so filling multiplies by
// degreesPerRadian and applying divides by it: 90 typed becomes 90 / 57.296 = 1.5708.
constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double degreesPerRadian = 180 / std::numbers::pi;

using Check = RobotAttributesPage::Check;
using Number = RobotAttributesPage::Number;
using TableKind = RobotAttributesPage::TableKind;
using Time = RobotAttributesPage::Time;

// A null path and a path that yields no text both give the empty string, which the pages show for
// no target.
std::string pathText(const PathVar* path) {
    return path ? path->getPath().value_or("") : "";
}

} // namespace

RobotAttributesPage::~RobotAttributesPage() = default;
RobotExitPage::~RobotExitPage() = default;
RobotControlsPage::~RobotControlsPage() = default;
RobotStatisticsPage::~RobotStatisticsPage() = default;
RobotDialogPages::~RobotDialogPages() = default;

// The attributes page may be null, and then every event except cancel does nothing; cancel needs
// no page, because it only drops the editors' copies.
void NwRoboter::onDialogEvent(int code, RobotDialogPages& pages) {
    RobotAttributesPage* attributes = pages.attributes();
    switch (code) {
    case angleTableButton:
        if (attributes)
            openAngleTableEditor(attributes->inherited(TableKind::angles));
        break;
    case timesTableButton:
        if (attributes)
            openTimesTableEditor(attributes->inherited(TableKind::times));
        break;
    // The inherit button only matters to an editor that is already open. Opening it again keeps
    // its copy, edits included, and only switches between read-only and editable.
    case angleTableInheritChanged:
        if (angleEditor_ && attributes)
            openAngleTableEditor(attributes->inherited(TableKind::angles));
        break;
    case timesTableInheritChanged:
        if (timesEditor_ && attributes)
            openTimesTableEditor(attributes->inherited(TableKind::times));
        break;
    case dialogCancel:
        discardEditor(angleEditor_);
        discardEditor(timesEditor_);
        break;
    case dialogFill:
        if (attributes)
            fillDialog(*attributes, pages);
        break;
    case dialogApply:
        if (attributes)
            applyDialog(*attributes, pages);
        break;
    default:
        break;
    }
}

// The editors

void NwRoboter::openAngleTableEditor(bool inherited) {
    // Without an origin there is nothing to inherit, so the table stays editable whatever the
    // page's inherit button says.
    const std::uint8_t mode =
        inherited && origin() ? List::readOnlyEditMode : List::editableEditMode;
    // The copy is made once and kept until it is discarded, so pressing the button a second time
    // shows the edits made so far instead of the robot's table.
    if (!angleEditor_) {
        // The times editor's layout follows the angle table, which may change here.
        discardEditor(timesEditor_);
        angleEditor_ = new Table(nullptr, List::copyMode);
        writeAngleList(*angleEditor_);
        angleEditor_->setName(
            (getPath().value_or("") + "." +
             (Palete::modelLanguageCode() == Palete::germanLanguageCode ? "Winkeltabelle"
                                                                        : "Angle Table"))
                .c_str());
    }
    angleEditor_->setEditMode(mode);
    ListEditor::open(*angleEditor_);
}

void NwRoboter::openTimesTableEditor(bool inherited) {
    const std::uint8_t mode =
        inherited && origin() ? List::readOnlyEditMode : List::editableEditMode;
    if (!timesEditor_) {
        timesEditor_ = new Table(nullptr, List::copyMode);
        // A robot without a times table still needs a filled editor, so the contents of a newly
        // built table stand in; the robot itself gets no table here.
        const RobotTimesTable fresh;
        timesEditor_->copyFrom(timesTable_ ? timesTable_->table() : fresh.table(), true);
        timesEditor_->setName(
            (getPath().value_or("") + "." +
             (Palete::modelLanguageCode() == Palete::germanLanguageCode ? "Zeitentabelle"
                                                                        : "Times Table"))
                .c_str());
    }
    timesEditor_->setEditMode(mode);
    ListEditor::open(*timesEditor_);
}

// The member is set to null before the table is released, so it never points to a released table.
// A null editor is left alone, which lets callers discard without checking first.
void NwRoboter::discardEditor(Table*& editor) {
    if (Table* open = std::exchange(editor, nullptr))
        open->releaseFrom(nullptr);
}

// Filling

void NwRoboter::fillDialog(RobotAttributesPage& page, RobotDialogPages& pages) {
    const bool derived = origin() != nullptr;
    // A robot without an origin counts as owner of every setting, whatever its bits say. The
    // parameter is auto so that one lambda serves both flag enums and picks the matching
    // ownsSetting overload.
    auto own = [derived, this](auto flag) { return !derived || ownsSetting(flag); };
    page.showCheck(Check::returnToDefault, returnToDefault_, own(ownReturnToDefault));
    page.showCheck(Check::onlyForEmptyBlockingList, onlyForEmptyBlockingList_,
                   own(ownOnlyForEmptyBlockingList));
    page.enableCheck(Check::onlyForEmptyBlockingList, returnToDefault_);
    page.showNumber(Number::defaultAngle, defaultAngle_ * degreesPerRadian, own(ownDefaultAngle));
    // The value for no blocking angle is a marker and not an angle, so it goes to the page
    // unscaled; multiplied by 57.296 it would arrive as some other number.
    page.showNumber(Number::blockingAngle,
                    blockingAngle_ == RobotTurn::noBlockingAngle
                        ? RobotTurn::noBlockingAngle
                        : blockingAngle_ * degreesPerRadian,
                    own(ownBlockingAngle));
    page.showNumber(Number::timeFactor, timeFactor_, own(ownTimeFactor));
    // The capacity belongs to the carrier and not to the robot, so its own state comes from the
    // carrier's flag. Without a carrier the field is not filled.
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        page.showNumber(Number::capacity, station->capacity(),
                        !derived || station->owns(MatCarrier::ownCapacity));
    page.showInherited(TableKind::angles, !own(ownAngleTable));
    page.showInherited(TableKind::times, !own(ownTimesTable));
    page.showConveyingDirection(conveyingDirection_, own(ownConveyingDirection));
    page.showTime(Time::loading, loadingTime_);
    page.showTime(Time::unloading, unloadingTime_);
    if (RobotControlsPage* controls = pages.controls())
        controls->showTargetControl(pathText(targetCtrl_), own(ownTargetCtrl));
    if (RobotExitPage* exit = pages.exitBehaviour()) {
        exit->showTargetSelection(targetSelection_, own(ownTargetSelection));
        exit->showTargetObject(pathText(targetObject_), own(ownTargetObject));
        exit->showTargetSensorId(targetSensorId_, own(ownTargetSensorId));
        // Called once the selection, object and sensor id are all on the page, since it depends on
        // the selection shown above.
        exit->followTargetSelection();
    }
    if (RobotStatisticsPage* statistics = pages.statistics()) {
        bool gathered = false;
        const double empty = rotationStatistic(false, true, gathered);
        const double loaded = rotationStatistic(true, true, gathered);
        // The statistic returns portions, so 0.25 is shown as 25 percent. When nothing was
        // gathered the page gets no value at all, which keeps it distinct from a real 0 percent.
        statistics->showRotation(gathered ? std::optional(RobotStatisticsPage::RotationPercents{
                                                100 * empty, 100 * loaded})
                                          : std::nullopt);
    }
}

// Applying

void NwRoboter::setOwn(OwnFlag flag, bool own) {
    // Clearing keeps the other bits: with own_ at 0x05, taking away ownTimeFactor (0x04) masks
    // with 0xFB and leaves 0x01.
    own_ = own ? own_ | flag : own_ & static_cast<std::uint8_t>(~flag);
}

void NwRoboter::setOwn(OwnFlag2 flag, bool own) {
    own2_ = own ? own2_ | flag : own2_ & static_cast<std::uint8_t>(~flag);
}

void NwRoboter::applyDialog(RobotAttributesPage& page, RobotDialogPages& pages) {
    // Null when there is no origin or it is not a robot; each step below then treats its settings
    // as the robot's own and never reads from it.
    const auto* from = dynamic_cast<const NwRoboter*>(origin());
    applyAttributes(page, from);
    applyTables(page, from);
    applyTimes(page, from);
    const bool directionOwn = !from || page.conveyingDirectionOwn();
    const std::int32_t direction =
        directionOwn ? page.conveyingDirection() : from->conveyingDirection_;
    // A direction of zero or less is not taken, and value and own bit then both stay as they were,
    // so the two cannot disagree.
    if (direction > 0) {
        conveyingDirection_ = direction;
        setOwn(ownConveyingDirection, directionOwn);
    }
    if (RobotControlsPage* controls = pages.controls()) {
        const bool own = !from || controls->targetControlOwn();
        // The own bit still describes the old path here and decides whether that path is
        // destroyed. Setting the bit first would destroy the origin's shared path or leak the
        // robot's own one.
        applyPath(targetCtrl_, ownsSetting(ownTargetCtrl), controls->targetControlText(), own,
                  from ? from->targetCtrl_ : nullptr);
        setOwn(ownTargetCtrl, own);
    }
    if (RobotExitPage* exit = pages.exitBehaviour())
        applyExitPage(*exit, from, pages);
    // Comes last, when every setting is final. Derived robots that share a table or path may still
    // point to one freed above, so this call must not be skipped.
    propagateToDerivatives();
}

void NwRoboter::applyAttributes(RobotAttributesPage& page, const NwRoboter* from) {
    for (auto [box, field, flag] :
         {std::tuple{Check::returnToDefault, &NwRoboter::returnToDefault_, ownReturnToDefault},
          std::tuple{Check::onlyForEmptyBlockingList, &NwRoboter::onlyForEmptyBlockingList_,
                     ownOnlyForEmptyBlockingList}}) {
        const bool own = !from || page.checkOwn(box);
        this->*field = own ? page.checked(box) : from->*field;
        setOwn(flag, own);
    }
    const bool factorOwn = !from || page.numberOwn(Number::timeFactor);
    const double factor = factorOwn ? page.number(Number::timeFactor) : from->timeFactor_;
    // A negative factor is reported and the old factor stays together with its own bit; the
    // remaining fields are still applied. Zero is accepted.
    if (factor < 0) {
        page.showMessage(ResMessage::loadUtf8(CommonMessages::outOfRange).formatUtf8());
    } else {
        timeFactor_ = factor;
        setOwn(ownTimeFactor, factorOwn);
    }
    if (MatCarrier* station = MatCarrier::carrierOf(this)) {
        std::uint32_t error = 0;
        const bool own = !from || page.numberOwn(Number::capacity);
        // The cast drops any fraction, so 2.9 becomes 2. A refusal that sets no error code is
        // reported with the capacity-zero message.
        if (!station->changeCapacity(static_cast<std::int32_t>(page.number(Number::capacity)), own,
                                     error))
            page.showMessage(
                ResMessage::loadUtf8(error ? error : PE_Roboter::capacityZeroMessage).formatUtf8());
    }
    // The dialog keeps the sign of a negative angle; only a whole turn is taken off.
    const bool defaultOwn = !from || page.numberOwn(Number::defaultAngle);
    // Typing -450 gives -7.854 radians, and fmod leaves -1.571, which is -90 degrees; 450 becomes
    // 90 in the same way.
    defaultAngle_ = defaultOwn
                        ? std::fmod(page.number(Number::defaultAngle) / degreesPerRadian, fullTurn)
                        : from->defaultAngle_;
    setOwn(ownDefaultAngle, defaultOwn);
    const bool blockingOwn = !from || page.numberOwn(Number::blockingAngle);
    const double blocking = page.number(Number::blockingAngle);
    // Any negative entry means no blocking angle, while 0 is a real one. Whole turns are taken off
    // the rest: 370 degrees is stored as 10 degrees in radians.
    blockingAngle_ = !blockingOwn   ? from->blockingAngle_
                     : blocking < 0 ? RobotTurn::noBlockingAngle
                                    : std::fmod(blocking / degreesPerRadian, fullTurn);
    setOwn(ownBlockingAngle, blockingOwn);
}

// Times go before angles: the edited times fit the layout of the old angle table, and
// setAnglesFromList then brings the times table into step with the new stations.
void NwRoboter::applyTables(const RobotAttributesPage& page, const NwRoboter* from) {
    if (!from || !page.inherited(TableKind::times)) {
        // Taking ownership first keeps the edits out of the origin's shared table. With no editor
        // open the robot simply holds its own table with unchanged contents.
        RobotTimesTable& times = ownedTimesTable();
        if (timesEditor_)
            times.table().assignFrom(*timesEditor_, true);
    } else {
        // Only an own table may be deleted, as a shared one belongs to the origin. The bit is
        // cleared below once the pointer is shared; left set, a later delete would free the
        // origin's table.
        if (ownsSetting(ownTimesTable))
            delete timesTable_;
        timesTable_ = from->timesTable_;
        setOwn(ownTimesTable, false);
    }
    discardEditor(timesEditor_);
    if (from && page.inherited(TableKind::angles)) {
        if (ownsSetting(ownAngleTable))
            delete angleTable_;
        angleTable_ = from->angleTable_;
        setOwn(ownAngleTable, false);
    } else if (Table* edited = std::exchange(angleEditor_, nullptr)) {
        // The edited copy was already taken out of the member, so this branch alone releases it
        // and the discard at the end finds nothing.
        setAnglesFromList(*edited);
        edited->releaseFrom(nullptr);
    } else {
        // Called for its effect: the robot now holds the table itself, even though no editor was
        // opened.
        ownedAngleTable();
    }
    discardEditor(angleEditor_);
}

void NwRoboter::applyTimes(RobotAttributesPage& page, const NwRoboter* from) {
    for (auto [field, time, shared] :
         {std::tuple{Time::loading, &loadingTime_, from ? &from->loadingTime_ : nullptr},
          std::tuple{Time::unloading, &unloadingTime_, from ? &from->unloadingTime_ : nullptr}}) {
        DistributedTime wanted;
        // readTime stands first so that it always runs and fills the wanted time. With the
        // operands swapped, a robot without an origin would skip it and get a default time.
        const bool own = page.readTime(field, *time, wanted) || !shared;
        // An inherited time shares the origin's generator. An own time is assigned only when it
        // was shared until now or its parameters differ, so an unchanged one keeps its generator.
        if (!own)
            time->shareGenerator(*shared);
        else if (!time->ownsGenerator() ||
                 !time->getGenerator()->sameParameters(*wanted.getGenerator()))
            time->assign(wanted);
    }
}

void NwRoboter::applyPath(PathVar*& path, bool owned, const std::string& text, bool own,
                          PathVar* inherited) {
    // The owned argument is the state before the change and own the state after it. An inherited
    // path is shared by pointer, so it must not be destroyed here.
    if (owned)
        PathVar::destroy(path);
    path = own ? PathVar::createTyped(text) : inherited;
}

void NwRoboter::applyExitPage(const RobotExitPage& page, const NwRoboter* from,
                              RobotDialogPages& pages) {
    // Resolved before the path is replaced, because the comparison below is between objects:
    // another spelling that leads to the same object is no change of target.
    const TolvaneObject* before =
        targetObject_ ? targetObject_->resolveTarget(location(), this) : nullptr;
    const std::int32_t selectionBefore = targetSelection_;
    const std::int32_t idBefore = targetSensorId_;

    const bool selectionOwn = !from || page.targetSelectionOwn();
    const std::int32_t selection = selectionOwn ? page.targetSelection() : from->targetSelection_;
    if (selection > 0) {
        targetSelection_ = selection;
        setOwn(ownTargetSelection, selectionOwn);
    }
    const bool objectOwn = !from || page.targetObjectOwn();
    applyPath(targetObject_, ownsSetting(ownTargetObject), page.targetObjectText(), objectOwn,
              from ? from->targetObject_ : nullptr);
    setOwn(ownTargetObject, objectOwn);
    const bool idOwn = !from || page.targetSensorIdOwn();
    targetSensorId_ = idOwn ? page.targetSensorId() : from->targetSensorId_;
    setOwn(ownTargetSensorId, idOwn);

    const TolvaneObject* after =
        targetObject_ ? targetObject_->resolveTarget(location(), this) : nullptr;
    // A robot that should have a sensor but holds none also counts as changed, so applying the
    // dialog again with the same fields makes another attempt to get it.
    const bool changed = after != before || targetSelection_ != selectionBefore ||
                         targetSensorId_ != idBefore ||
                         (!linked(sensorLink_) && targetSelection_ != toSuccessor);
    if (!changed || refreshSensor())
        return;
    // Another robot holds the sensor: the settings stay, without a sensor of this robot.
    const Sensor* sensor = findSensor();
    // The holder may be missing or no object with a path; the message then shows an empty name in
    // its place.
    const auto* holder = sensor ? dynamic_cast<const NwObj*>(sensor->reservation()) : nullptr;
    const std::string line = pathText(targetObject_);
    const std::string other = holder ? holder->getPath().value_or("") : "";
    pages.showMessageBox(ResMessage::loadUtf8With3(
                             sensorInUseMessage, MsgArg::fromInt(targetSensorId_),
                             MsgArg::fromString(line.c_str()), MsgArg::fromString(other.c_str()))
                             .formatUtf8());
    setLink(sensorLink_, nullptr);
}
