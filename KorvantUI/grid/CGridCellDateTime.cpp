/*
 * Converts between date texts and seconds since 1970 in local time. ParseDate is static and
 * changes no cell, while SetTime stores the seconds and writes the matching text in the slash form
 * that ParseDate reads. A new cell holds the current time.
 */
#include "KorvantUI/grid/CGridCellDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cwchar>

CGridCellDateTime::CGridCellDateTime() : time_(std::time(nullptr)) {}

const GridCellClass* CGridCellDateTime::GetThisClass() {
    static const GridCellClass cellClass{
        "CGridCellDateTime", [] { return std::unique_ptr<CGridCellBase>(new CGridCellDateTime); }};
    return &cellClass;
}

std::optional<std::int64_t> CGridCellDateTime::ParseDate(const std::wstring& text) {
    int year = 0, month = 0, day = 0;
    // A slash anywhere selects the year-first form, otherwise the dotted day-first one is tried:
    // 2024/03/05 and 05.03.2024 both mean 5 March 2024.
    const bool read = text.find(L'/') != std::wstring::npos
                          ? std::swscanf(text.c_str(), L"%4d/%2d/%2d", &year, &month, &day) == 3
                          : std::swscanf(text.c_str(), L"%2d.%2d.%4d", &day, &month, &year) == 3;
    if (!read || year < 1900 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days the month lacks, such as 30 February, which mktime would roll over into March.
    if (!date.ok())
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // -1 lets mktime find out whether daylight saving applied on that date.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

void CGridCellDateTime::SetTime(std::int64_t seconds) {
    time_ = seconds;
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (const std::tm* converted = std::localtime(&value))
        local = *converted;
    // The form the cell reads back, so that its text can be set again as it stands.
    wchar_t text[16];
    std::wcsftime(text, 16, L"%Y/%m/%d", &local);
    SetText(text);
}

void CGridCellDateTime::CopyFrom(const CGridCellBase& source) {
    CGridCell::CopyFrom(source);
    if (auto* date = dynamic_cast<const CGridCellDateTime*>(&source))
        time_ = date->time_;
}
