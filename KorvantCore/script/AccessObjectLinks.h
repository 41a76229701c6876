// While a model is written: links to the grid places that values of its methods' frames refer
// to, so that those places are written even when empty and the values find them again when the
// model is read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class ObjLink;

class KORVANT_CORE_API AccessObjectLinks {
public:
    AccessObjectLinks();
    AccessObjectLinks(const AccessObjectLinks&) = delete;
    AccessObjectLinks& operator=(const AccessObjectLinks&) = delete;
    ~AccessObjectLinks();

private:
    std::vector<ObjLink*> links_;
};
