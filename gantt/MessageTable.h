// The viewer's message texts as data: a German key, its German and its English text.
#pragma once

#include <span>

namespace gantt {

struct MessageRow {
    const char* key;
    const char* german; // null: the key itself
    const char* english;
};

// Searched in order; the first row has the empty key.
std::span<const MessageRow> messageTable();

} // namespace gantt
