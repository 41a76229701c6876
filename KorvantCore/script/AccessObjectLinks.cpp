#include "KorvantCore/script/AccessObjectLinks.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/script/Interpreter.h"

AccessObjectLinks::AccessObjectLinks() : links_(Interpreter::collectAccessObjectLinks()) {}

AccessObjectLinks::~AccessObjectLinks() {
    for (ObjLink* link : links_)
        link->forgetIt();
}
