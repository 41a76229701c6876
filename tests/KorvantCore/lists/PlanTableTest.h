// Members of a table called as the method language calls them: an integer table "Plan", helpers
// that write and read its cells and that give a member's answer as text.
#pragma once

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PlanTableTest : public testing::Test {
protected:
    using Value = TransientObject;
    using Call = MemberCall;

    void SetUp() override {
        startListsCore();
        table.setName("Plan");
        table.setDataType(ldtInteger);
    }

    void put(std::int32_t column, std::int32_t row, std::int32_t number) {
        Value value;
        value.setInteger(number);
        table.setCell(column, row, value, false);
    }
    void name(std::int32_t column, std::int32_t row, const char* text) {
        Value value;
        value.setString(text);
        table.setCell(column, row, value, false);
    }
    std::string cell(std::int32_t column, std::int32_t row) { return cellText(table, column, row); }
    // The cells of the area from (1, 1), row by row.
    std::vector<std::string> area(std::int32_t columns, std::int32_t rows) {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= rows; ++r)
            for (std::int32_t c = 1; c <= columns; ++c)
                out.push_back(cell(c, r));
        return out;
    }
    // The result of a read or call: its error number, or its value as text.
    static std::string answer(Call& call, List& list) {
        std::uint32_t error = call.on(list);
        if (error != 0)
            return "error " + std::to_string(error);
        const Value& result = call.result;
        switch (result.getKind()) {
        case Value::kindBoolean:
            return result.getBoolean() ? "true" : "false";
        case Value::kindInteger:
            return std::to_string(result.getInteger());
        case Value::kindString:
            return result.getString();
        default:
            return "kind " + std::to_string(result.getKind());
        }
    }
    static std::string answer(Call&& call, List& list) { return answer(call, list); }
    std::string read(const char* member) { return answer(Call(member), table); }

    Table table{nullptr, List::copyMode};
};
