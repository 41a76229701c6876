// A cell holding a date as seconds since 1970, read from "yyyy/mm/dd" or "dd.mm.yyyy" and
// taken as local midnight.
#pragma once

#include "KorvantUI/grid/CGridCell.h"

#include <optional>

class KORVANT_UI_API CGridCellDateTime : public CGridCell {
public:
    CGridCellDateTime();
    static const GridCellClass* GetThisClass();
    const GridCellClass* GetRuntimeClass() const override { return GetThisClass(); }

    // The local midnight of the date the text names; none for a text that names no date
    // that exists or one before 1900.
    static std::optional<std::int64_t> ParseDate(const std::wstring& text);
    void SetTime(std::int64_t seconds);
    std::int64_t GetTime() const { return time_; }
    void CopyFrom(const CGridCellBase& source) override;

private:
    std::int64_t time_;
};
