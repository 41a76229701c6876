// The numbers of the MU instances made from one movable class object: number to instance, and
// the highest number given since the table was last empty. The highest number stays while
// instances remain, so that a number once used is not given again; once the last goes,
// numbering starts from 1 again.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <unordered_map>

class MovableObject;

class KORVANT_3D_API MovableInstanceTable {
public:
    MovableObject* instance(int number) const;
    int highestNumber() const { return highest_; }
    // Enters the instance under the number (replacing whoever held it) and raises the highest
    // number to it.
    void enter(int number, MovableObject* instance);
    // Forgets the number when the instance holds it; the last one gone resets the highest.
    void remove(int number, const MovableObject* instance);

private:
    std::unordered_map<int, MovableObject*> instances_;
    int highest_ = 0;
};
