// The frame or folder a type filter is applied in. What ":SensorDestination" asks of it, the
// objects that the sensors of its lines target, is gathered on first need and once for all the
// objects one filter call tests.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <vector>

class NwObj;

class KORVANT_CORE_API TypeFilterScope {
public:
    explicit TypeFilterScope(NwObj* frameOrFolder) : frameOrFolder_(frameOrFolder) {}

    bool isSensorDestination(const NwObj& object);

private:
    NwObj* frameOrFolder_;
    std::optional<std::vector<NwObj*>> destinations_;
};
