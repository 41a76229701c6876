// Kind 11: the time in the table's cell at the unit's place in its station, column x and row y
// of the station's grid of places.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TableGenerator.h"

class KORVANT_CORE_API PlaceDepGenerator : public TableGenerator {
public:
    TimeGenerator* clone() const override { return new PlaceDepGenerator(*this); }
    // 0 without a unit; 8804 without a table, 8805 with the place when its cell holds no time;
    // each gives 0.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // Times, in as many columns and rows as the drawing station has places in x and y.
    void formatTable(OLObject* context) override;
    int kindNumber() const override { return 11; }
    int nameKeyword() const override { return 285; }

private:
    // 9164 when column 1 holds no times.
    int checkTable(Table& table) const override;
};
