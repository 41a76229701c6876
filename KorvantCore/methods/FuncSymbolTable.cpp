#include "KorvantCore/methods/FuncSymbolTable.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/util/NameCompare.h"

#include <memory>

namespace {

// The symbols of the rows live as long as the process.
std::vector<std::unique_ptr<FuncSymbol>>& rowSymbols() {
    static auto* symbols = new std::vector<std::unique_ptr<FuncSymbol>>;
    return *symbols;
}

struct NameWalk {
    int table = 0;
    std::size_t row = 0;
};

} // namespace

FuncSymbolTable::~FuncSymbolTable() {
    for (Bucket& bucket : buckets_)
        BaseDLL::FastFree(bucket.entries);
}

FuncSymbolTable& FuncSymbolTable::builtins() {
    static auto* table = new FuncSymbolTable;
    return *table;
}

std::uint32_t FuncSymbolTable::bucketOf(const char* name) {
    return nameBucketByte(name) % bucketCount;
}

const Symbol* FuncSymbolTable::find(const char* name) const {
    const Bucket& bucket = buckets_[bucketOf(name)];
    for (std::uint32_t i = 0; i < bucket.count; ++i)
        if (compareNamesNoCase(bucket.entries[i].name, name) == 0)
            return bucket.entries[i].symbol;
    return nullptr;
}

void FuncSymbolTable::insert(const Symbol* symbol) {
    Bucket& bucket = buckets_[bucketOf(symbol->name())];
    if (bucket.count == bucket.capacity) {
        // A quarter more and four: 4, 9, 15, ...
        bucket.capacity += bucket.capacity / 4 + 4;
        bucket.entries = static_cast<Entry*>(
            BaseDLL::FastRealloc(bucket.entries, bucket.capacity * sizeof(Entry)));
    }
    bucket.entries[bucket.count++] = {symbol->name(), symbol};
    order_.push_back(symbol);
}

void registerBuiltinFunctions() {
    FuncSymbolTable& table = FuncSymbolTable::builtins();
    for (int t = 0; t < BuiltinTables::tableCount; ++t) {
        for (std::size_t i = BuiltinTables::rowCount(t); i-- > 0;) {
            rowSymbols().push_back(std::make_unique<FuncSymbol>(BuiltinTables::rowAt(t, i),
                                                                BuiltinTables::arityOf(t)));
            table.insert(rowSymbols().back().get());
        }
    }
    table.insert(&MethodLanguageStatics::piSymbol);
    table.insert(&MethodLanguageStatics::trueSymbol);
    table.insert(&MethodLanguageStatics::falseSymbol);
    table.markBuilt();
}

const char* nextBuiltinName(std::int32_t code) {
    static NameWalk walk;
    for (; walk.table < BuiltinTables::tableCount; ++walk.table, walk.row = 0) {
        while (walk.row < BuiltinTables::rowCount(walk.table)) {
            const BuiltinRowHead& row = BuiltinTables::rowAt(walk.table, walk.row++);
            bool listed = row.language != builtinUnlisted && row.language != builtinOutdated;
            if (code == builtinBoth ? listed : row.language == code)
                return row.name;
        }
    }
    walk = {};
    return nullptr;
}
