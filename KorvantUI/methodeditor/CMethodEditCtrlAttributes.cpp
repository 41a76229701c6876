/*
 * Sorts the attributes of the editor's commands into fixed classes and keeps each record's enabled
 * and checked bits. The class tables are constant bit sets shared by all records, and the static
 * queries read them without touching a record. A new record copies one of the tables as its
 * enabled set. The classes overlap: 40 is initially enabled, self-answered, shows a check mark, is
 * forbidden while disabled and is UI-only.
 */
#include "KorvantUI/methodeditor/CMethodEditCtrlAttributes.h"

#include <initializer_list>

namespace {

using Set = CMethodEditCtrlAttributes::Set;

Set setOf(std::initializer_list<int> attributes) {
    Set set;
    for (int attribute : attributes)
        set.set(attribute);
    return set;
}

// The classes of the attribute table, by attribute number.
const Set s_initiallyEnabled =
    setOf({19, 25, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 52, 53, 54, 55, 56, 57, 58, 59});
const Set s_selfAnswered =
    setOf({0,  1,  2,  3,  5,  6,  7,  15, 16, 18, 19, 25, 27, 28, 30, 31, 32, 33, 34, 35,
           36, 37, 38, 39, 40, 47, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63});
const Set s_setCheck =
    setOf({17, 40, 48, 50, 52, 53, 54, 55, 56, 57, 58, 63, 67, 68, 73, 74, 75, 76, 77, 78, 79});
const Set s_forbidWithDisabled = setOf({12, 13, 17, 18, 19, 21, 29, 32, 36, 40, 52});
const Set s_forbidWithReadOnly =
    setOf({11, 20, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 37, 38, 39, 46});
const Set s_uiOnly = setOf({18, 19, 21, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                            37, 38, 39, 40, 47, 49, 51, 52, 53, 54, 55, 56, 57, 58});
const Set s_coreOnly = setOf({0, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 46, 60});

// The range is tested first because bitset::test throws std::out_of_range for a bad index. The -1
// of a command without an attribute therefore belongs to no class.
bool holds(const Set& set, int attribute) {
    return attribute >= 0 && attribute < attrCount && set.test(attribute);
}

} // namespace

CMethodEditCtrlAttributes::CMethodEditCtrlAttributes() : enabled_(s_initiallyEnabled) {}

// The old bit is compared before it is overwritten. Enabling an enabled attribute returns false,
// disabling it then returns true. An attribute outside the set throws before anything has changed.
bool CMethodEditCtrlAttributes::enableAndTestIfChanged(int attribute, bool on) {
    const bool changed = enabled_.test(attribute) != on;
    enabled_.set(attribute, on);
    return changed;
}

bool CMethodEditCtrlAttributes::checkAndTestIfChanged(int attribute, bool on) {
    const bool changed = checked_.test(attribute) != on;
    checked_.set(attribute, on);
    return changed;
}

bool CMethodEditCtrlAttributes::isTolvane(int attribute) {
    return holds(s_selfAnswered, attribute);
}

bool CMethodEditCtrlAttributes::isSetCheck(int attribute) {
    return holds(s_setCheck, attribute);
}

bool CMethodEditCtrlAttributes::forbidWithDisabled(int attribute) {
    return holds(s_forbidWithDisabled, attribute);
}

bool CMethodEditCtrlAttributes::forbidWithReadOnly(int attribute) {
    return holds(s_forbidWithReadOnly, attribute);
}

bool CMethodEditCtrlAttributes::isUIOnly(int attribute) {
    return holds(s_uiOnly, attribute);
}

bool CMethodEditCtrlAttributes::isCoreOnly(int attribute) {
    return holds(s_coreOnly, attribute);
}
