// A group of items of a coupling object that is exchanged with the virtual PLC as one: written
// (model values to PLC inputs), read (PLC outputs to the model) or both, every interval.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/PlcemuItem.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <memory>
#include <vector>

class NwPlcemu;
class PlcemuInstance;

class KORVANT_CORE_API PlcemuGroup {
public:
    static constexpr std::int8_t marker = -1;
    enum Direction : std::int8_t { plcIn = 1, plcOut = 0, plcInOut = -1 };
    static constexpr std::size_t areaBatch = 2048;
    static constexpr std::size_t readByNameBatch = 64;
    static constexpr std::size_t writeByNameBatch = 56;

    explicit PlcemuGroup(NwPlcemu& owner) : owner_(&owner) {}
    // A deep copy of the configuration for another owner.
    PlcemuGroup(const PlcemuGroup& other, NwPlcemu& owner);

    static const char* directionName(std::int8_t direction);

    // countdown = interval, then written, read or both by the direction.
    void exchange(PlcemuInstance& instance);
    void writeToPlc(PlcemuInstance& instance);
    void readFromPlc(PlcemuInstance& instance);
    // A run-time error of the emulator's code for this group.
    void reportError(std::int32_t code) const;

    NwPlcemu& owner() const { return *owner_; }

    std::int8_t direction = plcInOut;
    std::vector<std::unique_ptr<PlcemuItem>> items;
    std::uint32_t interval = 0;
    std::int32_t countdown = 0;
    ZYQ_TableString name;

private:
    // The model's value of a bound item; false when it is to be skipped.
    bool modelValue(PlcemuItem& item, TransientObject& value) const;
    void deliver(PlcemuItem& item) const;

    NwPlcemu* owner_;
};
