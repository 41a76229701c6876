// A unit that drives by itself at 2 m/s wherever no conveyor carries it, as a vehicle does on a
// track. Its class is saved under a keyword of its own, so a model read back makes such units.
// Two of them can be coupled into a train, the first flagged as the train's head.
#pragma once

#include "KorvantCore/units/Piece.h"

class DrivingPart : public Piece {
public:
    static constexpr double speed = 2;
    static constexpr const char* keyword = "DrivingPart";

    DrivingPart(DrivingPart* templateObject, int mode);
    // The class in the folder; the reader knows its keyword from then on.
    static DrivingPart* makeClass(NwObj* folder);

    NwObj* cloneObject(int mode) override;
    bool writeTo(ObjFileWriter& writer) override;
    double desiredSpeed() const override { return speed; }

    MatToken* frontWagon() const override { return front_; }
    MatToken* rearWagon() const override { return rear_; }
    bool isTrainHead() const override { return head_; }
    // Couples the unit behind this one; this one heads the train when nothing is in front.
    void couple(DrivingPart& behind);

private:
    DrivingPart* front_ = nullptr;
    DrivingPart* rear_ = nullptr;
    bool head_ = false;
};
