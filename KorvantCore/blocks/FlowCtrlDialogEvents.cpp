// The flow control's side of its dialog: filling the entry and exit pages, applying them, and
// fitting a page to the kind the user picks.
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/FlowCtrlPage.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool kindIn(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The values behind the list button: the percentages of kind 4; for the entry the sequence
// otherwise, for the exit the sequence of kind 6 and the attribute table of the others.
bool listValuesOwn(const FlowCtrl& flow, FlowCtrl::Side side) {
    const FlowStrategy& strategy = flow.strategy(side);
    if (strategy.kind() == FlowStrategy::percentage)
        return strategy.owns(FlowStrategy::ownPercentages);
    if (side == FlowCtrl::entrySide || strategy.kind() == FlowStrategy::sequence)
        return strategy.owns(FlowStrategy::ownSequence);
    return flow.ownsSetting(FlowCtrl::ownAttributeTable);
}

} // namespace

FlowCtrlPage::~FlowCtrlPage() = default;
FlowCtrlPages::~FlowCtrlPages() = default;

void FlowCtrl::onDialogEvent(int code, FlowCtrlPages& pages) {
    switch (code) {
    case dialogFill:
        fillPage(entrySide, pages.entryPage());
        fillPage(exitSide, pages.exitPage());
        break;
    case dialogApply:
        applyPage(exitSide, pages.exitPage());
        applyPage(entrySide, pages.entryPage());
        applyDefaultMethodText(entrySide);
        applyDefaultMethodText(exitSide);
        propagateToDerivatives();
        break;
    case entryKindPicked:
        if (FlowCtrlPage* page = pages.entryPage())
            updatePage(*page, entrySide);
        break;
    case exitKindPicked:
        if (FlowCtrlPage* page = pages.exitPage())
            updatePage(*page, exitSide);
        break;
    default:
        break;
    }
}

void FlowCtrl::fillPage(Side side, FlowCtrlPage* page) {
    if (!page)
        return;
    const FlowStrategy& shown = strategy(side);
    page->showKind(shown.kind(), shown.owns(FlowStrategy::ownKind));
    page->showProperty(shown.property(), shown.owns(FlowStrategy::ownProperty));
    page->showBlocking(shown.blocking(), shown.owns(FlowStrategy::ownBlocking));
    const PathVar* method = shown.method();
    page->showMethod(method ? method->getPath().value_or("") : "",
                     shown.owns(FlowStrategy::ownMethod));
    page->setInherit(!listValuesOwn(*this, side));
    page->blockingForced = false;
    updatePage(*page, side);
    page->showPreview(previewText(side));
}

void FlowCtrl::applyPage(Side side, FlowCtrlPage* page) {
    if (!page)
        return;
    FlowCtrl* from = originFlowCtrl();
    const bool kindOwn = !from || page->kindOwn();
    setKindOwned(side, kindOwn ? page->selectedKind() : from->strategy(side).kind(), kindOwn);
    PathVar method;
    const std::string text = page->methodText();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos)
        method.assignText(text.substr(first, text.find_last_not_of(" \t") - first + 1).c_str());
    setMethod(side, method, page->methodOwn());
    const bool listOwn = !from || !page->inheritSet();
    if (strategy(side).kind() == FlowStrategy::percentage)
        setPercentages(side, nullptr, listOwn);
    else if (strategy(side).kind() == FlowStrategy::sequence)
        setSequence(side, nullptr, listOwn);
    setSelectionProperty(side, page->selectedProperty(), !from || page->propertyOwn());
    const bool blockingOwn = !from || kindOwn || page->blockingChanged();
    if (const char* error = setBlocking(side, page->blockingChecked(), blockingOwn))
        page->showMessage(error);
}

void FlowCtrl::updatePage(FlowCtrlPage& page, Side side) {
    const std::int32_t kind = page.selectedKind();
    const std::optional<bool> forced = FlowStrategy::forcedBlocking(kind, page.selectedProperty());
    page.enableBlocking(!forced);
    if (forced) {
        if (!page.blockingForced) {
            page.blockingForced = true;
            page.rememberedBlocking = page.blockingChecked();
        }
        page.setBlockingChecked(*forced);
    } else if (page.blockingForced) {
        page.blockingForced = false;
        page.setBlockingChecked(page.rememberedBlocking);
    }
    using Group = FlowCtrlPage::Group;
    page.showGroup(Group::method,
                   kindIn(kind, {FlowStrategy::methodThenFirst, FlowStrategy::byMethod}));
    page.showGroup(Group::property, kind == FlowStrategy::byProperty);
    page.showGroup(Group::distribution, kind == FlowStrategy::byDistribution);
    page.showGroup(Group::valueList,
                   kindIn(kind, {FlowStrategy::percentage, FlowStrategy::sequence,
                                 FlowStrategy::byAttributeValue, FlowStrategy::byUnitName}));
    // The kinds that choose by the unit or a method block: a fresh switch to one checks the
    // box, and a later kind with free blocking takes the unchecked state back.
    if (kindIn(kind, {FlowStrategy::byAttributeValue, FlowStrategy::byMethod,
                      FlowStrategy::byUnitName}) &&
        kind != strategy(side).kind() && !page.blockingChecked()) {
        page.setBlockingChecked(true);
        page.blockingForced = true;
        page.rememberedBlocking = false;
    }
}
