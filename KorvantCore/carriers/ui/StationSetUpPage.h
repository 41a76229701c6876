// A station's side of the "Set-Up" page of its dialog: what it is set up for, when it sets up
// by itself, after how many parts and in which mode, and what the set-up depends on.
#pragma once

class CSetup;
class MatCarrier;

class StationSetUpPage {
public:
    static void fill(MatCarrier& carrier, CSetup& page);
    static void apply(MatCarrier& carrier, CSetup& page);
};
