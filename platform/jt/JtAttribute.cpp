/*
 * Keeps an attribute's option bits, force flag and mask of defined fields, and checks a stored
 * state against what the class allows before taking it.
 */
#include "platform/jt/JtAttribute.h"

const JtType* JtAttribute::classType() {
    static const JtType type(Jt::toolkitTypeId(9), "JtAttribute", JtPropBase::classType(),
                             sizeof(JtAttribute), nullptr);
    return &type;
}

// Options, defined fields and force flag.
void JtAttribute::setOption(Option option, bool on) {
    const auto bit = static_cast<std::uint8_t>(option);
    options_ = on ? options_ | bit : options_ & ~bit;
}

bool JtAttribute::isComplete() const {
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Three fields give (1 <<
    // 3) - 1 = 7; no fields give 0, so such an attribute is always complete.
    const std::uint32_t all = numFields() >= 32 ? ~0u : (1u << numFields()) - 1;
    return (fieldMask_ & all) == all;
}

// The state of a stored scene.
bool JtAttribute::restoreState(std::uint8_t options, bool force, std::uint32_t fieldMask) {
    constexpr auto allOptions = static_cast<std::uint8_t>(
        static_cast<std::uint8_t>(Option::First) | static_cast<std::uint8_t>(Option::Second) |
        static_cast<std::uint8_t>(Option::Third));
    const std::uint32_t allFields = numFields() >= 32 ? ~0u : (1u << numFields()) - 1;
    // Both checks come before the first assignment, so a refused state leaves no half-restored
    // attribute.
    if ((options & ~allOptions) != 0 || (fieldMask & ~allFields) != 0)
        return false;
    options_ = options;
    force_ = force;
    fieldMask_ = fieldMask;
    return true;
}
