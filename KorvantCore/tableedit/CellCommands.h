// The cell commands of a table editor that change cells as a block: copy into the cell
// clipboard, cut, paste, clear, insert and remove of columns and rows, and copy and paste as
// text (TAB between cells, CR LF between rows). Each works on the marked block, or on the
// current cell when nothing is marked, and repaints what changed in every editor of the list.
#pragma once

#include "KorvantCore/tableedit/CellBlock.h"

#include <cstdint>
#include <string>

class List;
class ListEditor;
class TransientObject;

class CellCommands {
public:
    explicit CellCommands(ListEditor& editor);

    // A ListEditor::Command of the block kind; other codes do nothing.
    void run(int operation);
    // The text's lines and fields over the marked block, or from the current cell (221).
    void pasteText(const std::u16string& text);
    // The block's cells as text: TAB between cells, CR LF between rows.
    std::u16string blockText(const CellBlock& block) const;

    // The block the cell clipboard holds; empty without one.
    static CellBlock clipboardBlock();
    // Whether the desktop's clipboard holds the cells copied last in this process.
    static bool clipboardIsOwnCopy();
    // The model closes: the cell clipboard goes.
    static void dropClipboard();

private:
    void copyIntoClipboard();
    void pasteClipboard();
    void clearBlock();
    void insertColumn();
    void insertRow();
    // After an insertion the fixed counts of a table hold again: a line pushed beyond them goes
    // with its name and looks, even when it held no data.
    void reapplyFixedCounts();
    void removeLines(bool columns);
    void copyText();
    // The target block of a paste of `columns` x `rows` cells onto the marked block; false
    // (with the message when there is one) when the paste may not go ahead. Onto whole columns
    // (rows) the cells start at `start`'s row (column): 0 for cells that begin with the index.
    bool pasteTarget(CellBlock& target, std::int32_t columns, std::int32_t rows, bool sayWhy,
                     const CellBlock& start = {1, 1, 0, 0});
    // A pasted value that the cell does not take as it is goes in in the cell's type, as a
    // value copied from a cell of another type (the clipboard's cell it came from).
    void storeConverted(std::int32_t column, std::int32_t row, const TransientObject& value,
                        std::int32_t fromColumn, std::int32_t fromRow);
    bool blockEditable(const CellBlock& block) const;
    // The block cut to the cells the list uses.
    CellBlock usedPart(CellBlock block) const;
    void changed(const CellBlock& block);

    ListEditor& editor_;
    List& list_;
};
