/*
 * Picks a header's caption by language and joins its title from value names.
 */
#include "KorvantCore/attributes/TableColumnHeader.h"

#include "KorvantCore/attributes/StatisticValueNames.h"
#include "KorvantCore/util/StringTable.h"

const char* TableColumnHeader::caption() const {
    return StringTable::getLanguage() == StringTable::german ? german : english;
}

std::string TableColumnHeader::title() const {
    std::string joined;
    for (const char* name : titleNames) {
        // The first null ends the list; a name behind it is ignored.
        if (!name)
            break;
        if (!joined.empty())
            joined += '+';
        joined += StatisticValueNames::inModelLanguage(name);
    }
    return joined;
}
