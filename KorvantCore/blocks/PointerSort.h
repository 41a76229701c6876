// The stable sort of the short pointer vectors a station collects (the objects waiting at it):
// a plain insertion sort in place, without extra storage. An entry moves only past entries that
// compare strictly greater, so equal entries keep their order. The comparator answers a
// negative number when its first entry belongs before the second and is asked anew at every
// step.
#pragma once

#include <cstdint>

template <typename T, typename Comparator>
void insertionSortPointers(T** entries, std::uint32_t count, Comparator comparator) {
    for (std::uint32_t i = 1; i < count; ++i) {
        T* moving = entries[i];
        std::uint32_t j = i;
        while (j > 0 && comparator(moving, entries[j - 1]) < 0) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = moving;
    }
}
