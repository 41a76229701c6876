/*
 * Sets up the keyword table at compile time and the text pool on demand.
 */
#include "KorvantCore/registry/ModelComparisonData.h"

namespace {

constexpr KeywordRow settingsRows[] = {
    {1, "doAnim"},     {2, "doAnimUBE"},      {3, "activeHelp"},
    {4, "RootFolder"}, {5, "Predest"},        {6, "ModelID"},
    {7, "seedCnt"},    {8, "muTraceRouteCB"}, {9, "exceptionsEnabled"},
    {10, "Language"},  {11, "passwd"},        {12, "hostAccessList"},
    {0, nullptr},
};

} // namespace

constinit KeywordTable ModelComparisonData::settingsKeywords("model settings", settingsRows);

ComparisonTextPool& ModelComparisonData::textPool() {
    // The pool is constructed on the first call, and later calls return the same object, so
    // callers share the texts in it.
    static ComparisonTextPool pool;
    return pool;
}
