// Lengths in the edits of the 3D pages: held in metres, shown and typed in the model's length
// unit, whose name stands in the label beside each edit.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QString>

class CVisValidEdit;
class QLabel;

class KORVANT_3D_API LengthFields {
public:
    static QString unitName();
    // The length in the edit, the unit's name in the label when there is one.
    static void show(CVisValidEdit& edit, QLabel* unitLabel, double metres);
    // The edit's leading number in metres; 0 without one.
    static double read(const CVisValidEdit& edit);
};
