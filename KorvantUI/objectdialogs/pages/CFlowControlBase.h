// What the entry and exit pages of a flow control's dialog share: the strategy's kind box with
// its blocking box, the property box, the method field, the distribution field with its
// parameter hint, the list button with the inherit button of its values, and the preview of the
// connector tried next. The flow control fills and reads the controls; the page hands the
// user's picks and buttons to it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

struct DialogControlRow;

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

class KORVANT_UI_API CFlowControlBase : public CBasePropertyPage {
public:
    static constexpr int hintId = 1666;
    static constexpr int methodLabelId = 1706;
    static constexpr int distributionLabelId = 1709;
    static constexpr int propertyLabelId = 2891;
    static constexpr int listInheritId = 1707;

    // The controls of one page; the actions are what the page hands to the flow control.
    struct Ids {
        int templateId;
        int previewId;
        int blockingId;
        int strategyId;
        int openListId;
        int propertyId;
        int methodId;
        int distributionId;
        int kindAction;
        int listAction;
        int inheritAction;
    };
    // The rows a strategy kind shows or hides, each with its label.
    enum class Row { method, property, distribution, valueList, attributeKind, defaultSuccessor };

    const Ids& ids() const { return ids_; }
    virtual void showRow(Row row, bool shown);
    bool isShown(int id) const;
    // None hides the preview.
    void showPreview(const std::optional<QString>& text);
    // Whether the user clicked the blocking box since the flow control last filled it.
    bool blockingClicked() const { return blockingClicked_; }
    void forgetBlockingClick() { blockingClicked_ = false; }
    // The parameter hint of the distribution kind picked.
    void updateDistributionHint();

    CheckChCtrl blocking;
    ComboChCtrl strategy;
    ComboChCtrl property;
    EditChCtrl method;
    ComboEditChCtrl distribution;
    CInheritButton listInherit;

    // While the kind forces the blocking box, the state it had before.
    bool blockingForced = false;
    bool rememberedBlocking = false;

protected:
    // The page's own rows beside the shared ones.
    CFlowControlBase(const Ids& ids, std::string_view pageClass,
                     std::span<const DialogControlRow> ownRows);
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sendAction(int action);

private:
    static void addLayout(const Ids& ids, std::span<const DialogControlRow> ownRows);
    void show(std::initializer_list<int> ids, bool visible);

    Ids ids_;
    bool blockingClicked_ = false;
};
