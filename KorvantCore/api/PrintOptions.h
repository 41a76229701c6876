// Choices of the printing support that methods set for the prints that follow: whether an
// object is printed with the objects inside it (off at first).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API PrintOptions {
public:
    static bool recursive();
    static void setRecursive(bool on);
};
