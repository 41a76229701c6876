// The methods that trace the routes of moving units: nodes call each of them when a unit passes
// (the list is kept in object files as "muTraceRouteCB"). One list for the process, of links
// that read empty once their method is deleted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class Method;
class ObjLink;

class KORVANT_CORE_API TraceRouteMethods {
public:
    // The methods listed that still exist, in list order.
    static std::vector<Method*> methods();
    // The last method listed, null for an empty list or a deleted one.
    static Method* last();
    static void clear();
    static void append(Method& method);

private:
    static std::vector<ObjLink*>& links();
};
