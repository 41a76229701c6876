// The two table layouts where XML nodes meet tables: the node table "Node List" (name,
// namespace, value, attributes, children; one row per node, the last two columns holding
// tables) and the attribute table "Attribute List" (name, value).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class List;
class Table;

class KORVANT_CORE_API XmlNodeTable {
public:
    enum NodeColumn : std::int32_t {
        nameColumn = 1,
        namespaceColumn = 2,
        valueColumn = 3,
        attributesColumn = 4,
        childrenColumn = 5,
    };
    // The narrow form that an import fills: without the namespace.
    enum NarrowColumn : std::int32_t {
        narrowNameColumn = 1,
        narrowValueColumn = 2,
        narrowAttributesColumn = 3,
        narrowChildrenColumn = 4,
    };
    enum AttributeColumn : std::int32_t {
        attributeNameColumn = 1,
        attributeValueColumn = 2,
    };

    static Table* newNodeTable();
    static Table* newAttributeTable();
    static Table* newNarrowNodeTable();
    // Empties the list and lays it out as a narrow node table.
    static void formatNarrow(List& list);

    // The cell's text when it holds a string, else null.
    static const char* stringCell(const List& table, std::int32_t column, std::int32_t row,
                                  std::string& text);
    // The table the cell holds directly or through a list variable, else null.
    static List* tableCell(const List& table, std::int32_t column, std::int32_t row);
    static void setStringCell(List& table, std::int32_t column, std::int32_t row,
                              const std::string& text);
    // A list variable named by the column's header, "_" and the row holds the table.
    static void setTableCell(List& table, std::int32_t column, std::int32_t row, Table* cell);
};
