// The search of a table editor's find and replace dialog over a block of a list's cells: the
// order in which the cells are visited from a current cell (wrapping round to it), the match of
// a cell's display text or, for the numeric criteria, of its value, and the replacing of the
// search text in one cell.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class List;

class KORVANT_CORE_API ListFinder {
public:
    enum Direction : int { byRows = 0, byColumns = 1 };
    enum Criterion : int { findText = 0, findCeil = 1, findFloor = 2 };
    // The dialog's settings, which the editor keeps for its next dialog.
    struct Settings {
        int direction = byRows;
        int criterion = findText;
        bool caseSensitive = false;
        bool wholeCells = false;
        bool operator==(const Settings&) const = default;
    };
    // First and last column, first and last row, all inclusive.
    struct Area {
        std::int32_t x0 = 0;
        std::int32_t y0 = 0;
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        bool contains(std::int32_t c, std::int32_t r) const {
            return c >= x0 && c <= x1 && r >= y0 && r <= y1;
        }
        bool operator==(const Area&) const = default;
    };
    struct Cell {
        std::int32_t column = 0;
        std::int32_t row = 0;
        bool operator==(const Cell&) const = default;
    };

    ListFinder(List& list, const Settings& settings, std::u16string what);

    bool numeric() const { return settings_.criterion != findText; }
    // The cell the search starts at from the current one.
    static Cell startFrom(const Area& area, int direction, Cell current);
    // The first match (for a numeric criterion the nearest qualifying value) visiting every cell
    // of the area once, from the cell after the current one round to the current one itself.
    std::optional<Cell> find(const Area& area, Cell current) const;
    // Whether the cell matches the search text.
    bool matches(Cell cell) const;
    // Replaces the search text in the cell (or the whole text, see below) as if it were typed;
    // false when nothing was written.
    bool replaceInCell(Cell cell, const std::u16string& replacement) const;

private:
    std::u16string cellText(Cell cell) const;
    // The cell's value as a number; none when it is no number.
    std::optional<double> cellNumber(Cell cell) const;

    List& list_;
    Settings settings_;
    std::u16string what_;
    double number_ = 0;
};
