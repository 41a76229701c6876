// The kinds that draw from the frequencies of a table of the model: the path that names the
// table, the checks of the table, and the shared cache of its cumulative frequencies, which a
// draw reads anew only when the table has changed since.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/util/PathVar.h"

#include <memory>
#include <span>

class BasicDeviateCacheData;
class DeviateCacheRegistry;
class ObjLink;
class Table;

class KORVANT_CORE_API BasicEmpiricalGenerator : public TimeGenerator {
public:
    // "Table" (also "list") and the kinds' "setParam" of a table.
    static MemberTable members;
    // The ids of those members, which the kinds' own tables keep for their rows too.
    static constexpr std::int32_t tableMember = 1;
    static constexpr std::int32_t setParamMember = 2;

    // Gives up the cache.
    ~BasicEmpiricalGenerator() override;

    // The table's path, at most 511 characters.
    void printParameters(std::string& text) const override;
    // The text up to the first comma is the table's path. When more follows the cursor moves
    // there and nothing is checked; else the table is checked, and any message but 9591 with
    // a table found offers to format it.
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // The path; the rest of the line is skipped.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    // The table named, its inherited contents followed; 0 with the message raised when it is
    // unfit.
    double draw(RandomStream& stream, DrawContext& context, OLObject* unit) override;
    // A setParam with one argument too many whose first behind the kind's name is an empty text
    // is taken without it.
    bool getFromLanguage(MemberAccess& access, OLObject* context) override;
    // "Table" takes a text as a path, an object or a path value as a link to it.
    bool setFromLanguage(MemberAccess& access, OLObject* context) override;
    // The kind's rows, then the table's.
    std::unique_ptr<MemberList> memberTable() const override;
    std::size_t memUsage() const override;
    bool sameParameters(const TimeGenerator& other) const override;
    // Lays the table out as the kind reads it, after asking when it holds data.
    void formatTable(OLObject* context) override;

    // 8261 without a table, 8263 for too few columns, 8264 for a frequency column of a wrong
    // type, 9591 for a table without rows, else 0; then the kind's own checks.
    virtual int checkTable(Table* table) const;
    // A new empty cache of the kind.
    virtual BasicDeviateCacheData* newCache() const = 0;
    // The kind's registry of caches.
    DeviateCacheRegistry& registry() const { return *registry_; }

    const PathVar& tablePath() const { return path_; }
    void setTablePath(const char* text) { path_.assignText(text); }
    // The column that holds the frequencies, from 1.
    std::int32_t column() const { return column_; }

    // The cache of this very table, read anew unless the registry gave one whose change mark
    // is clear: a generator holding the cache of another table gives it up and takes the
    // registry's cache of this one, or a new one entered there. Null, with the message raised
    // on the context, without a table or when the table was found unfit.
    BasicDeviateCacheData* attachCache(DrawContext& context, Table* table);
    // Gives up the reference to the cache; the last one deletes it and its registry entry.
    void releaseCache();
    // The cache the generator holds and its table, null for none.
    BasicDeviateCacheData* cache() const { return cache_; }
    Table* cachedTable() const;
    // The path from a value (a text is a path, an object or path value a link), then the table
    // it names checked; the check's message.
    int setTable(OLObject* context, const TransientObject& value);

    // The table that the path names from the object's frame or folder, following a table that
    // shares its contents to the origin's table that owns them; null when there is none.
    static Table* inheritedTable(const PathVar& path, OLObject* context);
    // A table that shares its contents with its origin stands for the origin's table that owns
    // them; null when that has none.
    static Table* contentsOwner(Table* table);
    // A table is named by its own name, else by the object that holds it.
    static const char* tableName(const Table* table);
    // The text of a table message for the method language and the dialogs: 8261 as it is, any
    // other with the object's and the table's name.
    static void setTableError(TransientObject& result, int message, OLObject* context,
                              const Table* table);
    // Raises a message of the table on the draw: 9591 names the object and the table itself,
    // the others go as they are.
    static void raiseTableMessage(DrawContext& context, int message, const Table* table);

protected:
    BasicEmpiricalGenerator(std::int32_t column, DeviateCacheRegistry& registry)
        : registry_(&registry), column_(column) {}
    // The path and the column; no cache.
    BasicEmpiricalGenerator(const BasicEmpiricalGenerator& other);

    // The kind's draw from its cache of the table, which is attached and up to date.
    virtual double drawFromCache(RandomStream& stream, DrawContext& context,
                                 BasicDeviateCacheData& cache, Table& table) = 0;
    // The kind's layout of the table.
    virtual std::span<const TableColumnSpec::Row> layout() const = 0;
    // The number of arguments of the kind's setParam, the kind's name first.
    virtual std::int32_t setParamArguments() const { return 2; }
    void setColumn(std::int32_t column) { column_ = column; }

    // Skips the rest of the line; with `stopAtStream` only up to a word beginning with "G",
    // where the unit-kind selection keeps its stream behind the generator.
    static void skipRestOfLine(ObjFileReader& reader, bool stopAtStream);
    // Whether a column holds integers, reals or times.
    static bool holdsTimes(const Table& table, std::int32_t column);

    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t, double, MemberAccess&) override {}
    // setParam: the table of the second argument, set and checked.
    virtual void setParam(MemberAccess& access, OLObject* context);

    PathVar path_;

    // Gives up the cache held and takes the registry's cache of the table, with one more
    // reference, or a new empty one entered there. True when the registry had one.
    bool takeRegistryCache(Table& table);
    // The row of the access's member among the kind's rows and then the table's.
    const MemberRow* findOwnMember(MemberAccess& access, bool& checked) const;

private:
    // The cache a draw uses: the one held when its table is this one and unchanged since.
    BasicDeviateCacheData* currentCache(DrawContext& context, Table& table);

    DeviateCacheRegistry* registry_;
    ObjLink* cachedTable_ = nullptr;
    BasicDeviateCacheData* cache_ = nullptr;
    std::int32_t column_;
};
