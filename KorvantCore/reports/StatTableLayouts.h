// The tables of the statistics report as data: per table kind its element id, its title, its
// header cells and the columns of its data rows; the views that group the tables; the options
// of the view drop-down. Texts are numbers of the core's string table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace StatTableLayouts {

// Text numbers that stand for no string-table text.
constexpr std::uint32_t noText = 0;
constexpr std::uint32_t labelText = 1;     // the label the writer is given (per-drain tables)
constexpr std::uint32_t invisibleText = 2; // a blank in a zero-size font
constexpr std::uint32_t rowBreak = 3;      // the first header row ends here
constexpr std::int16_t noColumn = -1;

struct HeaderCell {
    std::uint32_t text;
    std::int16_t column = noColumn; // the tooltip is this column's name
    bool bordered = false;
    std::uint8_t rowSpan = 1;
    std::uint8_t colSpan = 1;
    const char* title = nullptr;       // a fixed tooltip instead of a column's
    const char* germanTitle = nullptr; // its form while member names are German
    bool rowIndex = false;             // the first cell of a two-row header
};

// Data cells that are no catalogue column.
enum RowCellKind : std::int16_t {
    resourceBar = -1,
    energyBar = -2,
    totalDelay = -3,
    statisticsStart = -4,
};
struct RowCell {
    std::int16_t column;
    bool bordered = false;
};

enum Kind : std::uint8_t {
    R_V,
    R_M,
    R_A,
    R_R,
    R_W,
    R_B,
    R_Pw,
    R_Stp,
    R_S,
    R_P,
    R_L,
    MR_M,
    MR_L,
    E_E,
    D_C,
    D_A,
    D_D,
    D_DD,
    P_K,
    P_M,
    P_I,
    F_V,
    F_R,
    F_P,
    F_S,
    F_B,
    F_D,
    T_T,
    C_V,
    B_W,
    B_SM,
    B_SW,
    I_I,
    I_BE,
    I_E,
    I_R,
    E_C,
    E_S,
    W_D,
};
constexpr int kindCount = 39;

struct TableKind {
    const char* id;
    std::uint32_t title;
    std::span<const HeaderCell> header;
    std::span<const RowCell> row; // empty: the report writes the rows itself
};
KORVANT_CORE_API const TableKind& kind(int kind);

struct View {
    const char* id;
    std::uint32_t group;                   // noText for an outer view
    std::uint32_t heading;                 // shown after the group and " - "; the option's text
    int outer;                             // index of the outer view; -1 for an outer view
    std::span<const std::uint8_t> tables;  // written in this order
    std::span<const std::uint8_t> shownBy; // one of these with rows shows the view
    std::span<const std::uint8_t> onlyWithRows; // written only when they have rows
};
constexpr std::size_t viewCount = 16;
KORVANT_CORE_API std::span<const View> views();

// Texts of the page beside the tables.
namespace Text {
constexpr std::uint32_t showAll = 9887;
constexpr std::uint32_t printThisPage = 9888;
constexpr std::uint32_t printAll = 9259;
constexpr std::uint32_t save = 9260;
constexpr std::uint32_t refresh = 9261;
constexpr std::uint32_t noData = 8196;
constexpr std::uint32_t createdOn = 9889;
constexpr std::uint32_t modelName = 9227;
constexpr std::uint32_t simulationTime = 9339;
constexpr std::uint32_t statistics = 9890;
constexpr std::uint32_t product = 9892;
} // namespace Text

} // namespace StatTableLayouts
