// The kinds that take their value from a table of the model instead of a random number: the
// path that names the table, its text, its file form, its members, and the table's checks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/util/PathVar.h"

class Table;

class KORVANT_CORE_API TableGenerator : public TimeGenerator {
public:
    // "Table" (also "list") and "setParam".
    static MemberTable members;

    void printParameters(std::string& text) const override;
    // The text up to the first comma is the table's path; 8804 when it names no table, else the
    // kind's own checks, whose messages offer to format the table.
    int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) override;
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    // "Table" takes a text as a path, an object as a link to it.
    bool setFromLanguage(MemberAccess& access, OLObject* context) override;
    std::size_t memUsage() const override;
    bool sameParameters(const TimeGenerator& other) const override;

    const PathVar& tablePath() const { return path_; }
    void setTablePath(const char* text) { path_.assignText(text); }

    // The table the path names, resolved from the nearest frame or folder above the object: the
    // table that the object named carries; null when it carries none.
    static Table* resolveTable(const PathVar& path, OLObject* context);
    // The table and the kind's own checks: 8804 without a table, else the checks' message.
    int checkedTable(OLObject* context, Table*& table) const;

protected:
    TableGenerator() = default;
    TableGenerator(const TableGenerator&) = default;

    // The table, unless the user declines to reformat one holding data, with contents of its
    // own and of data type time; null when there is none or it stays as it was.
    Table* tableOfTimes(OLObject* context) const;
    // The kind's own checks of the table; 0 when it passes.
    virtual int checkTable(Table& table) const = 0;
    // Whether a column holds integers, reals or times.
    static bool holdsTimes(Table& table, std::int32_t column);
    // An integer cell's value, or the number of a real or physical value; nothing else gives a
    // number.
    static bool numberOf(const TransientObject& value, double& number);

private:
    const MemberTable& ownMembers() const override { return members; }
    void readMember(std::int32_t id, MemberAccess& access) override;
    void writeMember(std::int32_t, double, MemberAccess&) override {}

    PathVar path_;
};
