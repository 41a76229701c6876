// Registers a class record while a library loads; init numbers everything registered so far.
// Each deliverable registers all its classes before its one call of init.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

struct XQHRuntimeClass;

class KORVANT_BASE_API MetaClassInitializer {
public:
    explicit MetaClassInitializer(XQHRuntimeClass* record);
    static void init();
};
