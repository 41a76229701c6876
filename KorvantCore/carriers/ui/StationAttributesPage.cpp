/*
 * Moves material-flow settings between a station's carrier and its attributes page. fill writes
 * the carrier's values and ownership into whichever fields the page has; apply parses each field,
 * compares it with the carrier and calls a setter only on a difference. The carrier's type decides
 * whether dimensions are handled, and the page's type whether the input/output buffer's settings
 * are. Each setting is applied on its own, so a refused one shows its message and the rest still
 * go through.
 */
#include "KorvantCore/carriers/ui/StationAttributesPage.h"

#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/pages/CIOBufferAttr.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// The change flag carries whether the value is the station's own; applyCapacity reads it back from
// the field.
void writeNumber(EditChCtrl& field, long long value, bool own) {
    field.SetEditField(QString::number(value).toStdU16String().c_str());
    field.SetChangeFlag(own);
}

// The whole number typed, when it fits the setting's type; none for a text that is none or
// lies outside the type's range.
template <class Number> std::optional<Number> typedNumber(EditChCtrl& field) {
    // Empty text and text such as "12a" fail the parse. For a 32-bit setting 3000000000 parses but
    // exceeds 2147483647, so it gives none instead of being cut down by the cast.
    bool valid = false;
    const qlonglong value = QString::fromStdString(field.GetEditFieldUtf8()).toLongLong(&valid);
    if (!valid || value < std::numeric_limits<Number>::min() ||
        value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return static_cast<Number>(value);
}

// Columns and rows are parsed before either is set and are handed over as a pair, so one bad
// number leaves both as they were.
void applyDimensions(ArrayCarrier& grid, CMatFlowPropertyPage& page) {
    if (!page.xDimension() || !page.yDimension())
        return;
    const std::optional<std::int64_t> x = typedNumber<std::int64_t>(*page.xDimension());
    const std::optional<std::int64_t> y = typedNumber<std::int64_t>(*page.yDimension());
    if (!x || !y) {
        showMessageText(nullptr, CommonMessages::outOfRange);
        return;
    }
    if (*x == grid.xDim() && *y == grid.yDim())
        return;
    std::string error;
    if (!grid.setDimensions(*x, *y, error))
        showMessageText(error.c_str(), 0);
}

// Only a page that shows the height (the store's) sets it.
EditChCtrl* shownHeight(CMatFlowPropertyPage& page) {
    // isVisibleTo asks whether the field would show if the page did, so the answer also holds
    // while another tab is in front; isVisible would be false then.
    EditChCtrl* field = page.zDimension();
    return field && field->isVisibleTo(&page) ? field : nullptr;
}

void applyHeight(ArrayCarrier& grid, EditChCtrl& field) {
    const std::optional<std::int64_t> z = typedNumber<std::int64_t>(field);
    if (!z) {
        showMessageText(nullptr, CommonMessages::outOfRange);
        return;
    }
    // An unchanged height skips the setter, so applying the dialog for another setting does not
    // touch it.
    if (*z == grid.zDim())
        return;
    std::string error;
    if (!grid.setZDim(*z, error))
        showMessageText(error.c_str(), 0);
}

// Only a number the capacity can hold is taken; any other text is refused whole.
void applyCapacity(MatCarrier& carrier, EditChCtrl& field) {
    const std::optional<std::int32_t> capacity = typedNumber<std::int32_t>(field);
    if (!capacity) {
        showMessageText(nullptr, CommonMessages::outOfRange);
        return;
    }
    // Ownership counts as a change too: with a capacity of 8 and 8 still typed, switching the flag
    // from inherited to own still calls changeCapacity.
    const bool own = field.GetChangeFlag();
    if (*capacity == carrier.capacity() && own == carrier.owns(MatCarrier::ownCapacity))
        return;
    std::uint32_t error = 0;
    // An error left at 0 means the carrier gave no reason, so the general message is shown.
    if (!carrier.changeCapacity(*capacity, own, error))
        showMessageText(nullptr, error != 0 ? error : MatCarrier::cannotChangeCapacityMessage);
}

void applyAccumulating(MatCarrier& carrier, CheckChCtrl& box) {
    using Setting = MatCarrier::FlagSetting;
    bool on = false, own = false;
    box.ReadChBox(on, own);
    // Value and ownership are compared together, so a change of the inherit state alone is stored
    // as well.
    if (on != carrier.flagSetting(Setting::accumulating) ||
        own != carrier.ownsFlagSetting(Setting::accumulating))
        carrier.setFlagSetting(Setting::accumulating, on, own);
}

// Null when the carrier's element is of another kind; the buffer type is then neither shown nor
// applied.
PE_IOBuffer* ioBufferOf(MatCarrier& carrier) {
    return dynamic_cast<PE_IOBuffer*>(carrier.getElement());
}

void fillIOBuffer(MatCarrier& carrier, CIOBufferAttr& page) {
    if (PE_IOBuffer* buffer = ioBufferOf(carrier)) {
        // The list is rebuilt on each fill, and a fill follows each apply; without the reset the
        // two entries would pile up. Their order is fixed: index 0 is the queue and 1 the stack,
        // which applyIOBuffer relies on.
        page.bufferType.ResetContent();
        for (PE_IOBuffer::BufferType type : {PE_IOBuffer::queueType, PE_IOBuffer::stackType})
            page.bufferType.AddString(
                QString::fromLatin1(PE_IOBuffer::typeName(type)).toStdU16String().c_str());
        page.bufferType.SetCurSel(buffer->isQueue() ? 0 : 1);
        page.bufferType.SetChangeFlag(buffer->ownsType());
    }
    if (auto* block = dynamic_cast<NwIOBuffer*>(&carrier.node()))
        page.showFillLevel.WriteChBox(block->showsFillLevel(), block->ownsShowFillLevel());
}

void applyIOBuffer(MatCarrier& carrier, CIOBufferAttr& page) {
    if (PE_IOBuffer* buffer = ioBufferOf(carrier)) {
        const bool queue = page.bufferType.GetCurSel() == 0;
        const bool own = page.bufferType.GetChangeFlag();
        // With nothing selected the index is negative and queue is false, so without this test an
        // empty selection would be taken for a stack.
        if (page.bufferType.GetCurSel() >= 0 &&
            (queue != buffer->isQueue() || own != buffer->ownsType()))
            buffer->setType(queue, own);
    }
    auto* block = dynamic_cast<NwIOBuffer*>(&carrier.node());
    bool on = false, own = false;
    page.showFillLevel.ReadChBox(on, own);
    // The display is always the block's own once set here.
    if (block && own && (on != block->showsFillLevel() || !block->ownsShowFillLevel()))
        block->setShowFillLevel(on);
}

} // namespace

void StationAttributesPage::fill(MatCarrier& carrier, BlockDialog& dialog) {
    CMatFlowPropertyPage* page = dialog.GetMatFlowPropPage();
    if (!page || !page->isCreated())
        return;
    // Dimension fields are optional on the page, so a grid carrier alone is not enough to write
    // them.
    if (auto* grid = dynamic_cast<ArrayCarrier*>(&carrier);
        grid && page->xDimension() && page->yDimension()) {
        writeNumber(*page->xDimension(), grid->xDim(), grid->holdsXDim());
        writeNumber(*page->yDimension(), grid->yDim(), grid->holdsYDim());
        if (EditChCtrl* height = shownHeight(*page))
            writeNumber(*height, grid->zDim(), grid->holdsZDim());
    }
    if (EditChCtrl* capacity = page->capacity())
        writeNumber(*capacity, carrier.capacity(), carrier.owns(MatCarrier::ownCapacity));
    if (CheckChCtrl* accumulating = page->accumulating())
        accumulating->WriteChBox(carrier.flagSetting(MatCarrier::FlagSetting::accumulating),
                                 carrier.ownsFlagSetting(MatCarrier::FlagSetting::accumulating));
    if (auto* ioBuffer = dynamic_cast<CIOBufferAttr*>(page))
        fillIOBuffer(carrier, *ioBuffer);
}

void StationAttributesPage::apply(MatCarrier& carrier, BlockDialog& dialog) {
    CMatFlowPropertyPage* page = dialog.GetMatFlowPropPage();
    // A page that was not created is not read, and the carrier keeps its settings.
    if (!page || !page->isCreated())
        return;
    if (auto* grid = dynamic_cast<ArrayCarrier*>(&carrier)) {
        applyDimensions(*grid, *page);
        if (EditChCtrl* height = shownHeight(*page))
            applyHeight(*grid, *height);
    }
    if (EditChCtrl* capacity = page->capacity())
        applyCapacity(carrier, *capacity);
    if (CheckChCtrl* accumulating = page->accumulating())
        applyAccumulating(carrier, *accumulating);
    // The input/output buffer's page is also a material-flow page: its capacity went through the
    // lines above, and this adds the order and the fill-level display.
    if (auto* ioBuffer = dynamic_cast<CIOBufferAttr*>(page))
        applyIOBuffer(carrier, *ioBuffer);
}
