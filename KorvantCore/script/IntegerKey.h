// The key an integer case table takes from a value: an integer, or a number without fraction.
#pragma once

#include "KorvantCore/script/TransientObject.h"

#include <cmath>
#include <cstdint>

struct IntegerKey {
    std::int32_t key = 0;
    bool valid = false;   // a key to look up; else the default branch
    bool refused = false; // no number at all

    static IntegerKey of(const TransientObject& value) {
        if (value.getKind() == TransientObject::kindInteger)
            return {value.getInteger(), true, false};
        if (value.getKind() > TransientObject::kindMagnitude)
            return {0, false, true};
        double number = value.getNumber();
        if (number != std::trunc(number) || !(number >= -2147483648.0 && number <= 2147483647.0))
            return {};
        return {static_cast<std::int32_t>(number), true, false};
    }
};
