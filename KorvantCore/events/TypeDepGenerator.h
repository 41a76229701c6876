// Kind 10: the time of the row whose first cell is the unit's name (for a set-up, the type set
// up for); column 1 holds the names, column 2 the times.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TableGenerator.h"

class KORVANT_CORE_API TypeDepGenerator : public TableGenerator {
public:
    TimeGenerator* clone() const override { return new TypeDepGenerator(*this); }
    // 8804, 9165 to 9167 when the table is unfit; 9168 for a name it lacks; each gives 0.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // Names in column 1, times in column 2.
    void formatTable(OLObject* context) override;
    int kindNumber() const override { return 10; }
    int nameKeyword() const override { return 284; }

private:
    int checkTable(Table& table) const override;
};
