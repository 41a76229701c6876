// Methods on lists: a model whose root folder holds objects carrying an integer table "T", a
// string table "Names", a random-access list "L" of 10, 20, 30 and an empty stack "S"; helpers
// that run an integer method and read cells back.
#pragma once

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <memory>
#include <string>
#include <vector>

class ListRunTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        table = carry<Table>("T", new Table(nullptr, List::copyMode));
        table->setDataType(ldtInteger);
        put(*table, 2, 3, 7);
        texts = carry<Table>("Names", new Table(nullptr, List::copyMode));
        texts->setDataType(ldtString);
        list = carry<List_1D>("L", new List_1D(nullptr, List::copyMode, ldtList));
        list->setDataType(ldtInteger);
        for (std::int32_t entry : {10, 20, 30})
            put(*list, 1, list->lastUsedRow() + 1, entry);
        stack = carry<List_1D>("S", new List_1D(nullptr, List::copyMode, ldtStack));
    }

    // A node named `name` in the root folder whose carrier is the list.
    template <class ListClass> ListClass* carry(const char* name, ListClass* carried) {
        auto* node = new TestNode(name);
        root->adopt(node, false);
        carried->setOwner(node);
        node->setCarrier(std::unique_ptr<TolvaneObject>(carried));
        return carried;
    }

    static void put(List& target, std::int32_t column, std::int32_t row, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        target.setCell(column, row, value, false);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row)
            out.push_back(cellText(*list, 1, row));
        return out;
    }

    // Runs the body of an integer method: its result, or the error text of its failure.
    std::string result(const std::string& body) {
        RunOutcome outcome = runSource("-> integer\n" + body + "\n");
        if (!outcome.compiled)
            return "does not compile";
        if (!outcome.result)
            return "error: " + outcome.error;
        return std::to_string(outcome.result->getInteger());
    }

    Table* table = nullptr;
    Table* texts = nullptr;
    List_1D* list = nullptr;
    List_1D* stack = nullptr;
};
