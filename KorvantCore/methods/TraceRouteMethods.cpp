#include "KorvantCore/methods/TraceRouteMethods.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/Method.h"

std::vector<ObjLink*>& TraceRouteMethods::links() {
    static auto* list = new std::vector<ObjLink*>;
    return *list;
}

std::vector<Method*> TraceRouteMethods::methods() {
    std::vector<Method*> listed;
    for (ObjLink* link : links())
        if (OLObject* object = link->getOLObject())
            listed.push_back(static_cast<Method*>(object));
    return listed;
}

Method* TraceRouteMethods::last() {
    return links().empty() ? nullptr : static_cast<Method*>(links().back()->getOLObject());
}

void TraceRouteMethods::clear() {
    for (ObjLink* link : links())
        link->forgetIt();
    links().clear();
}

void TraceRouteMethods::append(Method& method) {
    links().push_back(method.getObjLink());
}
