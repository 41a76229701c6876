// After the 3D part of a model was read against the core's model: the moving units and
// connectors that lost their core object go, named in a merge report.
#pragma once

#include "Korvant3D/model/ObjectVisitor.h"

#include <memory>
#include <vector>

template <class T> class GenObjLink;

class KORVANT_3D_API ResolveConflictsAfterReconnect : public ObjectVisitor {
public:
    static constexpr unsigned reportTitleText = 5816;
    static constexpr unsigned deletedObjectText = 5817;

    ResolveConflictsAfterReconnect();
    ~ResolveConflictsAfterReconnect() override;

    // Below the model's root: bound objects are entered only when they hold others (folders and
    // frames); an unbound unit or connector is collected.
    bool visit(GraphObject* object) override;
    // The collected objects go from the last to the first, each with a report line; no report
    // when nothing was collected.
    void run(GraphObject* root);

private:
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> collected_;
};

// The conflicts of the engine's current model.
KORVANT_3D_API void resolveConflictsAfterReconnect();
