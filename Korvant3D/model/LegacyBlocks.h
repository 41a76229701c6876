// Reading the blocks of older 3D texts under the names they were stored with: a block counts
// when it holds a value of its own of the kind expected.
#pragma once

#include "Korvant3D/model/Attribute.h"
#include "KorvantCore/util/NameCompare.h"

template <class Kind> const Kind* ownValueOfKind(const Attribute& read) {
    return read.getMetaClass() == &Kind::myClass && read.hasFlag(Attribute::owned)
               ? static_cast<const Kind*>(&read)
               : nullptr;
}

// Stored names compare without regard to case.
inline bool isLegacyKeyword(const char* keyword, const char* name) {
    return keyword && compareNamesNoCase(keyword, name) == 0;
}
