// The read-only table of the value view that shows the items of one group of an OPC UA client
// object: the alias and the current value's text, refreshed every 200 ms while its editor is
// open. The tables with an open editor form the refresh list, whose timer runs while it is not
// empty.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <cstddef>
#include <cstdint>

class OpcUaItemGroup;

class KORVANT_CORE_API OPCUAItemVisTable : public Table {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static constexpr TableColumnSpec::Row columns[] = {
        {1, ListDataType::ldtString, 18, "Alias", "Alias"},
        {2, ListDataType::ldtString, -12, "Wert", "Value"},
    };
    static constexpr int refreshMilliseconds = 200;
    // Background colours of Boolean values (red in the low byte).
    static constexpr std::uint32_t trueColour = 0x64FF64;
    static constexpr std::uint32_t falseColour = 0xB4B4FF;

    // The group's aliases in column 1 and empty values, read-only.
    explicit OPCUAItemVisTable(OpcUaItemGroup& group);
    // Leaves the refresh list.
    ~OPCUAItemVisTable() override;

    const XQHRuntimeClass* getClass() const override;
    // A copy is a plain table: the group is this view's.
    List* clone(int mode) const override { return new Table(this, mode); }
    // Opening the editor of a table with items joins the refresh list.
    ListEditor* createEditor() override;
    bool closeGridDialog() override;

    // The values' texts into column 2 (a group without reads is read first); the editor is
    // redrawn when a cell changed.
    void refresh();
    // The timer's work: every table of the refresh list.
    static void refreshAll();
    static std::size_t refreshListSize();
    static bool refreshTimerRunning();

private:
    void leaveRefreshList();

    OpcUaItemGroup* group_;
};
