/*
 * Carries a source's settings to the Attributes page and back. fill writes the values with their
 * own or inherited state and then updates which controls are visible; apply relies on that
 * visibility, since it takes the batch, amount and path entries just from controls that are shown.
 * The three times go through one table in both directions. Refused amounts are reported, and the
 * rest of the page is still applied.
 */
#include "KorvantCore/blocks/ui/SourceAttributesPage.h"

#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"

#include <string>

namespace {

// Ties a time field of the page to the accessor of the source's matching time, so fill and apply
// cannot pair them differently.
struct SourceTime {
    ComboEditChCtrl CSourceAttr::*field;
    DistributedTime& (SourceBase::*holder)();
};

constexpr SourceTime sourceTimes[] = {
    {&CSourceAttr::interval, &SourceBase::interval},
    {&CSourceAttr::start, &SourceBase::start},
    {&CSourceAttr::stop, &SourceBase::stop},
};

void fillList(ComboChCtrl& list, std::initializer_list<const char16_t*> names, long selected,
              bool own) {
    list.ResetContent();
    for (const char16_t* name : names)
        list.AddString(name);
    list.SetCurSel(selected);
    list.SetChangeFlag(own);
}

// Accepts a whole number from -1 to INT32_MAX and leaves number untouched otherwise. "12x" fails
// because stoll uses 2 of its 3 characters; empty text and values too large for long long make
// stoll throw, which also counts as not a number.
bool readsAsNumber(const std::string& text, std::int32_t& number) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < -1 || value > INT32_MAX)
            return false;
        number = static_cast<std::int32_t>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The unit class's field for a single class, else the table's; null when neither shows.
EditChCtrl* shownPathField(CSourceAttr& page) {
    // The unit field is asked first, so it wins if both are shown.
    if (page.isShown(CSourceAttr::unitId))
        return &page.unit;
    return page.isShown(CSourceAttr::tableId) ? &page.table : nullptr;
}

} // namespace

void SourceAttributesPage::fill(NwSource& source, CSourceAttr& page) {
    page.blocking.WriteChBox(source.blockingMode(), source.ownsBlocking());
    const bool ownTiming = source.owns(SourceBase::ownTiming);
    fillList(page.timeOfCreation,
             {SourceBase::creationModeName(1), SourceBase::creationModeName(2),
              SourceBase::creationModeName(3), SourceBase::creationModeName(4)},
             source.timeOfGeneration() - 1, ownTiming);
    fillList(page.selection,
             {SourceBase::selectionName(1), SourceBase::selectionName(2),
              SourceBase::selectionName(3), SourceBase::selectionName(4),
              SourceBase::selectionName(5)},
             source.muSelection() - 1, ownTiming);
    page.batch.WriteChBox(source.generateAsBatch() == 2, source.owns(SourceBase::ownBatch));
    page.amount.WriteBoxNumber(source.number());
    page.amount.SetChangeFlag(source.owns(SourceBase::ownNumber));
    for (const SourceTime& time : sourceTimes)
        DistributedTimeField::write((source.*time.holder)(), page.*time.field,
                                    DistributedTimeField::allButMatrixPlaceAndTypeDependent);
    // One path serves two fields. It belongs to the table field unless the selection is constant
    // and the timing is not the delivery table; the other field is emptied so that it shows no
    // stale path.
    const bool pathInTable = source.muSelection() != SourceBase::selectionConstant ||
                             source.timeOfGeneration() == SourceBase::timingDeliveryTable;
    (pathInTable ? page.unit : page.table).SetEditField(u"");
    DialogFields::writeBoxPathVar(pathInTable ? page.table : page.unit,
                                  source.owns(SourceBase::ownPath), &source.path());
    page.updateControlVisibility();
    page.showSelectedUnitControls();
}

void SourceAttributesPage::apply(NwSource& source, CSourceAttr& page) {
    bool on = false;
    bool own = false;
    page.blocking.ReadChBox(on, own);
    source.takeBlockingChoice(on, own);
    // Rows count from 0 and modes from 1, so row 2 sets mode 3. A negative row means nothing is
    // selected and leaves the source's mode alone.
    if (const long mode = page.timeOfCreation.GetCurSel(); mode >= 0)
        source.setTimeOfGeneration(static_cast<std::int32_t>(mode + 1));
    if (const long selection = page.selection.GetCurSel(); selection >= 0)
        source.chooseMuSelection(static_cast<std::int32_t>(selection + 1));
    if (page.isShown(CSourceAttr::batchId))
        source.setBatchGeneration(page.batch.GetCheckBox() ? 2 : 1);
    if (page.isShown(CSourceAttr::amountId)) {
        std::int32_t number = 0;
        // chooseNumber is called just for text that reads as a number. Its result is a message id,
        // with 0 for an accepted amount.
        const std::uint32_t message = readsAsNumber(page.amount.GetEditFieldUtf8(), number)
                                          ? source.chooseNumber(number)
                                          : CommonMessages::outOfRange;
        if (message != 0)
            showMessageId(message, buttonsOk, iconError);
    }
    // With an origin, an unflagged path is left alone; a source without an origin has its field
    // read regardless of the flag.
    if (EditChCtrl* pathField = shownPathField(page);
        pathField && (pathField->GetChangeFlag() || !source.origin())) {
        PathVar path;
        DialogFields::readBoxPathVarAlways(*pathField, path);
        // An equal path is still set while the source does not own one, because ownership would
        // change even though the text does not.
        if (!(path == source.path()) || !source.owns(SourceBase::ownPath))
            source.setPath(path);
    }
    for (const SourceTime& time : sourceTimes) {
        DistributedTime& holder = (source.*time.holder)();
        DistributedTime wanted;
        bool timeOwn = false;
        const int message = DistributedTimeField::read(
            holder, page.*time.field, DistributedTimeField::allButMatrixPlaceAndTypeDependent,
            &source, wanted, timeOwn);
        // The time is read into a separate object, so an entry out of range never reaches the
        // holder.
        if (timeOwn && message != CommonMessages::outOfRange)
            holder.assignUnlessSame(wanted);
    }
    // Runs last, when the selection, timing and path are all settled.
    source.formatSourceTable();
}
