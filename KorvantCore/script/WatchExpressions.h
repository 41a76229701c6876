// The debugger's watch expressions: one list shown for every method, and a list per method
// (held through a link to the method's object; a list whose method is gone is dropped when it
// is met). The rows of the expressions page are the global list, then the shown method's list,
// then one empty row for a new expression.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class NwObj;

class KORVANT_CORE_API WatchExpressions {
public:
    using List = std::vector<std::string>;

    static const List& global();
    // The list of the method object, or null when it has none.
    static const List* forMethod(const NwObj& method);
    // Replaces, moves between the lists or adds the expression of the row; an empty text
    // deletes it. A method list that becomes empty goes; one is made for the method when
    // needed (none without a method: then the expression can only be global).
    static void edit(std::size_t row, const std::string& text, bool isGlobal, NwObj* method);
    static void deleteAll();
    static void add(const std::string& text, NwObj* method);
};
