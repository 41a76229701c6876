// Constants that members stand for (the control a control member reaches, the attribute a setter
// changes), kept as tables of (member id, constant) rows instead of case arms.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

// The constant of the row of `id`; the first row's when no row has it.
template <class Id, class Constant, std::size_t n>
constexpr Constant constantOfMember(const std::pair<Id, Constant> (&rows)[n], std::int32_t id) {
    const auto* row = std::ranges::find(rows, id, &std::pair<Id, Constant>::first);
    return row != std::end(rows) ? row->second : rows[0].second;
}
