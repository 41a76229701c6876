// The list operations of the combo-box interface on a Qt combo box, for every field that has
// one: indexes outside the entries answer -1 or append, as the list messages do.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <string>

class QComboBox;

class KORVANT_UI_API ComboItems {
public:
    // The new entry's index.
    static long add(QComboBox& list, const char16_t* text);
    // The entries left, or -1.
    static long remove(QComboBox& list, long index);
    // At the end for an index outside the entries; the entry's index.
    static long insert(QComboBox& list, long index, const char16_t* text);
    // The entry's text kept in `buffer` (empty outside the entries) and handed out.
    static long text(const QComboBox& list, long index, std::u16string& buffer,
                     const char16_t*& text);
    // -1 outside the entries.
    static long textLength(const QComboBox& list, long index);
    // No entry for an index outside them.
    static void select(QComboBox& list, long index);
};
