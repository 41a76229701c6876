// What one class (or one piece of start-up data that belongs to no class) registers when the
// core starts: its class record, where it keeps its class number, its member table, its reader
// keyword table and its factory entries. Each is optional. The core's registrations run in the
// order of one list (CoreRegistration), which alone decides class numbers and member ids.
#pragma once

#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/registry/ListKindFactory.h"

#include <cstdint>

class KeywordTable;
class MemberTable;
struct XQHRuntimeClass;

struct ClassRegistration {
    // Queued for numbering. A registration with a record or a number takes the next class
    // number, whether or not it keeps it.
    XQHRuntimeClass* record = nullptr;
    // Receives the class number, for classes that form member ids.
    std::int32_t* classNumber = nullptr;
    MemberTable* members = nullptr;
    KeywordTable* keywords = nullptr;
    const ClassFactory::Registration* classFactory = nullptr;
    const CarrierFactory::Registration* carrierFactory = nullptr;
    const ListFactory::Registration* listFactory = nullptr;
    const ListKindFactory::Registration* listKindFactory = nullptr;
    const ElementFactory::Registration* elementFactory = nullptr;
    // The groups of the connection rules the class belongs to (ConnectionRules::Group).
    std::uint32_t connectionGroups = 0;

    bool takesClassNumber() const { return record || classNumber; }
};
