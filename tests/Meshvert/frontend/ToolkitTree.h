// The toolkit's product structure as a text, for comparing trees in one line.
#pragma once

#include "Meshvert/frontend/ToolkitStrings.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <string>

namespace meshvert::test {

// The tree as "name[children]", a part as "name(level,level)" with its shapes' levels of
// detail, each followed by ":<primitives>" when asked.
inline std::string describe(const MshkHierarchy* node, bool withPrimitives = false) {
    std::string text = toStdString(node->getName());
    if (const auto* assembly = dynamic_cast<const MshkAssembly*>(node)) {
        text += "[";
        for (int i = 0; i < assembly->numChildren(); ++i) {
            MshkHierarchy* child = nullptr;
            assembly->getChild(i, child);
            text += (i ? " " : "") + describe(child, withPrimitives);
            child->unref();
        }
        text += "]";
    } else if (const auto* part = dynamic_cast<const MshkPart*>(node)) {
        text += "(";
        for (int i = 0; i < part->numShapes(); ++i) {
            MshkShape* shape = nullptr;
            int level = 0;
            part->getShape(i, shape, level);
            text += (i ? "," : "") + std::to_string(level);
            if (const auto* vertices = dynamic_cast<const MshkVertexShape*>(shape);
                withPrimitives && vertices)
                text += ":" + std::to_string(vertices->numPrimitives());
            shape->unref();
        }
        text += ")";
    }
    return text;
}

} // namespace meshvert::test
