// Root of the polymorphic sorting objects.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API ZYQ_SortObject {
public:
    ZYQ_SortObject() = default;
    ZYQ_SortObject(const ZYQ_SortObject&) = default;
    ZYQ_SortObject& operator=(const ZYQ_SortObject&) = default;
    virtual ~ZYQ_SortObject();
};
