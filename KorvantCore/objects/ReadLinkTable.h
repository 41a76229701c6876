// The object numbers read for the origin and the location of objects, until relocation turns
// them into objects. Kept apart from the objects, which need them only while a file is read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class NwObj;

class KORVANT_CORE_API ReadLinkTable {
public:
    struct Numbers {
        std::int32_t origin = 0;
        std::int32_t location = 0;
    };

    static void setOrigin(const NwObj& object, std::int32_t number);
    static void setLocation(const NwObj& object, std::int32_t number);
    // The numbers read for the object, taken out of the table: zeros where none was read.
    static Numbers take(const NwObj& object);
    // An object that goes before its relocation takes its numbers along. Outside file reading
    // the table is empty, and an object that goes looks at nothing.
    static void forget(const NwObj& object) {
        if (held_ != 0)
            forgetHeld(object);
    }

private:
    static void forgetHeld(const NwObj& object);
    // How many objects the table holds numbers for.
    static std::size_t held_;
};
