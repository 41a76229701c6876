// Kind 21: a set-up time read from a table whose column names are the types set up for and
// whose row names are the types set up from ("-" for a station not set up yet).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TableGenerator.h"

class KORVANT_CORE_API MatrixGenerator : public TableGenerator {
public:
    TimeGenerator* clone() const override { return new MatrixGenerator(*this); }
    // 0 outside a set-up; 8804 without a table, 9143 for a pair of types without a time.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // Times, with the row index and the column index on, both of texts.
    void formatTable(OLObject* context) override;
    int kindNumber() const override { return 21; }
    int nameKeyword() const override { return 286; }

private:
    // 8477 without both index lines, else 9164 when column 1 holds no times.
    int checkTable(Table& table) const override;
};
