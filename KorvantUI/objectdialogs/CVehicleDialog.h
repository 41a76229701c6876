// The dialog of a transporter: its Attributes, Load Bay, Routing, Failures, Controls, Battery
// and Statistics pages beside the Graphics (not in a model shown in 3D only) and Product
// Statistics pages of every moving unit and its User-defined page. Its header has no locks: the
// transporter carries units on its loading bay, it does not take them in as a station.
#pragma once

#include "KorvantUI/objectdialogs/CMatTokenDialog.h"

#include <cstdint>

class CBattery;
class CDriving;
class CVehicleAttr;
class CVehicleLoadbay;
class CVehicleRouting;
class CVehicleStat;

class KORVANT_UI_API CVehicleDialog : public CMatTokenDialog {
public:
    static constexpr int templateId = 1300;

    // Takes over one user of the link.
    explicit CVehicleDialog(ObjLink* link);
    CVehicleAttr* GetVehicleAttrPage() const;
    CVehicleLoadbay* GetVehicleLoadbayPage() const;
    CVehicleRouting* GetVehicleRoutingPage() const;
    CBattery* GetBatteryPage() const;
    CDriving* GetDrivingPage() const;
    CVehicleStat* GetVehicleStatPage() const;

    // The message number of the last value the transporter refused when the pages were last
    // applied; 0 when it took every value.
    std::uint32_t lastRefusal() const { return lastRefusal_; }
    void setLastRefusal(std::uint32_t message) { lastRefusal_ = message; }

private:
    std::uint32_t lastRefusal_ = 0;
};
