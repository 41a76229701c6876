// A simplifier of scene graphs: apply makes a simplified copy of what lies below a root. A shape
// callback lets the caller keep shapes out of the run.
#pragma once

#include "platform/jt/JtPath.h"
#include "platform/jt/JtShape.h"

#include <vector>

class JT_API JtSimplifier : public JtBase {
    JT_DECLARE_TYPE
public:
    // Whether the shape takes part in the run; data is the callback's own.
    using ShapeCallback = bool (*)(JtSimplifier& simplifier, const JtShape& shape, void* data);
    static bool shapeCB_default(JtSimplifier& simplifier, const JtShape& shape, void* data);

    // The result is the simplified copy; false, with the toolkit's error, when the run fails.
    bool apply(const JtNode& root, JtRef<JtNode>& result) { return _apply(root, result); }

    // Null restores the default, which lets every shape take part.
    void setShapeCB(ShapeCallback callback, void* data);
    ShapeCallback shapeCB() const { return shapeCB_; }
    void* shapeCBData() const { return shapeCBData_; }

    // Every shape below the root, each once in the order first met, with the path from the root
    // to that first place.
    static void findShapes(JtNode& root, std::vector<JtRef<JtShape>>& shapes,
                           std::vector<JtPath>& paths);

protected:
    JtSimplifier() = default;
    // A copy starts with the default callback.
    JtSimplifier(const JtSimplifier& other) : JtBase(other) {}

    virtual bool _apply(const JtNode& root, JtRef<JtNode>& result) = 0;

private:
    ShapeCallback shapeCB_ = shapeCB_default;
    void* shapeCBData_ = nullptr;
};
