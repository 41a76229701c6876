// What a node carries besides its children: transforms, materials, lights. Attributes carry
// properties of their own (tags).
#pragma once

#include "platform/jt/JtPropBase.h"

#include <cstdint>

class JT_API JtAttribute : public JtPropBase {
    JT_DECLARE_TYPE
public:
    // Options, defined fields and force flag.
    // Three switches whose effect is the renderer's: the first two serve materials, the third
    // transforms. The second is on, the others off, until set.
    enum class Option : std::uint8_t { First = 1, Second = 2, Third = 4 };
    void setOption(Option option, bool on);
    bool option(Option option) const { return options_ & static_cast<std::uint8_t>(option); }
    // A forced attribute wins over those its node's children carry.
    void setForceFlag(bool on) { force_ = on; }
    bool forceFlag() const { return force_; }
    // Bit i is set once field i of the attribute has been given a value.
    std::uint32_t fieldMask() const { return fieldMask_; }
    virtual int numFields() const { return 0; }
    // Every field has a value.
    bool isComplete() const;

    // The state as a stored scene keeps it: the options byte, the force flag and the mask of
    // defined fields. False, and nothing changes, for an option or a field the attribute lacks.
    std::uint8_t options() const { return options_; }
    bool restoreState(std::uint8_t options, bool force, std::uint32_t fieldMask);

protected:
    JtAttribute() = default;
    JtAttribute(const JtAttribute&) = default;

    void defineField(int index) { fieldMask_ |= 1u << index; }

private:
    std::uint8_t options_ = static_cast<std::uint8_t>(Option::Second);
    bool force_ = false;
    std::uint32_t fieldMask_ = 0;
};
