// One page of a flow control's dialog (entry or exit) as the flow control reads and fills it.
// The window behind it belongs to the user interface; the flow control sees only its controls.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class DistributedTime;
class NwObj;

class KORVANT_CORE_API FlowCtrlPage {
public:
    // The controls that a kind shows or hides together with their labels.
    enum class Group { method, property, distribution, valueList, attributeKind, defaultSuccessor };

    virtual ~FlowCtrlPage();

    // The kind box: the kind of its selected row (0 when none) and its own/inherited state.
    virtual std::int32_t selectedKind() const = 0;
    virtual bool kindOwn() const = 0;
    virtual void showKind(std::int32_t kind, bool own) = 0;

    virtual std::uint8_t selectedProperty() const = 0;
    virtual bool propertyOwn() const = 0;
    virtual void showProperty(std::uint8_t property, bool own) = 0;

    // The blocking box; its change flag tells that the user set it since it was filled.
    virtual bool blockingChecked() const = 0;
    virtual bool blockingChanged() const = 0;
    virtual void showBlocking(bool checked, bool own) = 0;
    virtual void setBlockingChecked(bool checked) = 0;
    virtual void enableBlocking(bool enabled) = 0;

    // The method field: the method's path as text ("*" and a path for an object reference).
    virtual std::string methodText() const = 0;
    virtual bool methodOwn() const = 0;
    virtual void showMethod(const std::string& text, bool own) = 0;

    // The distribution field: a list of the distribution kinds and a field of the chosen kind's
    // parameters. A read gives the distribution shown into `wanted` (the holder's while the
    // field is unchanged) and answers whether the field is the flow control's own.
    virtual void showDistribution(const DistributedTime& holder) = 0;
    virtual std::int32_t shownDistributionKind() const = 0;
    virtual void setDistributionParameters(const std::string& text) = 0;
    virtual bool readDistribution(const DistributedTime& holder, NwObj& drawing,
                                  DistributedTime& wanted) = 0;

    // The inherit button of the values behind the list button.
    virtual bool inheritSet() const = 0;
    virtual void setInherit(bool inherited) = 0;

    // Exit page only: the value kind of the attribute table's value column (a list column
    // type) and the successor a unit goes to when no row of the table matches it.
    virtual std::int32_t selectedAttributeKind() const = 0;
    virtual bool attributeKindOwn() const = 0;
    virtual void showAttributeKind(std::int32_t kind, bool own) = 0;
    virtual std::int32_t defaultSuccessorNumber() const = 0;
    virtual bool defaultSuccessorOwn() const = 0;
    virtual void showDefaultSuccessor(std::int32_t number, bool own) = 0;

    virtual void showGroup(Group group, bool shown) = 0;
    // None hides the preview text.
    virtual void showPreview(const std::optional<std::string>& text) = 0;
    virtual void showMessage(const char* text) = 0;

    // While the kind forces the blocking box, the state it had before, restored when the user
    // picks a kind that leaves blocking free again.
    bool blockingForced = false;
    bool rememberedBlocking = false;
};

// The pages of one flow control's dialog; either may be absent.
class KORVANT_CORE_API FlowCtrlPages {
public:
    virtual ~FlowCtrlPages();
    virtual FlowCtrlPage* entryPage() = 0;
    virtual FlowCtrlPage* exitPage() = 0;
};
