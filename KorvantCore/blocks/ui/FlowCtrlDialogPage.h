// One strategy page of a flow control's window as the flow control reads and fills it: the
// kind, property and attribute kind boxes list the flow control's names, the distribution
// field offers the kinds of the station dialogs' time fields. The page keeps the blocking box's
// forced state between the window's actions.
#pragma once

#include "KorvantCore/blocks/FlowCtrlPage.h"

#include <QPointer>

#include <span>

class CFlowControlBase;
class CFlowControlExit;
class NwObj;
struct FlowCtrlName;

class FlowCtrlDialogPage final : public FlowCtrlPage {
public:
    // The exit page also holds the attribute kind box and the default successor.
    FlowCtrlDialogPage(CFlowControlBase& page, bool entry, CFlowControlExit* exit);
    ~FlowCtrlDialogPage() override;
    FlowCtrlDialogPage(const FlowCtrlDialogPage&) = delete;
    FlowCtrlDialogPage& operator=(const FlowCtrlDialogPage&) = delete;

    std::int32_t selectedKind() const override;
    bool kindOwn() const override;
    void showKind(std::int32_t kind, bool own) override;
    std::uint8_t selectedProperty() const override;
    bool propertyOwn() const override;
    void showProperty(std::uint8_t property, bool own) override;
    bool blockingChecked() const override;
    bool blockingChanged() const override;
    void showBlocking(bool checked, bool own) override;
    void setBlockingChecked(bool checked) override;
    void enableBlocking(bool enabled) override;
    std::string methodText() const override;
    bool methodOwn() const override;
    void showMethod(const std::string& text, bool own) override;
    void showDistribution(const DistributedTime& holder) override;
    std::int32_t shownDistributionKind() const override;
    void setDistributionParameters(const std::string& text) override;
    bool readDistribution(const DistributedTime& holder, NwObj& drawing,
                          DistributedTime& wanted) override;
    bool inheritSet() const override;
    void setInherit(bool inherited) override;
    std::int32_t selectedAttributeKind() const override;
    bool attributeKindOwn() const override;
    void showAttributeKind(std::int32_t kind, bool own) override;
    std::int32_t defaultSuccessorNumber() const override;
    bool defaultSuccessorOwn() const override;
    void showDefaultSuccessor(std::int32_t number, bool own) override;
    void showGroup(Group group, bool shown) override;
    void showPreview(const std::optional<std::string>& text) override;
    void showMessage(const char* text) override;

private:
    CFlowControlBase& page_;
    // The page outlives this view unless an action closed its window.
    QPointer<CFlowControlBase> alive_;
    CFlowControlExit* exit_;
    std::span<const FlowCtrlName> kinds_;
};
