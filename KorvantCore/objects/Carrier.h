// The behaviour that a node owns: the carrier of a station. A node built from a template gets a
// copy of the template's carrier, made by the carrier's own class in the node's construction
// mode.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <memory>

class Node;

class KORVANT_CORE_API Carrier : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    const XQHRuntimeClass* getClass() const override;

    // A new carrier of the same class for the node, built from this one. The node is still
    // being constructed: only its object-model part may be asked.
    virtual std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const = 0;
};
