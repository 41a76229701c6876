// The process-wide register of the classes that stored JT data may name: a reader finds the
// class of each stored object by its type identifier and has the factory create it. The
// toolkit's own classes are registered from the start; an application adds its own at start-up
// and removes them at shutdown.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtType.h"

#include <string_view>

class JtBase;

class JT_API JtFactory {
public:
    // False when a type with that identifier or name is already registered, or when the base
    // type is not registered (a reader could not follow its chain).
    static bool addType(const JtType* type);
    // False when the type is not registered, or when a registered type still derives from it.
    static bool removeType(const JtType* type);

    static const JtType* findType(const JtTypeId& id);
    static const JtType* findType(std::string_view name);
    // A new object of the registered type with that identifier; null when there is none or the
    // type cannot be made.
    static JtRef<JtBase> create(const JtTypeId& id);
};
