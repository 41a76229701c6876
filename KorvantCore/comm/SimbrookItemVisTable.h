// The read-only table in which a process-simulation coupling shows the current value of every
// item; closing its editor stops its refresh.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/Table.h"

class NwSimbrookInterface;

class KORVANT_CORE_API SimbrookItemVisTable : public Table {
public:
    explicit SimbrookItemVisTable(NwSimbrookInterface& coupling);

    NwSimbrookInterface& coupling() const { return coupling_; }
    bool closeGridDialog() override;

private:
    NwSimbrookInterface& coupling_;
};
