// A cell choosing one of a list of option texts.
#pragma once

#include "KorvantUI/grid/CGridCell.h"

#include <vector>

// Adds an ordered list of option texts to a text cell. Setting replaces the list and adding
// appends to its end, duplicates included; neither touches the text the cell shows.
class KORVANT_UI_API CGridCellCombo : public CGridCell {
public:
    static const GridCellClass* GetThisClass();
    const GridCellClass* GetRuntimeClass() const override { return GetThisClass(); }

    void SetOptions(std::vector<std::wstring> options) { options_ = std::move(options); }
    void AddOption(std::wstring option) { options_.push_back(std::move(option)); }
    void ClearOptions() { options_.clear(); }
    const std::vector<std::wstring>& GetOptions() const { return options_; }

private:
    std::vector<std::wstring> options_;
};
