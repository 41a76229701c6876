// A flow control dialog page without a window: its controls are plain values that a test sets
// as the user would and reads back after the flow control filled them.
#pragma once

#include "KorvantCore/blocks/FlowCtrlPage.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"

#include <map>
#include <string>
#include <vector>

// Each show function stores what it is given in the public fields, and the query functions return
// those same fields. A test can therefore fill a field as user input before the flow control reads
// the page, or look at it after the flow control wrote it.
class RecordingFlowCtrlPage : public FlowCtrlPage {
public:
    std::int32_t kind = 0;
    // The own flags start as true, so a page that nothing has filled yet reports its values as its
    // own rather than inherited.
    bool kindIsOwn = true;
    std::uint8_t property = 0;
    bool propertyIsOwn = true;
    bool blocking = false;
    bool blockingIsOwn = true;
    bool blockingEnabled = true;
    // Only a test sets this to true, to stand for a user's click; showBlocking() clears it again.
    bool blockingTouched = false;
    std::string method;
    bool methodIsOwn = true;
    std::int32_t distributionKind = 0;
    std::string distributionParameters;
    bool distributionIsOwn = true;
    bool inherit = false;
    std::int32_t attributeKind = 0;
    bool attributeKindIsOwn = true;
    std::int32_t defaultSuccessor = 0;
    bool defaultSuccessorIsOwn = true;
    // Holds the last state given for each group. A group that showGroup() was never called for has
    // no entry, which differs from one that was hidden.
    std::map<Group, bool> shownGroups;
    std::optional<std::string> preview;
    std::vector<std::string> messages;

    std::int32_t selectedKind() const override { return kind; }
    bool kindOwn() const override { return kindIsOwn; }
    void showKind(std::int32_t shownKind, bool own) override {
        kind = shownKind;
        kindIsOwn = own;
    }
    std::uint8_t selectedProperty() const override { return property; }
    bool propertyOwn() const override { return propertyIsOwn; }
    void showProperty(std::uint8_t shownProperty, bool own) override {
        property = shownProperty;
        propertyIsOwn = own;
    }
    bool blockingChecked() const override { return blocking; }
    bool blockingChanged() const override { return blockingTouched; }
    // Filling the box counts as a fresh start, so an earlier user change no longer shows in
    // blockingChanged().
    void showBlocking(bool checked, bool own) override {
        blocking = checked;
        blockingIsOwn = own;
        blockingTouched = false;
    }
    // Changes the tick alone: the own flag and the touched flag keep their values, unlike in
    // showBlocking().
    void setBlockingChecked(bool checked) override { blocking = checked; }
    void enableBlocking(bool enabled) override { blockingEnabled = enabled; }
    std::string methodText() const override { return method; }
    bool methodOwn() const override { return methodIsOwn; }
    void showMethod(const std::string& text, bool own) override {
        method = text;
        methodIsOwn = own;
    }
    void showDistribution(const DistributedTime& holder) override {
        distributionKind = holder.getGenerator()->kindNumber();
        // Emptied first, so that no text of a distribution shown earlier can remain in front of
        // the new parameters.
        distributionParameters.clear();
        holder.getGenerator()->printParameters(distributionParameters);
        // This flag later decides in readDistribution() whether the fields count, unless a test
        // changes it in between.
        distributionIsOwn = holder.ownsGenerator();
    }
    std::int32_t shownDistributionKind() const override { return distributionKind; }
    void setDistributionParameters(const std::string& text) override {
        distributionParameters = text;
    }
    // The result starts as a copy of the holder, and the page's kind and parameters are put over
    // it only when the distribution is its own. With kind 2 and "0, 20" in the fields and the own
    // flag false, the caller gets the holder's distribution and false.
    bool readDistribution(const DistributedTime& holder, NwObj& drawing,
                          DistributedTime& wanted) override {
        wanted.assign(holder);
        if (distributionIsOwn)
            wanted.setKindAndParameters(distributionKind, distributionParameters.c_str(), &drawing);
        return distributionIsOwn;
    }
    bool inheritSet() const override { return inherit; }
    void setInherit(bool inherited) override { inherit = inherited; }
    std::int32_t selectedAttributeKind() const override { return attributeKind; }
    bool attributeKindOwn() const override { return attributeKindIsOwn; }
    // The parameter hides the field of the same name, which belongs to showKind(); the value goes
    // to attributeKind.
    void showAttributeKind(std::int32_t kind, bool own) override {
        attributeKind = kind;
        attributeKindIsOwn = own;
    }
    std::int32_t defaultSuccessorNumber() const override { return defaultSuccessor; }
    bool defaultSuccessorOwn() const override { return defaultSuccessorIsOwn; }
    void showDefaultSuccessor(std::int32_t number, bool own) override {
        defaultSuccessor = number;
        defaultSuccessorIsOwn = own;
    }
    void showGroup(Group group, bool shown) override { shownGroups[group] = shown; }
    void showPreview(const std::optional<std::string>& text) override { preview = text; }
    // Messages are copied and pile up in the order shown, so a test can check their number too.
    // The text must not be null, since a string is built from it.
    void showMessage(const char* text) override { messages.emplace_back(text); }
};

// Holds both pages by value and hands out their addresses, so neither is ever null and both are
// valid only as long as this object lives. Entry and exit share no state.
class RecordingFlowCtrlPages : public FlowCtrlPages {
public:
    RecordingFlowCtrlPage entry;
    RecordingFlowCtrlPage exit;
    FlowCtrlPage* entryPage() override { return &entry; }
    FlowCtrlPage* exitPage() override { return &exit; }
};
