// The icons that new objects of the building-block classes show: each is known by the number of
// its name, drawn once from a pixel pattern kept in the source, and shared by every icon table
// that takes it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/TolvaneImage.h"

#include <cstdint>

class KORVANT_CORE_API PredefinedIcons {
public:
    // The icon of the name number; null for a number without one.
    static const TolvaneImage* find(std::int32_t nameId);
};
