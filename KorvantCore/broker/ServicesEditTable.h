// The table in which a dialog page edits the services an importer asks for: one row a service
// with its amount and, on the first row of each alternative, the alternative's name. An
// importer has at most one such table at a time, named by its path and ".services"; it is
// editable while the importer's services are its own and read-only while they are inherited,
// and it goes when the page closes or the importer goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ResImporter.h"

#include <cstdint>

class List;
class TransientObject;

class KORVANT_CORE_API ServicesEditTable {
public:
    // Column headings: "Service", "Amount", "Alternative".
    static constexpr std::uint32_t serviceHeading = 8987;
    static constexpr std::uint32_t amountHeading = 8988;
    static constexpr std::uint32_t alternativeHeading = 8989;

    // The importer's table in a table editor, made from its services when it has none; an open
    // editor comes to the front. Without a window the table goes again.
    static void open(ResImporter& importer, bool inherited);
    // The open table follows the services' new inherit state.
    static void setInherited(const ResImporter& importer, bool inherited);
    // The table being edited, or null.
    static List* find(const ResImporter& importer);
    static void drop(const ResImporter& importer);
    // An open table shows the importer's services again.
    static void refill(const ResImporter& importer);

    // The sets row by row; a transport importer lists its services alone.
    static void write(const ResImporter& importer, List& table);
    // An amount cell: an integer its value, a real-valued cell its value cut toward zero, both 0
    // when negative or out of range; anything else (an empty cell too) 1.
    static std::int32_t amountIn(const TransientObject& cell);
    // Rows without a service name are skipped; a transport importer makes each service a set of
    // its own named by its row; elsewhere a row without a set name belongs to the set above.
    static ResImporter::Alternatives read(const ResImporter& importer, const List& table);
};
