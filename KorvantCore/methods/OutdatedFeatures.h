// The search for outdated language features in the model's methods: members and built-in
// functions marked outdated and the anonymous identifiers "e" and "z", found in compiled code
// and listed per name with the methods and lines that use them, for the user to replace (the
// list's window is OutdatedFeaturesList). The result lives until the next search or until it
// is deleted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/OutdatedFeature.h"
#include "KorvantCore/registry/OutdatedNameIndex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MethodCore;

class KORVANT_CORE_API OutdatedFeatures {
public:
    // Compiles every uncompiled method of the model, then searches every method anew, and every
    // object for observers of outdated names (OutdatedObservers).
    static void search();
    // Sorted by name, letter case aside.
    static const std::vector<OutdatedFeature>& features();
    // The text that replaces the feature in the model's language, or null; `alternative` gets a
    // second choice or null. The texts stay valid until the next call.
    static const char* newKeywords(const OutdatedFeature& feature, const char*& alternative);
    // The occurrence leaves the feature; the later ones move up.
    static void removeOccurrence(const OutdatedFeature& feature, std::size_t index);
    // One use leaves the occurrence; the later ones move up.
    static void removeUse(const OutdatedFeature& feature, std::size_t index, std::size_t use);
    // The method of an occurrence: the `Method`'s core, or the core of the holder's method
    // attribute of that name; null when either is gone.
    static MethodCore* methodOf(const MethodPointer& occurrence);
    // Frees the features and the links they hold.
    static void clear();

private:
    class Scan;
    friend class Scan;

    static void scan(MethodCore& core, const OutdatedNameIndex& index);
    // Records one use: the feature found or inserted in name order, the method's occurrence
    // found or appended, the line inserted in order.
    static void record(MethodCore& core, const ZYQ_TableStringEntry* name,
                       const OutdatedNameIndex::Item* member, const FuncSymbol* function,
                       std::int32_t line);
};
