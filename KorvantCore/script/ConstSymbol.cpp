/*
 * Reports a constant symbol's size and text; memUsage needs a non-null value.
 */
#include "KorvantCore/script/ConstSymbol.h"

#include "KorvantCore/script/TransientObject.h"

std::size_t ConstSymbol::memUsage() const {
    return baseMemUsage() + value_->memUsage();
}

std::string ConstSymbol::description() const {
    return name();
}
