// Kind 20: the number of a row of the table, drawn by the frequencies of the column chosen.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicEmpiricalGenerator.h"

class EmpiricalDeviateCacheData;
class NwObj;

class KORVANT_CORE_API EmpiricalGenerator : public BasicEmpiricalGenerator {
public:
    // "setParam" with the column and "Column".
    static MemberTable members;
    static constexpr std::int32_t columnMember = 3;

    // The frequencies in column 1 of no table.
    EmpiricalGenerator();
    // Linked to the table that the object holds, the frequencies in column 2; `message` is the
    // table's check.
    EmpiricalGenerator(NwObj* tableObject, int& message);

    TimeGenerator* clone() const override { return new EmpiricalGenerator(*this); }
    // The path, ", " and the column.
    void printParameters(std::string& text) const override;
    // The path, then the column (1 when missing or no number); 8262 for a column below 1,
    // which becomes 1. Any message with a table found offers to format it.
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    // The path and the column; the rest of the line is skipped up to a word beginning with "G".
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    bool sameParameters(const TimeGenerator& other) const override;
    // The column takes the frequency layout.
    void formatTable(OLObject* context) override;
    int kindNumber() const override { return 20; }
    int nameKeyword() const override { return 282; }

    // 8262 for a column below 1, else the checks of every empirical kind.
    int checkTable(Table* table) const override;
    BasicDeviateCacheData* newCache() const override;

    // The registry's cache of the generator's table, taken with one more reference (a new one
    // entered when there is none), as it stands; null without a table. For filling its slots
    // from groups of rows.
    EmpiricalDeviateCacheData* attachOwnCache();

private:
    double drawFromCache(RandomStream& stream, DrawContext& context, BasicDeviateCacheData& cache,
                         Table& table) override;
    std::span<const TableColumnSpec::Row> layout() const override { return {}; }
    std::int32_t setParamArguments() const override { return 3; }
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void setParam(MemberAccess& access, OLObject* context) override;
    bool setFromLanguage(MemberAccess& access, OLObject* context) override;
};
