// The two layouts of an explorer's query table. The older one had six columns, the first the
// nesting depth of the row as a number and no parenthesis columns; the current one has seven,
// opening parentheses in column 1 and closing ones in column 5.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class List;

class KORVANT_CORE_API QueryTableLayout {
public:
    // From the last row upwards, the first row that tells: parentheses in column 1 or 5 mark the
    // current layout, a depth in column 1 or another text in column 5 the older one.
    static bool isOld(const List& table);
    // The older layout rewritten in place as the current one: depths become parentheses,
    // "=" before a number or a time "==", the operator and comment columns move one right.
    static void convert(List& table);
};
