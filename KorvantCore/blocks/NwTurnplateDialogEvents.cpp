// The turnplate's side of its dialog: filling and applying its page, enabling the controls its
// strategy uses, and the temporary table in which the attribute list is edited until the
// dialog is applied.
#include "KorvantCore/blocks/AttributeListTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/TurnplatePages.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <utility>

namespace {

constexpr std::uint32_t attributeHeading = 8956;
constexpr std::uint32_t valueHeading = 9161;
constexpr std::uint32_t angleHeading = 9115;
constexpr std::uint32_t nameHeading = 9443;
constexpr std::uint32_t namesComment = 9589;
constexpr std::uint32_t attributesComment = 9590;
constexpr int germanModel = 10;

using Control = TurnplatePage::Control;

// The columns of the list's table: name, value and angle by attribute; name and angle by name.
std::int32_t listColumns(std::int32_t strategy) {
    return strategy == NwTurnplate::byAttribute ? 3 : 2;
}

bool usesList(std::int32_t strategy) {
    return strategy == NwTurnplate::byAttribute || strategy == NwTurnplate::byName;
}

} // namespace

TurnplatePage::~TurnplatePage() = default;
TurnplateStatisticsPage::~TurnplateStatisticsPage() = default;
TurnplatePages::~TurnplatePages() = default;

void NwTurnplate::onDialogEvent(int code, TurnplatePages& pages) {
    TurnplatePage* page = pages.attributes();
    switch (code) {
    case dialogFill:
        if (page)
            fillDialog(*page, pages.statistics());
        break;
    case dialogApply:
        if (page)
            applyDialog(*page);
        break;
    case dialogClose:
        dropListEditor();
        break;
    case strategyPicked:
        if (page) {
            enableForStrategy(*page);
            fitListEditor(page->strategy());
        }
        break;
    case listButton:
        if (page)
            openListEditor(*page);
        break;
    case attributeTypePicked:
        if (page && listEditor_ && listEditor_->columnCount() == 3)
            listEditor_->setColumnDataType(2, static_cast<std::uint8_t>(page->attributeType()));
        break;
    case listInheritChanged:
        if (page && listEditor_ && origin())
            listEditor_->setEditMode(page->listInherited() ? List::readOnlyEditMode
                                                           : List::editableEditMode);
        break;
    default:
        break;
    }
}

void NwTurnplate::enableForStrategy(TurnplatePage& page) const {
    const std::int32_t chosen = page.strategy();
    page.enable(Control::strategyControl, chosen == byControl);
    page.enable(Control::angle, chosen != byControl);
    page.enable(Control::attributeList, usesList(chosen));
    page.enable(Control::attributeType, chosen == byAttribute);
}

void NwTurnplate::fitListEditor(std::int32_t chosen) {
    if (listEditor_ && (!usesList(chosen) || listEditor_->columnCount() != listColumns(chosen)))
        dropListEditor();
}

void NwTurnplate::dropListEditor() {
    if (Table* open = std::exchange(listEditor_, nullptr))
        open->releaseFrom(nullptr);
}

void NwTurnplate::fillListEditor(std::int32_t chosen) {
    const std::int32_t columns = listColumns(chosen);
    AttributeListTable::prepare(*listEditor_, columns, attributeType_);
    listEditor_->headColumn(1, ldtString, chosen == byAttribute ? attributeHeading : nameHeading);
    if (columns == 3)
        listEditor_->headColumn(2, static_cast<std::uint8_t>(attributeType_), valueHeading);
    listEditor_->headColumn(columns, ldtInteger, angleHeading);
    if (attributes_)
        attributes_->writeToTable(*listEditor_, false);
    listEditor_->setEditMode(ownsValue(ownAttributeList) || !origin() ? List::editableEditMode
                                                                      : List::readOnlyEditMode);
}

void NwTurnplate::openListEditor(const TurnplatePage& page) {
    const std::int32_t chosen = page.strategy();
    if (!usesList(chosen))
        return;
    fitListEditor(chosen);
    if (!listEditor_) {
        listEditor_ = new Table(nullptr, List::copyMode);
        listEditor_->setName(Palete::modelLanguageCode() == germanModel ? "Attributliste"
                                                                        : "AttributeList");
        listEditor_->setOwnComment(
            ResMessage::loadUtf8(chosen == byAttribute ? attributesComment : namesComment)
                .formatUtf8());
        fillListEditor(chosen);
    }
    listEditor_->setEditMode(origin() && page.listInherited() ? List::readOnlyEditMode
                                                              : List::editableEditMode);
    ListEditor::open(*listEditor_);
}

void NwTurnplate::fillDialog(TurnplatePage& page, TurnplateStatisticsPage* statistics) {
    const bool derived = origin() != nullptr;
    auto own = [&](OwnValue value) { return !derived || ownsValue(value); };
    page.showStrategy(strategy_, own(ownStrategy));
    page.showAngle(angle_, own(ownAngle));
    page.showListInherited(!own(ownAttributeList));
    page.showAttributeType(attributeType_, own(ownAttributeType));
    page.showStrategyControl(strategyCtrl_ ? strategyCtrl_->getPath().value_or("") : std::string{},
                             own(ownStrategyCtrl));
    // An open table shows the list as it is now, in the columns of the strategy.
    fitListEditor(strategy_);
    if (listEditor_)
        fillListEditor(strategy_);
    enableForStrategy(page);
    if (!statistics)
        return;
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (station && station->statisticsOn())
        statistics->showRotation(
            TurnplateStatisticsPage::Rotation{rotationLoadedTime(), 100 * rotationLoadedPortion()});
    else
        statistics->showRotation(std::nullopt);
}

void NwTurnplate::applyDialog(const TurnplatePage& page) {
    const auto* from = dynamic_cast<const NwTurnplate*>(origin());
    auto set = [this](OwnValue value, bool own) {
        own_ = own ? own_ | value : own_ & static_cast<std::uint8_t>(~value);
    };
    const bool strategyOwn = !from || page.strategyOwn();
    strategy_ = strategyOwn ? page.strategy() : from->strategy_;
    set(ownStrategy, strategyOwn);

    const bool controlOwn = !from || page.strategyControlOwn();
    freeOwnControl();
    strategyCtrl_ =
        controlOwn ? PathVar::createTyped(page.strategyControlText()) : from->strategyCtrl_;
    set(ownStrategyCtrl, controlOwn);

    const bool typeOwn = !from || page.attributeTypeOwn();
    if (strategy_ == byAttribute) {
        attributeType_ = typeOwn ? page.attributeType() : from->attributeType_;
        set(ownAttributeType, typeOwn);
    }
    if (usesList(strategy_)) {
        if (!from || !page.listInherited() || (strategy_ == byAttribute && typeOwn)) {
            makeListOwn();
            if (listEditor_) {
                attributes_->assignFromTable(*listEditor_, listEditor_->columnCount());
                for (std::int32_t i = 0; i < attributes_->count(); ++i)
                    attributes_->setSuccessor(i, roundToQuarter(attributes_->at(i).successor));
            }
        } else {
            freeOwnList();
            attributes_ = from->attributes_;
            set(ownAttributeList, false);
        }
    }
    const bool angleOwn = !from || page.angleOwn();
    angle_ = angleOwn ? roundToQuarter(page.angle()) : from->angle_;
    set(ownAngle, angleOwn);
    propagateToDerivatives();
}
