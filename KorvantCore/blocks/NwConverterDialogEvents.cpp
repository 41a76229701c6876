// The converter's side of its dialog: filling and applying its page, showing the controls its
// strategy uses, and the table in which the attribute list is edited until the dialog is
// applied.
#include "KorvantCore/blocks/ConverterPages.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint32_t attributeHeading = 8956;
constexpr std::uint32_t valueHeading = 9161;
constexpr std::uint32_t sideHeading = 9114;
constexpr std::uint32_t nameHeading = 9443;

using Control = ConverterPage::Control;

// The columns of the list's table: name, value and exit by attribute; name and exit by name.
std::int32_t listColumns(std::int32_t strategy) {
    // Strategies without a list also get 2 here, so fitEditorTable and openAttributeTable ask
    // usesList first.
    return strategy == NwConverter::byAttribute ? 3 : 2;
}

bool usesList(std::int32_t strategy) {
    return strategy == NwConverter::byAttribute || strategy == NwConverter::byName;
}

bool usesDefaultExit(std::int32_t strategy) {
    return usesList(strategy) || strategy == NwConverter::defaultExit;
}

// The metres one unit of the page's length unit stands for; 1 for a unit of no fixed size.
double lengthFactor() {
    // The gap is kept in metres and shown in the page's unit: with a factor of 0.001, a gap of 0.5
    // appears as 500 and is multiplied back to 0.5 when applied. The fallback of 1 keeps
    // fillDialog from dividing by zero.
    const double factor = PredestSettings::lengthUnitInEffect().factor;
    return factor > 0 ? factor : 1;
}

} // namespace

ConverterPage::~ConverterPage() = default;
ConverterStatisticsPage::~ConverterStatisticsPage() = default;
ConverterPages::~ConverterPages() = default;

void NwConverter::onDialogEvent(int code, ConverterPages& pages) {
    ConverterPage* page = pages.attributes();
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
        // Closing needs no page, and edits that were not applied go with the table.
        deleteEditorTable();
        break;
    case strategyPicked:
        if (page) {
            showForStrategy(*page);
            fitEditorTable(page->strategy());
        }
        break;
    case listButton:
        // Without an origin there is nothing to inherit from, so the table is editable whatever
        // the page says.
        if (page)
            openAttributeTable(page->strategy(), page->attributeType(),
                               origin() && page->listInherited());
        break;
    case attributeTypePicked:
        if (page)
            editTable_.setValueType(page->attributeType());
        break;
    case listInheritChanged:
        if (page && origin())
            editTable_.setEditable(!page->listInherited());
        break;
    default:
        break;
    }
}

// Goes by the strategy picked on the page, not by strategy_, so the controls follow a choice that
// is not applied yet. Strategy 1 shows none of the five.
void NwConverter::showForStrategy(ConverterPage& page) const {
    const std::int32_t chosen = page.strategy();
    page.show(Control::strategyControl, chosen == byMethod);
    page.show(Control::attributeList, usesList(chosen));
    page.show(Control::defaultExit, usesDefaultExit(chosen));
    page.show(Control::attributeType, chosen == byAttribute);
    page.show(Control::gap, chosen == feedIn);
}

void NwConverter::fitEditorTable(std::int32_t chosen) {
    // Going from strategy 2 to 3 changes the count from 3 to 2; going from either to 5 makes it 0,
    // which suits no table.
    editTable_.fit(usesList(chosen) ? listColumns(chosen) : 0);
}

AttributeEditTable::Layout NwConverter::listLayout(std::int32_t chosen, std::int32_t type) const {
    // The side is typed as a text, as the choice of sides "0" to "3" shows it.
    return {listColumns(chosen),
            chosen == byAttribute ? attributeHeading : nameHeading,
            type,
            valueHeading,
            ldtString,
            sideHeading,
            0};
}

void NwConverter::openAttributeTable(std::int32_t chosen, std::int32_t type, bool readOnly) {
    if (!usesList(chosen))
        return;
    editTable_.open(listLayout(chosen, type), attributes_.get(), !readOnly);
}

void NwConverter::fillDialog(ConverterPage& page, ConverterStatisticsPage* statistics) {
    const bool derived = origin() != nullptr;
    // A converter without an origin counts as owning each setting, whatever its flags say.
    auto own = [&](OwnValue value) { return !derived || owns(value); };
    page.showStrategy(strategy_, own(ownStrategy));
    page.showDefaultExit(defaultExit_, own(ownDefaultExit));
    page.showListInherited(!own(ownAttributeList));
    page.showAttributeType(attributeType_, own(ownAttributeType));
    page.showStrategyControl(strategyCtrl_ ? strategyCtrl_->getPath().value_or("") : std::string{},
                             own(ownStrategyCtrl));
    page.showGap(gap_ / lengthFactor(), PredestSettings::lengthUnitInEffect().name, own(ownGap));
    showForStrategy(page);
    // An open table shows the list as it is now, in the columns of the strategy.
    fitEditorTable(strategy_);
    // Runs after the fit, so that only a table with the right columns is filled again; it is
    // editable only while the list is the converter's own.
    editTable_.refresh(listLayout(strategy_, attributeType_), attributes_.get(),
                       own(ownAttributeList));
    if (!statistics)
        return;
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (station && station->statisticsOn()) {
        const MovingTotals totals = movingTotals(*station);
        // Portions become percentages: 30 s of empty moving in a period of 120 s gives 25. A
        // period of 0 gives 0.
        statistics->showMoving(ConverterStatisticsPage::Moving{
            100 * totals.portion(totals.empty), 100 * totals.portion(totals.loaded)});
    } else {
        statistics->showMoving(std::nullopt);
    }
}

void NwConverter::applyDialog(const ConverterPage& page) {
    // Null without an origin, and then each setting applied below becomes the converter's own.
    // Settings the chosen strategy does not use keep their value and own state; only the strategy
    // and its control are applied every time.
    const auto* from = dynamic_cast<const NwConverter*>(origin());
    const bool strategyOwn = !from || page.strategyOwn();
    strategy_ = strategyOwn ? page.strategy() : from->strategy_;
    setOwn(ownStrategy, strategyOwn);

    const bool controlOwn = !from || page.strategyControlOwn();
    // Must come before the pointer and the own flag change: the flag still tells whether the old
    // control belongs to this converter or to the origin, whose control must not be freed here.
    freeOwnControl();
    strategyCtrl_ =
        controlOwn ? PathVar::createTyped(page.strategyControlText()) : from->strategyCtrl_;
    setOwn(ownStrategyCtrl, controlOwn);

    const bool typeOwn = !from || page.attributeTypeOwn();
    if (strategy_ == byAttribute) {
        attributeType_ = typeOwn ? page.attributeType() : from->attributeType_;
        setOwn(ownAttributeType, typeOwn);
    }
    if (usesList(strategy_)) {
        // Under strategy 2 an own attribute type forces an own list even if the page has the list
        // inherited, because the type governs the list's value column.
        if (!from || !page.listInherited() || (strategy_ == byAttribute && typeOwn)) {
            // The list may be shared with the origin or with derivatives, so the table is read
            // into a fresh copy; changing the shared one in place would change theirs too. With no
            // table open, the copy keeps the present rows.
            attributes_ = attributes_ ? std::make_shared<MUAttributeList>(*attributes_)
                                      : std::make_shared<MUAttributeList>();
            if (Table* edited = editTable_.table())
                attributes_->readFromTable(*edited, 0);
            setOwn(ownAttributeList, true);
        } else {
            attributes_ = from->attributes_;
            setOwn(ownAttributeList, false);
        }
    }
    if (usesDefaultExit(strategy_)) {
        const bool exitOwn = !from || page.defaultExitOwn();
        // Keeps the exit within sides 0 to 3: an entry of 7 becomes 3, and -1 becomes 0.
        defaultExit_ =
            exitOwn ? std::clamp(page.defaultExit(), 0, sideCount - 1) : from->defaultExit_;
        setOwn(ownDefaultExit, exitOwn);
    }
    if (strategy_ == feedIn) {
        const bool gapOwn = !from || page.gapOwn();
        gap_ = gapOwn ? std::max(page.gap() * lengthFactor(), 0.0) : from->gap_;
        setOwn(ownGap, gapOwn);
    }
    // Comes last so that derivatives take the finished settings. Those that inherit the control or
    // the list hold pointers to the ones replaced above.
    propagateToDerivatives();
}
