// The turnplate's side of its dialog: filling and applying its page, enabling the controls its
// strategy uses, and the temporary table in which the attribute list is edited until the
// dialog is applied.
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/TurnplatePages.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// listLayout picks between the name and attribute variants of these ids by strategy; the value and
// angle headings serve both.
constexpr std::uint32_t attributeHeading = 8956;
constexpr std::uint32_t valueHeading = 9161;
constexpr std::uint32_t angleHeading = 9115;
constexpr std::uint32_t nameHeading = 9443;
constexpr std::uint32_t namesComment = 9589;
constexpr std::uint32_t attributesComment = 9590;

using Control = TurnplatePage::Control;

// The columns of the list's table: name, value and angle by attribute; name and angle by name.
std::int32_t listColumns(std::int32_t strategy) {
    // Strategies without a list also give 2 here, so callers rule them out with usesList or drop
    // the table before the count matters.
    return strategy == NwTurnplate::byAttribute ? 3 : 2;
}

bool usesList(std::int32_t strategy) {
    return strategy == NwTurnplate::byAttribute || strategy == NwTurnplate::byName;
}

} // namespace

TurnplatePage::~TurnplatePage() = default;
TurnplateStatisticsPage::~TurnplateStatisticsPage() = default;
TurnplatePages::~TurnplatePages() = default;

// Picking a strategy, a type or the inherit state changes only the page and the open table; the
// plate's own settings change in dialogApply alone. Either page may be null, and the event is then
// ignored, or for the statistics only that part is left out.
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
        // Applying leaves the table open, so it is released here; edits not applied by then are
        // lost with it.
        editTable_.drop();
        break;
    case strategyPicked:
        if (page) {
            enableForStrategy(*page);
            // The page's strategy counts, not strategy_, because the choice is not applied yet.
            fitListEditor(page->strategy());
        }
        break;
    case listButton:
        if (page)
            openListEditor(*page);
        break;
    case attributeTypePicked:
        if (page)
            editTable_.setValueType(page->attributeType());
        break;
    case listInheritChanged:
        // Without an origin there is no list to inherit, so the table keeps the editable state it
        // was opened with.
        if (page && origin())
            editTable_.setEditable(!page->listInherited());
        break;
    default:
        break;
    }
}

void NwTurnplate::enableForStrategy(TurnplatePage& page) const {
    const std::int32_t chosen = page.strategy();
    page.enable(Control::strategyControl, chosen == byControl);
    // The angle stays enabled for the two list strategies as well: byName enables angle and list,
    // and disables the control and the attribute type.
    page.enable(Control::angle, chosen != byControl);
    page.enable(Control::attributeList, usesList(chosen));
    page.enable(Control::attributeType, chosen == byAttribute);
}

void NwTurnplate::fitListEditor(std::int32_t chosen) {
    // A count of 0 suits no table, so one left open goes when the strategy uses no list. A change
    // from byAttribute to byName asks for 2 columns instead of 3.
    editTable_.fit(usesList(chosen) ? listColumns(chosen) : 0);
}

AttributeEditTable::Layout NwTurnplate::listLayout(std::int32_t chosen) const {
    return {listColumns(chosen),
            chosen == byAttribute ? attributeHeading : nameHeading,
            attributeType_,
            valueHeading,
            ldtInteger,
            angleHeading,
            chosen == byAttribute ? attributesComment : namesComment};
}

void NwTurnplate::openListEditor(const TurnplatePage& page) {
    const std::int32_t chosen = page.strategy();
    if (!usesList(chosen))
        return;
    // The inherit state comes from the page, which may differ from own_ until the dialog is
    // applied.
    editTable_.open(listLayout(chosen), attributes_, !origin() || !page.listInherited());
}

void NwTurnplate::fillDialog(TurnplatePage& page, TurnplateStatisticsPage* statistics) {
    const bool derived = origin() != nullptr;
    // A plate without an origin counts as owning every value, whatever its bits say.
    auto own = [&](OwnValue value) { return !derived || ownsValue(value); };
    page.showStrategy(strategy_, own(ownStrategy));
    page.showAngle(angle_, own(ownAngle));
    page.showListInherited(!own(ownAttributeList));
    page.showAttributeType(attributeType_, own(ownAttributeType));
    page.showStrategyControl(strategyCtrl_ ? strategyCtrl_->getPath().value_or("") : std::string{},
                             own(ownStrategyCtrl));
    // An open table shows the list as it is now, in the columns of the strategy.
    fitListEditor(strategy_);
    editTable_.refresh(listLayout(strategy_), attributes_, !derived || ownsValue(ownAttributeList));
    enableForStrategy(page);
    if (!statistics)
        return;
    const MatCarrier* station = MatCarrier::carrierOf(this);
    // Null tells the page that there are no figures, as opposed to a rotation time of 0. The
    // portion is shown in percent: 0.25 becomes 25.
    if (station && station->statisticsOn())
        statistics->showRotation(
            TurnplateStatisticsPage::Rotation{rotationLoadedTime(), 100 * rotationLoadedPortion()});
    else
        statistics->showRotation(std::nullopt);
}

void NwTurnplate::applyDialog(const TurnplatePage& page) {
    // Null without an origin, or if the origin is no turnplate; each field is then taken from the
    // page as own.
    const auto* from = dynamic_cast<const NwTurnplate*>(origin());
    auto set = [this](OwnValue value, bool own) {
        // The cast keeps the complement within the byte: for ownAngle (0x4) it is 0xfb, which
        // turns 0x1f into 0x1b.
        own_ = own ? own_ | value : own_ & static_cast<std::uint8_t>(~value);
    };
    const bool strategyOwn = !from || page.strategyOwn();
    // Has to come first, since the type and list steps below test the new strategy_.
    strategy_ = strategyOwn ? page.strategy() : from->strategy_;
    set(ownStrategy, strategyOwn);

    const bool controlOwn = !from || page.strategyControlOwn();
    // Must precede both the new pointer and the new bit: the old bit tells whether the present
    // control belongs to this plate or to the origin.
    freeOwnControl();
    strategyCtrl_ =
        controlOwn ? PathVar::createTyped(page.strategyControlText()) : from->strategyCtrl_;
    set(ownStrategyCtrl, controlOwn);

    const bool typeOwn = !from || page.attributeTypeOwn();
    // Under other strategies the type and its own bit stay as they were.
    if (strategy_ == byAttribute) {
        attributeType_ = typeOwn ? page.attributeType() : from->attributeType_;
        set(ownAttributeType, typeOwn);
    }
    if (usesList(strategy_)) {
        // An own attribute type forces an own list under byAttribute, even when the page reports
        // the list as inherited.
        if (!from || !page.listInherited() || (strategy_ == byAttribute && typeOwn)) {
            makeListOwn();
            // With no table open, the list keeps its entries.
            if (Table* edited = editTable_.table()) {
                attributes_->assignFromTable(*edited, edited->columnCount());
                for (std::int32_t i = 0; i < attributes_->count(); ++i)
                    attributes_->setSuccessor(i, roundToQuarter(attributes_->at(i).successor));
            }
        } else {
            // The own list goes before the pointer is replaced; from here on the origin's list is
            // shared, not copied, so the bit must be cleared.
            freeOwnList();
            attributes_ = from->attributes_;
            set(ownAttributeList, false);
        }
    }
    const bool angleOwn = !from || page.angleOwn();
    angle_ = angleOwn ? roundToQuarter(page.angle()) : from->angle_;
    set(ownAngle, angleOwn);
    // Comes last so that the derived plates take over the finished settings.
    propagateToDerivatives();
}
