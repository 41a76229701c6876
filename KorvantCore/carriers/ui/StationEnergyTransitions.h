// A station's side of its "Energy State Transition" window: the states its energy record lets
// pauses and unplanned times begin and end in and the power-up-early flags, filled with their
// inherit states and applied, an inherited one following the origin station's record.
#pragma once

class CEnergyStateTransitionDialog;
class MatCarrier;

class StationEnergyTransitions {
public:
    static void fill(const MatCarrier& carrier, CEnergyStateTransitionDialog& dialog);
    static void apply(MatCarrier& carrier, CEnergyStateTransitionDialog& dialog);
};
