// The "Exit" page of a station's dialog as its exit strategy fills and applies it: the
// strategy box lists the kinds the strategy offers, the groups of rows follow the kind, and
// the carrying-away target is kept as shown (the page has no path field to type it in).
#pragma once

#include "KorvantCore/carriers/ExitStrategyPage.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/util/PathVar.h"

#include <vector>

class CExitBehavior;
class MatCarrierSelection;
class Node;

class StationExitPage final : public ExitStrategyPage {
public:
    StationExitPage(CExitBehavior& page, const MatCarrierSelection& strategy);

    // An event of the station's dialog offered to the strategy; after a fill the page shows
    // the rows the strategy's data needs.
    static void onDialogEvent(MatCarrierSelection& strategy, int code, CExitBehavior& page);

    void showKind(std::uint8_t kind, bool changed) override;
    std::uint8_t chosenKind() const override;
    bool kindChanged() const override;
    void showBlocking(bool checked, bool changed, bool enabled) override;
    bool blockingChecked() const override;
    bool blockingChanged() const override;
    void showGroup(Group group, bool shown) override;
    void showInherited(bool inherited) override;
    bool inheritedSet() const override;
    void showAttributeType(std::int32_t type, bool changed) override;
    std::int32_t chosenAttributeType() const override;
    bool attributeTypeChanged() const override;
    void showDefaultSuccessor(std::int32_t successor, bool changed) override;
    std::int32_t typedDefaultSuccessor() const override;
    bool defaultSuccessorChanged() const override;
    void showTarget(const PathVar* path, bool local) override;
    const PathVar& typedTarget() const override;
    bool targetLocalSet() const override;
    void showMaxDwellTime(const DistributedTime& time, bool changed) override;
    const DistributedTime& typedMaxDwellTime() const override;
    bool maxDwellTimeChanged() const override;
    void showNextSuccessor(const std::optional<std::string>& text) override;

private:
    CExitBehavior& page_;
    // The station whose dwell time the page reads.
    Node& station_;
    // The kinds in the strategy box's order.
    std::vector<std::uint8_t> kinds_;
    PathVar target_;
    // Read from the field when the strategy asks.
    mutable DistributedTime maxDwellTime_;
};
