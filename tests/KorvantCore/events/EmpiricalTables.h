// A frame in the root folder holding a table object "T" and a method "M" that draws from it,
// for the tests of the distributions that read tables.
#pragma once

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class EmpiricalTables : public BoxesOff {
protected:
    void SetUp() override;
    void TearDown() override;

    // A table object of the name in the frame.
    NwList2D* addTable(const char* name);
    // The table of "T".
    Table& table() const;
    // The columns of "T" of the types, from column 1.
    void setTypes(std::initializer_list<std::uint8_t> types) const;
    // Numbers of the column's type into its rows, from row 1; each write marks the table changed.
    void fillColumn(std::int32_t column, std::initializer_list<double> values) const;
    void setCell(std::int32_t column, std::int32_t row, double value) const;
    void setFormula(std::int32_t column, std::int32_t row, const char* text) const;

    // What the method "M" of the source answers when run at once: its result as printed, or
    // its error text.
    struct Answer {
        std::string text;
        std::string error;
    };
    Answer evaluate(const std::string& source) const;

    NwObjFolder* root = nullptr;
    Network* frame = nullptr;
    NwList2D* tableObject = nullptr;
    Method* drawing = nullptr;
};
