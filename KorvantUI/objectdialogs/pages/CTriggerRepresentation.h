// The representation page of a trigger's dialog: the unit of the graph's time axis. Picking
// another unit is handed to the core at once, which redraws an open graph.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class QComboBox;

class KORVANT_UI_API CTriggerRepresentation : public CBasePropertyPage {
public:
    static constexpr int templateId = 1544;
    static constexpr int timeUnitId = 5441;
    static constexpr int timeUnitPicked = 407;
    static constexpr int graphAreaId = 5443;

    CTriggerRepresentation();

    // Entries 0 to 3: seconds, minutes, hours, days.
    QComboBox* timeUnit() const;
    // Where the core puts the trigger's graph.
    QWidget* graphArea() const { return control(graphAreaId); }

protected:
    bool OnInitDialog() override;
};
