// The built-in functions and named constants of the method language, found by name: 256
// buckets chosen by the folded characters of the name, each searched in insertion order with
// the name comparison that ignores letter case. The core's table is filled once at start-up
// and lives as long as the process.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class Symbol;

class KORVANT_CORE_API FuncSymbolTable {
public:
    static constexpr std::uint32_t bucketCount = 256;

    FuncSymbolTable() = default;
    FuncSymbolTable(const FuncSymbolTable&) = delete;
    FuncSymbolTable& operator=(const FuncSymbolTable&) = delete;
    ~FuncSymbolTable();

    // The core's table.
    static FuncSymbolTable& builtins();

    // The sum of the folded characters' low bytes: "" falls into bucket 0.
    static std::uint32_t bucketOf(const char* name);
    // The first symbol entered under an equal name, or null.
    const Symbol* find(const char* name) const;
    // Enters the symbol under its own name; the table does not own it.
    void insert(const Symbol* symbol);
    // Every symbol, in the order entered.
    const std::vector<const Symbol*>& symbols() const { return order_; }
    std::uint32_t bucketSize(std::uint32_t bucket) const { return buckets_[bucket].count; }

    bool built() const { return built_; }
    void markBuilt() { built_ = true; }

private:
    struct Entry {
        const char* name;
        const Symbol* symbol;
    };
    struct Bucket {
        Entry* entries = nullptr;
        std::uint32_t count = 0;
        std::uint32_t capacity = 0;
    };

    Bucket buckets_[bucketCount];
    std::vector<const Symbol*> order_;
    bool built_ = false;
};

// Fills the core's table: the rows of the tables of arity 0 to 4 and the variadic table, each
// table from its last row to its first, then the constants "pi", "true" and "false". Once, at
// the core's start, before any method is compiled.
KORVANT_CORE_API void registerBuiltinFunctions();

// One built-in name per call for the user interface's lists: the next row whose language code
// is the one asked for (for 30: the next row that is neither unlisted nor outdated); null after
// the last row, and the walk starts again on the next call.
KORVANT_CORE_API const char* nextBuiltinName(std::int32_t code);
