// What a node carries besides its children: transforms, materials, lights. Attributes carry
// properties of their own (tags).
#pragma once

#include "platform/jt/JtPropBase.h"

class JT_API JtAttribute : public JtPropBase {
    JT_DECLARE_TYPE
protected:
    JtAttribute() = default;
    JtAttribute(const JtAttribute&) = default;
};
