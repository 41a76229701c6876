// The table form in which the method language reads and writes one animation path: a table of
// eight columns for line anchors (position, turn in degrees, turn axis, segment time), four for
// spline anchors (position, segment time), the core's poly-curve table for a poly-curve. Read
// back are those shapes and the older ones of poly-curves given as turns about centres.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"

#include <optional>
#include <string>

class Table;
class TransientObject;

class KORVANT_3D_API AnimationTableForm {
public:
    // The columns of the form the point records have (8 also for no records); none for a form
    // without a table.
    static std::optional<int> columnsFor(const PolylinePoints& points);
    // "[C x R]": the name of a table of C columns and R rows.
    static std::string dimensionText(int columns, int rows);
    // The table holds the records in their form afterwards; a form without a table leaves it
    // as it was.
    static void fill(const PolylinePoints& points, Table* table);
    // The number of columns of the first shape the table has, tested in the order 11, 8, 12,
    // 9, 10, 7, 4; 0 for none.
    static int detect(const Table* table);
    // The point records of the table's rows in the detected shape; none for a table of no
    // shape, or a poly-curve table whose rows the curve refuses (told in `error`).
    static std::optional<PolylinePoints> read(Table* table, TransientObject* error);
};
