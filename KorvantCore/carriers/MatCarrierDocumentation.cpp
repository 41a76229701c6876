/*
 * Prints a station's settings as labelled lines of a documentation. Two constant tables pair a
 * label with a function that reads the value from the carrier, or returns nothing if the line does
 * not apply to this kind of station; their order is the order of the output. The first table is
 * printed before the lines of the station's element and the second after them. Along with a
 * setting the readers pass whether it is inherited, found by negating an ownership test. Rows with
 * a second reader are printed twice for a carrier with two lanes, and the two derived carriers add
 * their own lines around the common ones.
 */
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/units/MatToken.h"

namespace {

using CarrierLabel = DescriptionLabel;
using Setting = MatCarrier::FlagSetting;
using Control = MatCarrier::Control;

// Numbers of the words from which carrierCondition builds its text; labelText looks them up at
// printing.
constexpr std::uint32_t pausedText = 9092;
constexpr std::uint32_t failedText = 9017;
constexpr std::uint32_t readyText = 9108;

// The rows that do not apply to a unit's own carrier ask this and return nothing.
bool carrierOfUnit(const MatCarrier& carrier) {
    return dynamic_cast<const MatToken*>(&carrier.node()) != nullptr;
}

// Paused and failed can hold together and are then joined by a comma, paused first. The ready text
// stands only where neither applies, so the line is never empty.
std::optional<DescribedValue> carrierCondition(const MatCarrier& carrier) {
    if (carrierOfUnit(carrier)) {
        return std::nullopt;
    }
    std::string text;
    if (carrier.isPaused()) {
        text = DocumentationPrinter::labelText(pausedText);
    }
    if (carrier.hasFlag(MatCarrier::anyFailed)) {
        // The separator is needed only if the paused text came before it.
        text += (text.empty() ? "" : ", ") + DocumentationPrinter::labelText(failedText);
    }
    return DescribedValue::of(text.empty() ? DocumentationPrinter::labelText(readyText) : text);
}

// The node query decides whether the line appears at all, and the setting yields both the flag and
// the ownership. A setting other than entranceLocked reads the exit lock, so the template fits
// just the two lock settings.
template <MatCarrier::FlagSetting setting, bool (Node::*offered)() const>
std::optional<DescribedValue> carrierLock(const MatCarrier& carrier) {
    if (!(carrier.node().*offered)()) {
        return std::nullopt;
    }
    const MatCarrier::Flag flag = setting == MatCarrier::FlagSetting::entranceLocked
                                      ? MatCarrier::entranceLocked
                                      : MatCarrier::exitLocked;
    // The second argument means inherited, hence the negated ownership; the readers below follow
    // the same convention.
    return DescribedValue::truth(carrier.hasFlag(flag), !carrier.ownsFlagSetting(setting));
}

// The stations whose dialog has the set-up settings.
bool carrierSetsUp(const MatCarrier& carrier) {
    // The casts also accept classes derived from these. The set-up heading, its two switches and
    // the set-up control all ask here, so they appear or stay away together; another kind of
    // station with set-up settings has to be added to this list.
    const Node* node = &carrier.node();
    return dynamic_cast<const Drain*>(node) || dynamic_cast<const Place*>(node) ||
           dynamic_cast<const Machine*>(node) || dynamic_cast<const NwAssembler*>(node) ||
           dynamic_cast<const NwDismantle*>(node);
}

// The flag supplies the value and the setting supplies the inherited mark, so both arguments must
// name the same switch. The compiler does not check that they match.
template <MatCarrier::FlagSetting setting, MatCarrier::Flag flag>
std::optional<DescribedValue> carrierSetUpSwitch(const MatCarrier& carrier) {
    if (!carrierSetsUp(carrier)) {
        return std::nullopt;
    }
    return DescribedValue::truth(carrier.hasFlag(flag), !carrier.ownsFlagSetting(setting));
}

// A station without an element counts as having length 0, which makes the length row leave its
// line out.
double carrierLength(const MatCarrier& carrier) {
    const ProdElement* element = carrier.getElement();
    return element ? element->length() : 0;
}

// With forUnits false the line is left out for units, as for the recovery and cycle times; the
// processing and set-up times are printed for them too. A time that owns no generator is shown as
// inherited.
template <const DistributedTime& (MatCarrier::*time)() const, bool forUnits>
std::optional<DescribedValue> carrierTime(const MatCarrier& carrier) {
    if (!forUnits && carrierOfUnit(carrier)) {
        return std::nullopt;
    }
    const DistributedTime& value = (carrier.*time)();
    return DescribedValue::of(DescriptionLines::timeText(value), !value.ownsGenerator());
}

// A null query means that no further condition applies, as for the exit control. It is tested
// before the call through the member pointer, which would be invalid on null.
template <MatCarrier::Control which, bool (Node::*offered)() const>
std::optional<DescribedValue> carrierControl(const MatCarrier& carrier) {
    if (carrierOfUnit(carrier) || (offered && !(carrier.node().*offered)())) {
        return std::nullopt;
    }
    // The enumerator is the index into the table of ownership bits, so the order of Control and of
    // that table must agree.
    const bool own = carrier.owns(MatCarrier::controlOwnBits[static_cast<int>(which)]);
    return DescribedValue::of(DescriptionLines::pathText(carrier.control(which)), !own);
}

// Asks the same node query as lane A's reader, so a lock that the station does not offer is
// missing for both lanes.
template <TwinCarrier::LaneBFlag flag, TwinCarrier::LaneBOwnBit own, bool (Node::*offered)() const>
std::optional<DescribedValue> laneBLock(const TwinCarrier& carrier) {
    if (!(carrier.node().*offered)()) {
        return std::nullopt;
    }
    return DescribedValue::truth(carrier.laneBFlag(flag), !carrier.ownsLaneB(own));
}

// Needs no query of its own: printCarrierRows calls it only after lane A's reader has returned a
// value for the same row.
template <TwinCarrier::LaneBControl which, TwinCarrier::LaneBOwnBit own>
std::optional<DescribedValue> laneBControl(const TwinCarrier& carrier) {
    return DescribedValue::of(DescriptionLines::pathText(carrier.laneBControl(which)),
                              !carrier.ownsLaneB(own));
}

// Whether the control runs for a unit's front and rear: the two triggers, each with its mark.
template <MatCarrier::FlagSetting frontSetting, MatCarrier::Flag frontFlag,
          MatCarrier::FlagSetting rearSetting, MatCarrier::Flag rearFlag>
DescribedValue carrierTriggers(const MatCarrier& carrier) {
    // The front and the rear each carry their own mark, since one trigger can be inherited while
    // the other is set at the station.
    return DescribedValue::frontRear(
        carrier.hasFlag(frontFlag), !carrier.ownsFlagSetting(frontSetting),
        carrier.hasFlag(rearFlag), !carrier.ownsFlagSetting(rearSetting));
}

// Two rows call this, one with true and one with false. The comparison with the node's answer lets
// at most one of them print: either the single before-actions switch or the pair of front and rear
// triggers.
std::optional<DescribedValue> entranceTriggers(const MatCarrier& carrier, bool beforeActions) {
    if (carrierOfUnit(carrier) || !carrier.node().offersEntranceLock() ||
        carrier.node().offersEntranceControlBeforeActions() != beforeActions) {
        return std::nullopt;
    }
    if (beforeActions) {
        return DescribedValue::truth(carrier.hasFlag(MatCarrier::beforeAction),
                                     !carrier.ownsFlagSetting(Setting::beforeActionsTrigger));
    }
    return carrierTriggers<Setting::entryBeginTrigger, MatCarrier::entryBegin,
                           Setting::entryEndTrigger, MatCarrier::entryEnd>(carrier);
}

// The line of a track's destination list for one direction.
std::optional<DescribedValue> destinationList(const MatCarrier& carrier, bool forward) {
    // Stays null for a station that is neither kind of track, and the row is then left out.
    const DestinationList* list = nullptr;
    if (const auto* track = dynamic_cast<const NW_Way*>(&carrier.node())) {
        list = forward ? &track->forwardList() : &track->backwardList();
    } else if (const auto* lanes = dynamic_cast<const Nw2Way*>(&carrier.node())) {
        // Lane B runs against lane A.
        list = &lanes->destinationList(forward ? Nw2Way::laneA : Nw2Way::laneB);
    }
    if (!list) {
        return std::nullopt;
    }
    // The list itself knows whether it belongs to the track, so no ownership bit of the carrier is
    // asked here.
    return DescribedValue::of(DescriptionLines::pathText(list->path()), !list->isOwn());
}

// The line's backward control, or its triggers, for a station whose element has a length.
const PE_Line* lengthOrientedLine(const MatCarrier& carrier) {
    // The cast gives null for a missing element as well as for one that is not a PE_Line. The
    // callers need just one test for null to cover units, other elements and lines of length 0.
    const auto* line = dynamic_cast<const PE_Line*>(carrier.getElement());
    return !carrierOfUnit(carrier) && line && line->length() > 0 ? line : nullptr;
}

// The control and its ownership flag are chosen by the same argument, so that the mark always
// belongs to the path printed.
template <PE_Line::BackwardControl which>
std::optional<DescribedValue> backwardControl(const MatCarrier& carrier) {
    const PE_Line* line = lengthOrientedLine(carrier);
    if (!line) {
        return std::nullopt;
    }
    const PE_Line::LineFlag own = which == PE_Line::BackwardControl::entrance
                                      ? PE_Line::ownBwEntryCtrl
                                      : PE_Line::ownBwExitCtrl;
    return DescribedValue::of(DescriptionLines::pathText(line->backwardControl(which)),
                              !line->hasLineFlag(own));
}

// Takes the flags in pairs, value then ownership, first for the front and then for the rear. All
// four have the same type, so a swapped order would compile and print wrong marks.
template <PE_Line::LineFlag front, PE_Line::LineFlag ownFront, PE_Line::LineFlag rear,
          PE_Line::LineFlag ownRear>
std::optional<DescribedValue> backwardTriggers(const MatCarrier& carrier) {
    const PE_Line* line = lengthOrientedLine(carrier);
    if (!line) {
        return std::nullopt;
    }
    return DescribedValue::frontRear(line->hasLineFlag(front), !line->hasLineFlag(ownFront),
                                     line->hasLineFlag(rear), !line->hasLineFlag(ownRear));
}

// A line that a two-lane track prints once per lane: the carrier's value for lane A, then
// lane B's, each label behind its lane's prefix.
struct CarrierRow {
    // Its reader gives the only value on a station with one lane and lane A's on a station with
    // two.
    DescriptionRow<MatCarrier> row;
    // Null for a row that concerns the station as a whole; it is printed once even for two lanes.
    std::optional<DescribedValue> (*laneB)(const TwinCarrier&) = nullptr;
    // Replaces the label's own indent when the row is printed per lane, so it has to contain the
    // leading blanks too: the entrance control uses four blanks on a plain station and four blanks
    // with "A - " on a two-lane one.
    const char* laneAIndent = "";
    const char* laneBIndent = "";
};

// clang-format off
constexpr CarrierRow carrierRows[] = {
    {{{CarrierLabel::text, 9131}, carrierCondition}},
    {{{CarrierLabel::text, 8996}, carrierLock<Setting::entranceLocked, &Node::offersEntranceLock>},
        laneBLock<TwinCarrier::entryShutB, TwinCarrier::ownEntryShutB, &Node::offersEntranceLock>, "A - ", "B - "},
    {{{CarrierLabel::text, 9112}, carrierLock<Setting::exitLocked, &Node::offersExitLock>},
        laneBLock<TwinCarrier::exitShutB, TwinCarrier::ownExitShutB, &Node::offersExitLock>, "A - ", "B - "},
    {{{CarrierLabel::text, 9040}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // Only a positive length gets a line; 0 also stands for a station without an element.
        const double length = carrierLength(carrier);
        if (length <= 0) return std::nullopt;
        return DescribedValue::of(DescriptionLines::lengthText(length)); }}},
};

// After the element's own lines.
constexpr CarrierRow carrierRowsAfterElement[] = {
    {{{CarrierLabel::keyword, 198}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // A capacity of 0 or below has no line.
        if (carrier.capacity() <= 0) return std::nullopt;
        return DescribedValue::of(std::to_string(carrier.capacity()), !carrier.owns(MatCarrier::ownCapacity)); }}},
    {{{CarrierLabel::textWithColon, 9038}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        if (!carrier.mayChangeAccumulating()) return std::nullopt;
        return DescribedValue::truth(carrier.hasFlag(MatCarrier::jamable),
                                     !carrier.ownsFlagSetting(Setting::accumulating)); }}},
    {{{CarrierLabel::text, 9090}, carrierTime<&MatCarrier::procTime, true>}},
    {{{CarrierLabel::text, 9089}, carrierTime<&MatCarrier::prepTime, true>}},
    {{{CarrierLabel::text, 9101}, carrierTime<&MatCarrier::relaxTime, false>}},
    {{{CarrierLabel::text, 8979}, carrierTime<&MatCarrier::cycleTime, false>}},
    {{{CarrierLabel::textWithColon, 9144}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // A heading without a value; the two switches after it are indented by four blanks to
        // stand under it.
        if (!carrierSetsUp(carrier)) return std::nullopt;
        return DescribedValue::alone(); }}},
    {{{CarrierLabel::textWithColon, 8960, "", "    "}, carrierSetUpSwitch<Setting::automaticSetUp, MatCarrier::autoSetUp>}},
    {{{CarrierLabel::text, 9078, "", "    "}, carrierSetUpSwitch<Setting::setUpOnlyWhenEmpty, MatCarrier::emptySetUp>}},
    {{{CarrierLabel::text, 9107}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // A resource type without a name gives null, and the line is left out.
        const char* name = ResourceTypes::nameOf(carrier.resourceType());
        if (!name) return std::nullopt;
        return DescribedValue::of(name, !carrier.owns(MatCarrier::ownResourceType)); }}},
    {{{CarrierLabel::textWithColon, 8965}, [](const MatCarrier& carrier) { return destinationList(carrier, false); }}},
    {{{CarrierLabel::textWithColon, 9016}, [](const MatCarrier& carrier) { return destinationList(carrier, true); }}},
    {{{CarrierLabel::textWithColon, 8982}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // The heading over the controls. Units get none, and the control readers that follow leave
        // their lines out for units as well.
        if (carrierOfUnit(carrier)) return std::nullopt;
        return DescribedValue::alone(); }}},
    {{{CarrierLabel::text, 8995, "", "    "}, carrierControl<Control::entry, &Node::offersEntranceLock>},
        laneBControl<TwinCarrier::LaneBControl::entrance, TwinCarrier::ownCtrlEntryB>, "    A - ", "    B - "},
    {{{CarrierLabel::text, 8709, "", "        "}, [](const MatCarrier& carrier) { return entranceTriggers(carrier, true); }}},
    {{{CarrierLabel::text, 8963, "", "        "}, [](const MatCarrier& carrier) { return entranceTriggers(carrier, false); }}},
    {{{CarrierLabel::textWithColon, 9012, "", "    "}, carrierControl<Control::exit, nullptr>},
        laneBControl<TwinCarrier::LaneBControl::exit, TwinCarrier::ownCtrlExitB>, "    A - ", "    B - "},
    {{{CarrierLabel::text, 8963, "", "        "}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // The exit has no before-actions variant, so unlike the entrance it needs just this one
        // row of triggers.
        if (carrierOfUnit(carrier)) return std::nullopt;
        return carrierTriggers<Setting::exitBeginTrigger, MatCarrier::exitBegin,
                               Setting::exitEndTrigger, MatCarrier::exitEnd>(carrier); }}},
    {{{CarrierLabel::textWithColon, 8660, "", "    "}, backwardControl<PE_Line::BackwardControl::entrance>}},
    {{{CarrierLabel::text, 8963, "", "        "},
        backwardTriggers<PE_Line::bwEntryBegin, PE_Line::ownBwEntryBegin, PE_Line::bwEntryEnd, PE_Line::ownBwEntryEnd>}},
    {{{CarrierLabel::textWithColon, 8661, "", "    "}, backwardControl<PE_Line::BackwardControl::exit>}},
    {{{CarrierLabel::text, 8963, "", "        "},
        backwardTriggers<PE_Line::bwExitBegin, PE_Line::ownBwExitBegin, PE_Line::bwExitEnd, PE_Line::ownBwExitEnd>}},
    {{{CarrierLabel::textWithColon, 9144, "", "    "}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        // Decided by the class of the station rather than by a node query, which is why
        // carrierControl is not used here.
        if (!carrierSetsUp(carrier)) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(carrier.control(Control::setUp)),
                                  !carrier.owns(MatCarrier::ownSetupCtrl)); }}},
    {{{CarrierLabel::textWithColon, 9054, "", "    "}, carrierControl<Control::pull, &Node::offersPullControl>},
        laneBControl<TwinCarrier::LaneBControl::pull, TwinCarrier::ownCtrlPullB>, "    A - ", "    B - "},
};
// clang-format on

} // namespace

namespace {

// A value from the row's main reader is the condition for the whole row: without it, lane B is not
// asked either.
void printCarrierRows(DocumentationPrinter& printer, const MatCarrier& carrier,
                      std::span<const CarrierRow> rows) {
    // Null for a carrier with one lane; its rows are then printed once with their normal indent.
    const auto* lanes = dynamic_cast<const TwinCarrier*>(&carrier);
    for (const CarrierRow& line : rows) {
        const std::optional<DescribedValue> value = line.row.value(carrier);
        if (!value) {
            continue;
        }
        if (!lanes || !line.laneB) {
            DescriptionLines::print(printer, line.row.label, *value);
            continue;
        }
        // A copy, because the table is constant and only the indent differs between the lanes.
        DescriptionLabel label = line.row.label;
        label.indent = line.laneAIndent;
        DescriptionLines::print(printer, label, *value);
        // Lane B's reader may still return nothing, and then lane A's line stands alone.
        if (const std::optional<DescribedValue> laneB = line.laneB(*lanes)) {
            label.indent = line.laneBIndent;
            DescriptionLines::print(printer, label, *laneB);
        }
    }
}

} // namespace

void MatCarrier::printDocumentation(DocumentationPrinter& printer) const {
    printCarrierRows(printer, *this, carrierRows);
    const ProdElement* element = getElement();
    // One condition guards both calls to the element, so its own lines and its position lines
    // appear together or not at all.
    const bool withLength = element && element->length() > 0;
    if (withLength) {
        element->printDocumentation(printer);
    }
    printCarrierRows(printer, *this, carrierRowsAfterElement);
    if (withLength) {
        element->printPositionDocumentation(printer);
    }
}

void ArrayCarrier::printDocumentation(DocumentationPrinter& printer) const {
    // Each dimension gets its own mark, since one may be held here and another inherited. With 3
    // and 1 held and 2 inherited, the text is 3 * 2 * 1 with the mark directly behind the 2. The
    // mark is therefore part of the text and not passed to DescribedValue.
    const auto size = [](std::int64_t value, bool held) {
        return std::to_string(value) + (held ? "" : DocumentationPrinter::inheritedMark);
    };
    DescriptionLines::print(printer, {CarrierLabel::text, 8985},
                            DescribedValue::of(size(xDim(), holdsXDim()) + " * " +
                                               size(yDim(), holdsYDim()) + " * " +
                                               size(zDim(), holdsZDim())));
    MatCarrier::printDocumentation(printer);
}

// Lane B's locks and controls are already printed by the common part, next to lane A's. What
// remains is lane B's element, which comes last and, like lane A's, only with a length above 0.
void TwinCarrier::printDocumentation(DocumentationPrinter& printer) const {
    MatCarrier::printDocumentation(printer);
    const PE_PassiveLane& lane = laneB();
    if (lane.length() > 0) {
        lane.printDocumentation(printer);
        lane.printPositionDocumentation(printer);
    }
}
