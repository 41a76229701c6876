// Numbers class records along their class tree so that a class id masked with an ancestor's
// mask gives the ancestor's id. Records registered since the last numbering form the new trees;
// root numbers and the root count run on over every numbering of one instance.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>
#include <vector>

struct XQHRuntimeClass;

class KORVANT_BASE_API ClassNumbering {
public:
    void enlist(XQHRuntimeClass* record);
    // Numbers every enlisted record and every ancestor without a number, then forgets the list.
    void numberEnlisted();

    static std::uint32_t maskForBits(unsigned bits);
    static unsigned bitsFor(std::uint64_t count); // ceil(log2(count))

private:
    std::vector<XQHRuntimeClass*> enlisted_;
    std::uint32_t totalRoots_ = 0;
    std::uint32_t nextRootNumber_ = 0;
};
