/*
 * Translates between the flow control's values and the controls of one strategy page, entry or
 * exit. Rows of the strategy and property boxes become kinds again through the same name lists
 * that filled them. Two values about blocking are taken from the page on construction and returned
 * on destruction, so they last from one event to the next although this object does not.
 */
#include "KorvantCore/blocks/ui/FlowCtrlDialogPage.h"

#include "KorvantCore/blocks/FlowCtrlNames.h"
#include "KorvantCore/blocks/ui/AttributeKindBox.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlExit.h"

#include <QString>

#include <array>
#include <vector>

namespace {

// Writing, listing and reading the distribution box all take this one offer, because a row has a
// meaning only within the offer it was filled from.
constexpr DistributedTimeField::Offer distributionOffer =
    DistributedTimeField::allButMatrixPlaceAndTypeDependent;

// The rows of the page that each group of the flow control stands for, in the group's order.
using Row = CFlowControlBase::Row;
constexpr std::array<Row, 6> rowOfGroup = {Row::method,        Row::property,
                                           Row::distribution,  Row::valueList,
                                           Row::attributeKind, Row::defaultSuccessor};

// The properties the property box lists: those that stand for kinds have kinds of their own.
const std::vector<FlowCtrlName>& listedProperties() {
    // Filtered once, on the first call; fillNames and numberOfRow then see the same rows in the
    // same order.
    static const std::vector<FlowCtrlName> listed = [] {
        std::vector<FlowCtrlName> rows;
        for (const FlowCtrlName& entry : FlowCtrlNames::properties())
            if (!FlowCtrlNames::standsForKind(entry.kind))
                rows.push_back(entry);
        return rows;
    }();
    return listed;
}

QString utf8Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void fillNames(ComboChCtrl& box, std::span<const FlowCtrlName> names, std::int32_t selected,
               bool own) {
    box.ResetContent();
    // Stays -1 when the selected kind is not among the names, which leaves the box without a
    // selection.
    long selectedRow = -1;
    for (const FlowCtrlName& entry : names) {
        const long row = box.AddString(QString::fromLatin1(entry.name).toStdU16String().c_str());
        if (entry.kind == selected)
            selectedRow = row;
    }
    box.SetCurSel(selectedRow);
    box.SetChangeFlag(own);
}

std::int32_t numberOfRow(ComboChCtrl& box, std::span<const FlowCtrlName> names) {
    // Row 2 gives names[2].kind; no selection or a row past the end gives 0. The box must keep the
    // order in which fillNames added the names.
    const long row = box.GetCurSel();
    return row >= 0 && static_cast<std::size_t>(row) < names.size() ? names[row].kind : 0;
}

} // namespace

// entry picks the list of strategies that showKind offers and selectedKind reads.
FlowCtrlDialogPage::FlowCtrlDialogPage(CFlowControlBase& page, bool entry, CFlowControlExit* exit)
    : page_(page), alive_(&page), exit_(exit), kinds_(FlowCtrlNames::kinds(entry)) {
    blockingForced = page.blockingForced;
    rememberedBlocking = page.rememberedBlocking;
}

FlowCtrlDialogPage::~FlowCtrlDialogPage() {
    // The page can be gone by the end of the event, and writing through page_ would then touch a
    // destroyed object.
    if (!alive_)
        return;
    page_.blockingForced = blockingForced;
    page_.rememberedBlocking = rememberedBlocking;
}

std::int32_t FlowCtrlDialogPage::selectedKind() const {
    return numberOfRow(page_.strategy, kinds_);
}

bool FlowCtrlDialogPage::kindOwn() const {
    return page_.strategy.GetChangeFlag();
}

void FlowCtrlDialogPage::showKind(std::int32_t kind, bool own) {
    fillNames(page_.strategy, kinds_, kind, own);
}

std::uint8_t FlowCtrlDialogPage::selectedProperty() const {
    return static_cast<std::uint8_t>(numberOfRow(page_.property, listedProperties()));
}

bool FlowCtrlDialogPage::propertyOwn() const {
    return page_.property.GetChangeFlag();
}

void FlowCtrlDialogPage::showProperty(std::uint8_t property, bool own) {
    fillNames(page_.property, listedProperties(), property, own);
}

bool FlowCtrlDialogPage::blockingChecked() const {
    return page_.blocking.GetCheckBox();
}

// A click counts here, not the change flag that the other fields use.
bool FlowCtrlDialogPage::blockingChanged() const {
    return page_.blockingClicked();
}

// Forgetting the click after writing makes blockingChanged report only clicks made since the box
// was last shown. setBlockingChecked does not forget it, so a click stays on record when the flow
// control alters the tick.
void FlowCtrlDialogPage::showBlocking(bool checked, bool own) {
    page_.blocking.WriteChBox(checked, own);
    page_.forgetBlockingClick();
}

void FlowCtrlDialogPage::setBlockingChecked(bool checked) {
    page_.blocking.SetCheckBox(checked);
}

void FlowCtrlDialogPage::enableBlocking(bool enabled) {
    page_.blocking.SetEnableCheckBoxWindow(enabled);
}

std::string FlowCtrlDialogPage::methodText() const {
    return page_.method.GetEditFieldUtf8();
}

bool FlowCtrlDialogPage::methodOwn() const {
    return page_.method.GetChangeFlag();
}

void FlowCtrlDialogPage::showMethod(const std::string& text, bool own) {
    page_.method.SetEditField(utf8Text(text).toStdU16String().c_str());
    page_.method.SetChangeFlag(own);
}

void FlowCtrlDialogPage::showDistribution(const DistributedTime& holder) {
    DistributedTimeField::write(holder, page_.distribution, distributionOffer);
    page_.updateDistributionHint();
}

std::int32_t FlowCtrlDialogPage::shownDistributionKind() const {
    // The kinds must come in the order of the box's rows, so that row 1 stands for kinds[1]; 0
    // means no selection.
    const std::vector<int> kinds = DistributedTimeField::offeredKinds(distributionOffer);
    const long row = page_.distribution.GetCurSel();
    return row >= 0 && static_cast<std::size_t>(row) < kinds.size() ? kinds[row] : 0;
}

void FlowCtrlDialogPage::setDistributionParameters(const std::string& text) {
    page_.distribution.SetEditField(utf8Text(text).toStdU16String().c_str());
}

// The result comes back in two parts: wanted takes the distribution, and the return value tells
// whether it is own.
bool FlowCtrlDialogPage::readDistribution(const DistributedTime& holder, NwObj& drawing,
                                          DistributedTime& wanted) {
    bool own = false;
    DistributedTimeField::read(holder, page_.distribution, distributionOffer, &drawing, wanted,
                               own);
    return own;
}

bool FlowCtrlDialogPage::inheritSet() const {
    return page_.listInherit.GetCheck();
}

void FlowCtrlDialogPage::setInherit(bool inherited) {
    page_.listInherit.SetCheck(inherited);
}

// Only an exit page has this box; an entry page, with exit_ null, answers 0.
std::int32_t FlowCtrlDialogPage::selectedAttributeKind() const {
    return exit_ ? AttributeKindBox::chosen(exit_->attributeType) : 0;
}

bool FlowCtrlDialogPage::attributeKindOwn() const {
    return exit_ && exit_->attributeType.GetChangeFlag();
}

void FlowCtrlDialogPage::showAttributeKind(std::int32_t kind, bool own) {
    if (!exit_)
        return;
    AttributeKindBox::show(exit_->attributeType, kind, own);
}

std::int32_t FlowCtrlDialogPage::defaultSuccessorNumber() const {
    return exit_ ? exit_->defaultSuccessor.ReadBoxInt() : 0;
}

bool FlowCtrlDialogPage::defaultSuccessorOwn() const {
    return exit_ && exit_->defaultSuccessor.GetChangeFlag();
}

// Does nothing on an entry page, so the flow control can make the call for either page.
void FlowCtrlDialogPage::showDefaultSuccessor(std::int32_t number, bool own) {
    if (!exit_)
        return;
    exit_->defaultSuccessor.WriteBoxNumber(static_cast<int>(number));
    exit_->defaultSuccessor.SetChangeFlag(own);
}

void FlowCtrlDialogPage::showGroup(Group group, bool shown) {
    // The group's number is the index, so Group must count from 0 in the table's order, and a
    // group added to it needs its row in rowOfGroup, or the index runs past the six entries.
    page_.showRow(rowOfGroup[static_cast<std::size_t>(group)], shown);
}

void FlowCtrlDialogPage::showPreview(const std::optional<std::string>& text) {
    // A missing text stays distinct from an empty one: nullopt is passed on as nullopt.
    page_.showPreview(text ? std::optional(utf8Text(*text)) : std::nullopt);
}

void FlowCtrlDialogPage::showMessage(const char* text) {
    showMessageUtf8(text, buttonsOk, iconError);
}
