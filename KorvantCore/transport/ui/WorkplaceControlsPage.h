// A workplace's or a worker pool's side of the "Controls" page of its dialog: the paths of the
// methods its carrier runs when a worker enters and when one leaves, each with its inherit state.
// An object without a carrier runs none: its fields are greyed and nothing is applied.
#pragma once

class CNwWorkplaceCtrl;
class MatCarrier;

class WorkplaceControlsPage {
public:
    static void fill(const MatCarrier* carrier, CNwWorkplaceCtrl& page);
    static void apply(MatCarrier* carrier, CNwWorkplaceCtrl& page);
};
