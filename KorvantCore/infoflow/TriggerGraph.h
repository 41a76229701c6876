// The step line of a trigger's graph: from the value in effect at the first visible unit, each
// later step found exactly as the run finds it, across periods, up to the right end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class DeviceContext;
class TriggerEditor;

class KORVANT_CORE_API TriggerGraph {
public:
    explicit TriggerGraph(const TriggerEditor& editor) : editor_(editor) {}

    void draw(DeviceContext& dc) const;

private:
    const TriggerEditor& editor_;
};
