// The core's counted link of an object's core object (of the shown object's by default), let
// go at the end of the command that asks the core about it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class CSrcView;
class GraphObject;
class ObjLink;

class KORVANT_3D_API CoreObjectLink {
public:
    explicit CoreObjectLink(const CSrcView& window);
    // No link for an object without core object, or without the core.
    explicit CoreObjectLink(const GraphObject* object);
    ~CoreObjectLink();
    CoreObjectLink(const CoreObjectLink&) = delete;
    CoreObjectLink& operator=(const CoreObjectLink&) = delete;

    ObjLink* get() const { return link_; }

private:
    ObjLink* link_ = nullptr;
};
