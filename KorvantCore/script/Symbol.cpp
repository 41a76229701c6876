#include "KorvantCore/script/Symbol.h"

#include <cstring>

std::size_t Symbol::baseMemUsage() const {
    return name_ ? 16 + std::strlen(name_) + 1 : 16;
}
