#include "KorvantCore/registry/MemberRows.h"

#include "KorvantCore/registry/ClassRegistration.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

namespace SampleMember {
enum Id : std::int32_t { width = 1 };
} // namespace SampleMember

// A row takes its id from an enumerator only: a number there could name another member than the
// logic means.
template <class Id>
concept NamesARow = requires(Id id) {
    MemberRows::member(id, "Width", MemberRows::both, dtInteger);
};
static_assert(NamesARow<SampleMember::Id>);
static_assert(!NamesARow<std::int32_t>);

// Everything of a row but its name, language and help.
std::string shapeOf(const MemberRow& row) {
    std::string shape = std::to_string(row.resultType) + "(";
    for (std::uint8_t code : row.parameterTypes)
        shape += std::to_string(code) + ",";
    shape += ") writable " + std::to_string(row.writable) + " count " +
             std::to_string(row.argumentCount) + " minimum " + std::to_string(row.minimumCount) +
             " kind " + std::to_string(row.kind) + " level " + std::to_string(row.level) +
             " category " + std::to_string(row.category);
    return shape;
}

// The English, German and outdated rows of a member are spellings of one member: a row whose
// shape differs from the others of its id carries the wrong id.
TEST(MemberRows, TheRowsOfAnIdAreSpellingsOfOneMember) {
    int tables = 0;
    for (const ClassRegistration& registration : CoreRegistration::coreList()) {
        if (!registration.members)
            continue;
        ++tables;
        const MemberTable& table = *registration.members;
        std::map<std::int32_t, const MemberRow*> first;
        for (const MemberRow* row = table.getRows(); !row->isEnd(); ++row) {
            const MemberRow* seen = first.emplace(row->id, row).first->second;
            EXPECT_EQ(shapeOf(*row), shapeOf(*seen))
                << table.getName() << ": \"" << row->name << "\" and \"" << seen->name
                << "\" share id " << row->id;
        }
    }
    EXPECT_GT(tables, 20);
}

TEST(MemberRows, ModifiersChangeOnlyTheirField) {
    using namespace MemberRows;
    constexpr MemberRow plain = member(SampleMember::width, "Width", both, dtInteger);
    EXPECT_EQ(plain.id, 1);
    EXPECT_EQ(plain.kind, memberValue);
    EXPECT_EQ(plain.writable, 0);
    EXPECT_EQ(plain.level, memberStandard);
    EXPECT_EQ(plain.category, categoryGeneral);
    EXPECT_EQ(plain.argumentCount, 0);
    EXPECT_EQ(plain.help, nullptr);
    constexpr MemberRow full = member(SampleMember::width, "setWidth", english, dtVoid)
                                   .method()
                                   .writable()
                                   .expert()
                                   .in(categoryAnimation)
                                   .args({dtInteger, dtRepeat, dtReal}, -513, 1)
                                   .help("Width:integer [, Scale:real, ...]");
    EXPECT_EQ(full.kind, memberMethod);
    EXPECT_EQ(full.writable, 1);
    EXPECT_EQ(full.level, memberExpert);
    EXPECT_EQ(full.category, categoryAnimation);
    EXPECT_EQ(full.parameterTypes[0], dtInteger);
    EXPECT_EQ(full.parameterTypes[1], dtRepeat);
    EXPECT_EQ(full.parameterTypes[2], dtReal);
    EXPECT_EQ(full.parameterTypes[3], dtVoid);
    EXPECT_EQ(full.argumentCount, -513);
    EXPECT_EQ(full.minimumCount, 1);
    EXPECT_STREQ(full.help, "Width:integer [, Scale:real, ...]");
    EXPECT_EQ(full.language, memberEnglish);
    EXPECT_EQ(full.resultType, dtVoid);
}

} // namespace
