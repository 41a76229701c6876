// The class keywords of the objects that live in folders, each with the creator of an empty
// object of its class, and the internal class list of the same registrations under their class
// names. A reader peeks an object block's keyword, creates the object through find and lets it
// read the rest of its block. Filled while the core starts, read-only afterwards.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;

class KORVANT_CORE_API ClassFactory {
public:
    static constexpr std::uint32_t bucketCount = 101;
    // Creates an empty object of the class in the creation mode (3 reading, 2 by class name).
    using Creator = NwObj* (*)(int creationMode);

    struct Registration {
        const char* keyword; // the text the class's writer puts in front of its block
        const char* className;
        Creator creator;
    };

    // Enters the class name into the internal class list, then the keyword into the hash.
    static void registerClass(const Registration& registration);
    // Appends the keyword to its bucket; answers the bucket's new count.
    static std::uint32_t add(const char* keyword, Creator creator);
    // The creator of the keyword, letter case aside; null when unknown.
    static Creator find(const char* keyword);
    // The creator of a class name, matched exactly from the last registration to the first.
    static Creator findInternalClass(const char* className);
    // Bucket 0 to 100: the bytes folded to Latin-1 lower case, each added to twice the sum so far.
    static std::uint32_t bucketOf(const char* keyword);
};
