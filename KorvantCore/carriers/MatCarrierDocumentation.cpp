#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/units/MatToken.h"

namespace {

constexpr std::uint32_t pausedText = 9092;
constexpr std::uint32_t failedText = 9017;
constexpr std::uint32_t readyText = 9108;

bool carrierOfUnit(const MatCarrier& carrier) {
    return dynamic_cast<const MatToken*>(&carrier.node()) != nullptr;
}

std::optional<DescribedValue> carrierCondition(const MatCarrier& carrier) {
    if (carrierOfUnit(carrier)) {
        return std::nullopt;
    }
    std::string text;
    if (carrier.isPaused()) {
        text = DocumentationPrinter::labelText(pausedText);
    }
    if (carrier.hasFlag(MatCarrier::anyFailed)) {
        text += (text.empty() ? "" : ", ") + DocumentationPrinter::labelText(failedText);
    }
    return DescribedValue::of(text.empty() ? DocumentationPrinter::labelText(readyText) : text);
}

template <MatCarrier::FlagSetting setting, bool (Node::*offered)() const>
std::optional<DescribedValue> carrierLock(const MatCarrier& carrier) {
    if (!(carrier.node().*offered)()) {
        return std::nullopt;
    }
    const MatCarrier::Flag flag = setting == MatCarrier::FlagSetting::entranceLocked
                                      ? MatCarrier::entranceLocked
                                      : MatCarrier::exitLocked;
    return DescribedValue::truth(carrier.hasFlag(flag), !carrier.ownsFlagSetting(setting));
}

// The stations whose dialog has the set-up settings.
bool carrierSetsUp(const MatCarrier& carrier) {
    const Node* node = &carrier.node();
    return dynamic_cast<const Drain*>(node) || dynamic_cast<const Place*>(node) ||
           dynamic_cast<const Machine*>(node) || dynamic_cast<const NwAssembler*>(node) ||
           dynamic_cast<const NwDismantle*>(node);
}

template <MatCarrier::FlagSetting setting, MatCarrier::Flag flag>
std::optional<DescribedValue> carrierSetUpSwitch(const MatCarrier& carrier) {
    if (!carrierSetsUp(carrier)) {
        return std::nullopt;
    }
    return DescribedValue::truth(carrier.hasFlag(flag), !carrier.ownsFlagSetting(setting));
}

double carrierLength(const MatCarrier& carrier) {
    const ProdElement* element = carrier.getElement();
    return element ? element->length() : 0;
}

template <const DistributedTime& (MatCarrier::*time)() const, bool forUnits>
std::optional<DescribedValue> carrierTime(const MatCarrier& carrier) {
    if (!forUnits && carrierOfUnit(carrier)) {
        return std::nullopt;
    }
    const DistributedTime& value = (carrier.*time)();
    return DescribedValue::of(DescriptionLines::timeText(value), !value.ownsGenerator());
}

template <MatCarrier::Control which, bool (Node::*offered)() const>
std::optional<DescribedValue> carrierControl(const MatCarrier& carrier) {
    if (carrierOfUnit(carrier) || (offered && !(carrier.node().*offered)())) {
        return std::nullopt;
    }
    const bool own = carrier.owns(MatCarrier::controlOwnBits[static_cast<int>(which)]);
    return DescribedValue::of(DescriptionLines::pathText(carrier.control(which)), !own);
}

template <TwinCarrier::LaneBFlag flag, TwinCarrier::LaneBOwnBit own, bool (Node::*offered)() const>
std::optional<DescribedValue> laneBLock(const TwinCarrier& carrier) {
    if (!(carrier.node().*offered)()) {
        return std::nullopt;
    }
    return DescribedValue::truth(carrier.laneBFlag(flag), !carrier.ownsLaneB(own));
}

template <TwinCarrier::LaneBControl which, TwinCarrier::LaneBOwnBit own>
std::optional<DescribedValue> laneBControl(const TwinCarrier& carrier) {
    return DescribedValue::of(DescriptionLines::pathText(carrier.laneBControl(which)),
                              !carrier.ownsLaneB(own));
}

// A line that a two-lane track prints once per lane: the carrier's value for lane A, then
// lane B's, each label behind its lane's prefix.
struct CarrierRow {
    DescriptionRow<MatCarrier> row;
    std::optional<DescribedValue> (*laneB)(const TwinCarrier&) = nullptr;
    const char* laneAIndent = "";
    const char* laneBIndent = "";
};
using CarrierLabel = DescriptionLabel;
using Setting = MatCarrier::FlagSetting;
using Control = MatCarrier::Control;

// clang-format off
constexpr CarrierRow carrierRows[] = {
    {{{CarrierLabel::text, 9131}, carrierCondition}},
    {{{CarrierLabel::text, 8996}, carrierLock<Setting::entranceLocked, &Node::offersEntranceLock>},
        laneBLock<TwinCarrier::entryShutB, TwinCarrier::ownEntryShutB, &Node::offersEntranceLock>, "A - ", "B - "},
    {{{CarrierLabel::text, 9112}, carrierLock<Setting::exitLocked, &Node::offersExitLock>},
        laneBLock<TwinCarrier::exitShutB, TwinCarrier::ownExitShutB, &Node::offersExitLock>, "A - ", "B - "},
    {{{CarrierLabel::text, 9040}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        const double length = carrierLength(carrier);
        if (length <= 0) return std::nullopt;
        return DescribedValue::of(DescriptionLines::lengthText(length)); }}},
    {{{CarrierLabel::keyword, 198}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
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
        if (!carrierSetsUp(carrier)) return std::nullopt;
        return DescribedValue::alone(); }}},
    {{{CarrierLabel::textWithColon, 8960, "", "    "}, carrierSetUpSwitch<Setting::automaticSetUp, MatCarrier::autoSetUp>}},
    {{{CarrierLabel::text, 9078, "", "    "}, carrierSetUpSwitch<Setting::setUpOnlyWhenEmpty, MatCarrier::emptySetUp>}},
    {{{CarrierLabel::text, 9107}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        const char* name = ResourceTypes::nameOf(carrier.resourceType());
        if (!name) return std::nullopt;
        return DescribedValue::of(name, !carrier.owns(MatCarrier::ownResourceType)); }}},
    {{{CarrierLabel::textWithColon, 8982}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        if (carrierOfUnit(carrier)) return std::nullopt;
        return DescribedValue::alone(); }}},
    {{{CarrierLabel::text, 8995, "", "    "}, carrierControl<Control::entry, &Node::offersEntranceLock>},
        laneBControl<TwinCarrier::LaneBControl::entrance, TwinCarrier::ownCtrlEntryB>, "    A - ", "    B - "},
    {{{CarrierLabel::textWithColon, 9012, "", "    "}, carrierControl<Control::exit, nullptr>},
        laneBControl<TwinCarrier::LaneBControl::exit, TwinCarrier::ownCtrlExitB>, "    A - ", "    B - "},
    {{{CarrierLabel::textWithColon, 9144, "", "    "}, [](const MatCarrier& carrier) -> std::optional<DescribedValue> {
        if (!carrierSetsUp(carrier)) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(carrier.control(Control::setUp)),
                                  !carrier.owns(MatCarrier::ownSetupCtrl)); }}},
    {{{CarrierLabel::textWithColon, 9054, "", "    "}, carrierControl<Control::pull, &Node::offersPullControl>},
        laneBControl<TwinCarrier::LaneBControl::pull, TwinCarrier::ownCtrlPullB>, "    A - ", "    B - "},
};
// clang-format on

} // namespace

void MatCarrier::printDocumentation(DocumentationPrinter& printer) const {
    const auto* lanes = dynamic_cast<const TwinCarrier*>(this);
    for (const CarrierRow& line : carrierRows) {
        const std::optional<DescribedValue> value = line.row.value(*this);
        if (!value) {
            continue;
        }
        if (!lanes || !line.laneB) {
            DescriptionLines::print(printer, line.row.label, *value);
            continue;
        }
        DescriptionLabel label = line.row.label;
        label.indent = line.laneAIndent;
        DescriptionLines::print(printer, label, *value);
        if (const std::optional<DescribedValue> laneB = line.laneB(*lanes)) {
            label.indent = line.laneBIndent;
            DescriptionLines::print(printer, label, *laneB);
        }
    }
}
