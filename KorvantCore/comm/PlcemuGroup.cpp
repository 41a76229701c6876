/*
 * Moves the values of a group's items between the model and a virtual PLC instance, in batches
 * that the instance reads or writes with one call. The write pass collects changed items, converts
 * model values to raw form and sends those that differ; the read pass fetches raw values and hands
 * the differing ones to the model. Both passes compare against the item's stored raw value, so a
 * value that just came from the PLC is not sent back. A negative code from the instance is
 * reported and ends the pass that met it.
 */
#include "KorvantCore/comm/PlcemuGroup.h"

#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuRuntime.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using Value = TransientObject;

constexpr std::uint32_t errorInObjectMessage = 9679;

// Cuts the name to 299 UTF-16 units, which leaves the last of the 300 places for the terminating
// zero. A shorter name ends right after its text, and what follows stays unset.
void copyName(char16_t (&target)[300], const std::u16string& name) {
    const std::size_t length = std::min<std::size_t>(name.size(), 299);
    std::memcpy(target, name.data(), length * sizeof(char16_t));
    target[length] = 0;
}

// Areas 1 to 3 are addressed by offset and bit. The other values, such as 6 for a data block, go
// by the item's identifier.
bool isByArea(const PlcemuItem& item) {
    return item.area >= 1 && item.area <= 3;
}

} // namespace

// The countdown is not taken over and starts at 0. The items are copied one by one through their
// own copy constructor, so they arrive unbound and must be bound again for the new owner.
PlcemuGroup::PlcemuGroup(const PlcemuGroup& other, NwPlcemu& owner)
    : direction(other.direction), interval(other.interval), name(other.name), owner_(&owner) {
    items.reserve(other.items.size());
    for (const auto& item : other.items)
        items.push_back(std::make_unique<PlcemuItem>(*item));
}

const char* PlcemuGroup::directionName(std::int8_t direction) {
    return direction == plcIn ? "PLC In" : direction == plcOut ? "PLC Out" : "PLC In/Out";
}

void PlcemuGroup::exchange(PlcemuInstance& instance) {
    // Reloaded before the transfer, so an error in either pass does not change when the group is
    // due again.
    countdown = static_cast<std::int32_t>(interval);
    // In/Out passes both tests, and writing comes first: a read before it could overwrite a model
    // value that is still waiting to be sent.
    if (direction != plcOut)
        writeToPlc(instance);
    if (direction != plcIn)
        readFromPlc(instance);
}

void PlcemuGroup::reportError(std::int32_t code) const {
    const std::string inner =
        "Error in group '" + std::string(name.getText()) + "': " + PlcemuRuntime::errorText(code);
    // The message takes two texts in this order: the coupling's name, then the inner text with the
    // group's name and the error.
    ResMessage::loadUtf8(errorInObjectMessage)
        .addString(owner_->getName())
        .addString(inner.c_str())
        .reportError();
}

bool PlcemuGroup::modelValue(PlcemuItem& item, TransientObject& value) const {
    // An unbound item has no model side; its value is already in the item, and the argument stays
    // untouched.
    if (item.binding == PlcemuItem::bindingNone) {
        return true;
    }
    TolvaneObject* target = item.target();
    if (!target)
        return false;
    if (item.binding >= PlcemuItem::bindingMethodObject) {
        MethodCore* method = item.boundMethod();
        if (!method)
            return false;
        // The write needs the result at once, so the method runs to its end here with the coupling
        // as its context. Without a result the item is left out of this pass.
        TransientObject* result = Interpreter::executeSynchronously(*method, owner_);
        if (!result)
            return false;
        // The content is moved out before the temporary goes back for reuse; afterwards it must
        // not be touched.
        value.takeOver(*result);
        TransientObject::recycle(result);
        return true;
    }
    MemberAccess request;
    request.result = &value;
    request.name = item.attributeName.getEntry();
    return target->accessMember(request);
}

void PlcemuGroup::writeToPlc(PlcemuInstance& instance) {
    PlcemuAreaValue byArea[areaBatch];
    PlcemuNamedValue byName[writeByNameBatch];
    std::size_t count = 0;
    std::uint8_t batchArea = 0;
    bool named = false;
    // Sends the collected batch with the call that suits its addressing and empties it, whether or
    // not the call succeeds. An empty batch counts as success, so the final call needs no test.
    const auto send = [&]() -> bool {
        if (count == 0)
            return true;
        const std::int32_t code = named ? instance.writeByName(byName, count)
                                        : instance.writeArea(batchArea, byArea, count);
        count = 0;
        if (code < 0) {
            reportError(code);
            return false;
        }
        return true;
    };
    for (const auto& owned : items) {
        PlcemuItem& item = *owned;
        if (!item.changed)
            continue;
        // Polled and method bindings keep the flag, because nothing would set it again; they are
        // evaluated on every write pass. For an observed attribute it is cleared before the value
        // is read, so a notification during the reading marks the item anew.
        if (item.binding == PlcemuItem::bindingNone || item.binding == PlcemuItem::bindingObserved)
            item.changed = false;
        // An unbound item got its value from an assignment that already stored it, so it is sent
        // without a comparison.
        std::uint64_t raw = item.value;
        if (item.binding != PlcemuItem::bindingNone) {
            Value value;
            if (!modelValue(item, value))
                continue;
            const std::optional<std::uint64_t> converted = item.rawOf(value);
            // The kind was checked at binding, but an attribute or method can yield another one at
            // run time. That is reported for this item alone and the pass goes on.
            if (!converted) {
                reportError(PlcemuApi::codeUnexpectedType);
                continue;
            }
            // Keeps polled items from causing traffic: a polled Int16 that still reads 5 ends
            // here.
            if (*converted == item.value)
                continue;
            raw = *converted;
            item.value = raw;
        }
        if (item.area == PlcemuItem::areaNotFound || item.area == PlcemuItem::areaNone)
            continue;
        const bool itemNamed = !isByArea(item);
        const bool full = count == (named ? writeByNameBatch : areaBatch);
        // A batch has one way of addressing and, by area, one area. Three items of area 1 followed
        // by one of area 2 make two calls; items sent by name may mix areas, as that call carries
        // none.
        if (full || (count > 0 && (itemNamed != named || (!named && item.area != batchArea))))
            if (!send())
                return;
        // Set only after the send above, which still needs the old values to describe the batch it
        // sends.
        named = itemNamed;
        batchArea = item.area;
        if (named) {
            PlcemuNamedValue& entry = byName[count++];
            copyName(entry.name, item.identifier);
            entry.value = raw;
            entry.primitiveType = item.emulatorType;
        } else {
            PlcemuAreaValue& entry = byArea[count++];
            entry.offset = item.offset;
            entry.bit = item.bit;
            entry.value = raw;
            entry.primitiveType = item.emulatorType;
        }
    }
    // Sends what the loop left in the last, partly filled batch.
    send();
}

void PlcemuGroup::readFromPlc(PlcemuInstance& instance) {
    PlcemuAreaValue byArea[areaBatch];
    PlcemuNamedValue byName[readByNameBatch];
    std::vector<PlcemuItem*> batch;
    batch.reserve(areaBatch);
    std::size_t next = 0;
    // The inner loops advance the position, and both take at least the first item, so every round
    // makes progress.
    while (next < items.size()) {
        PlcemuItem& first = *items[next];
        batch.clear();
        std::int32_t code = 0;
        if (isByArea(first)) {
            // Only neighbours of the same area share a call, so the order of the items decides the
            // number of calls: areas 1, 1, 2, 1 need three.
            while (next < items.size() && items[next]->area == first.area &&
                   batch.size() < areaBatch) {
                PlcemuItem& item = *items[next++];
                PlcemuAreaValue& entry = byArea[batch.size()];
                entry = {item.offset, item.bit, 0, item.emulatorType};
                batch.push_back(&item);
            }
            code = instance.readArea(first.area, byArea, batch.size());
        } else {
            // Once the first item goes by name, the items after it join the batch whatever their
            // area, up to 64.
            while (next < items.size() && batch.size() < readByNameBatch) {
                PlcemuItem& item = *items[next++];
                PlcemuNamedValue& entry = byName[batch.size()];
                copyName(entry.name, item.identifier);
                entry.value = 0;
                entry.primitiveType = item.emulatorType;
                batch.push_back(&item);
            }
            code = instance.readByName(byName, batch.size());
        }
        // Batches read before the error have been delivered; this one and the later ones keep
        // their old values.
        if (code < 0) {
            reportError(code);
            return;
        }
        const bool named = !isByArea(first);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            PlcemuItem& item = *batch[i];
            const std::uint64_t raw = item.rawFromPlc(named ? byName[i].value : byArea[i].value);
            if (raw == item.value)
                continue;
            // Stored before delivery: assigning an observed attribute may mark the item as
            // changed, and the next write then finds the same raw value and drops it.
            item.value = raw;
            deliver(item);
        }
    }
}

void PlcemuGroup::deliver(PlcemuItem& item) const {
    if (item.binding == PlcemuItem::bindingNone)
        return;
    TolvaneObject* target = item.target();
    if (!target)
        return;
    Value value;
    // The kind held in the item selects the conversion; a kind without a case, such as the initial
    // 0xFF, delivers nothing.
    switch (item.valueKind) {
    case Value::kindBoolean:
        value.setBoolean(static_cast<std::uint32_t>(item.value) != 0);
        break;
    case Value::kindInteger:
        // The low 32 bits are taken as a signed number, so a UInt32 of 4294967295 reaches the
        // model as -1.
        value.setInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(item.value)));
        break;
    case Value::kindReal:
        value.setNumber(Value::kindReal,
                        item.dataType == PlcemuItem::typeReal32
                            ? std::bit_cast<float>(static_cast<std::uint32_t>(item.value))
                            : std::bit_cast<double>(item.value));
        break;
    case Value::kindDateTime:
        value.setDateTime(std::bit_cast<double>(item.value));
        break;
    default:
        return;
    }
    if (item.binding >= PlcemuItem::bindingMethodObject) {
        if (MethodCore* method = item.boundMethod()) {
            TransientObject* argument = TransientObject::allocate();
            argument->takeOver(value);
            TransientObject* const arguments[] = {argument};
            // Queued rather than run on the spot, since no result is needed here, unlike in the
            // write pass.
            Interpreter::queueCallWithArgs(*method, owner_, owner_, arguments);
        }
        return;
    }
    Value result;
    MemberAccess::assignNamed(*target, item.attributeName.getText(), value, result);
}
