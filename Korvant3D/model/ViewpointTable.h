// The viewpoints of the windows a model remembers as the method language's table: thirteen
// columns headed from the engine's texts, one row a viewpoint.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <vector>

class Table;
struct CameraData;
class TransientObject;

class KORVANT_3D_API ViewpointTable {
public:
    static constexpr int columnCount = 13;

    // The columns' types and headings.
    static void formatViewpointTable(Table* table);
    // Position x, y, z, the x and z angles, scene path, name, the window's top, left, bottom,
    // right, stacking place and mode.
    static void writeViewpointRow(const CameraData& record, Table* table, int row);
    // A new table of the records, held by the value.
    static void fill(const std::vector<CameraData>& records, TransientObject* value);
};
