/*
 * Answers lookups between distribution names and kind numbers by searching one constant array from
 * its start. The array's order is the order that rows() hands out, and it isn't the order of the
 * kind numbers: kind 13 stands behind kind 20. A kind therefore can't serve as an index, and the
 * lookups compare the kind field of the rows instead.
 */
#include "KorvantCore/events/DistributionKindTable.h"

#include "KorvantCore/util/StringTable.h"

namespace {

// The display names of the name keywords belong to the language resources, which this system
// does not take over: they are its own.
constexpr DistributionKindTable::Row kindRows[] = {
    {266, 1, false, "Constant", "Konstant"},
    {267, 2, false, "Uniform", "Gleich"},
    {268, 3, false, "Normal", "Normal"},
    {269, 4, false, "Lognormal", "Lognormal"},
    {270, 5, false, "Exponential", "Exponentiell"},
    {271, 6, false, "Geometric", "Geometrisch"},
    {272, 7, false, "Hypergeometric", "Hypergeometrisch"},
    {273, 8, false, "Erlang", "Erlang"},
    {274, 9, false, "Weibull", "Weibull"},
    {275, 12, false, "Triangle", "Dreieck"},
    {276, 14, false, "Binomial", "Binomial"},
    {277, 15, false, "Poisson", "Poisson"},
    {278, 16, false, "Gamma", "Gamma"},
    {279, 17, false, "Beta", "Beta"},
    {280, 18, false, "DiscreteEmpirical", "DiskretEmpirisch"},
    {281, 19, false, "ContinuousEmpirical", "StetigEmpirisch"},
    {282, 20, false, "Empirical", "Empirisch"},
    {283, 13, false, "Formula", "Formel"},
    {284, 10, false, "TypeDependent", "Typabh\u00e4ngig"},
    {285, 11, false, "PlaceDependent", "Platzabh\u00e4ngig"},
    {286, 21, true, "Matrix", "Matrix"},
};

// Changes A to Z only. Any other character must match exactly, so "TYPABHÄNGIG" doesn't equal
// "Typabhängig".
char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalAsciiNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (foldAscii(*a) != foldAscii(*b))
            return false;
    // The loop stops where the shorter text ends; both must end there, so "Gam" doesn't equal
    // "Gamma".
    return *a == *b;
}

} // namespace

std::span<const DistributionKindTable::Row> DistributionKindTable::rows() {
    return kindRows;
}

int DistributionKindTable::findByName(const char* name) {
    if (!name)
        return 0;
    for (const Row& row : kindRows)
        if (!row.hidden &&
            (equalAsciiNoCase(name, row.english) || equalAsciiNoCase(name, row.german)))
            return row.kind;
    return 0;
}

// Hidden rows count here: "matrix" is a name of kind 21, although findByName answers 0 for it. A
// null name gives false.
bool DistributionKindTable::isNamed(int kind, const char* name) {
    for (const Row& row : kindRows)
        if (row.kind == kind)
            return name &&
                   (equalAsciiNoCase(name, row.english) || equalAsciiNoCase(name, row.german));
    return false;
}

const char* DistributionKindTable::nameOf(int kind, int language) {
    for (const Row& row : kindRows)
        if (row.kind == kind)
            return language == StringTable::german ? row.german : row.english;
    return nullptr;
}

// Asks for the language at each call, so the answer follows a change of language.
const char* DistributionKindTable::nameOf(int kind) {
    return nameOf(kind, StringTable::getLanguage());
}
