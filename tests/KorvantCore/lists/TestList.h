// A list of the tests: cells in a map, registered in the list factory as "test_list", so that
// the base's sharing, cell text and files can be tried without the list classes users see.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassRegistration.h"
#include "KorvantCore/script/TransientObject.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TestList : public List {
public:
    static const ClassRegistration registration;

    TestList(const TestList* prototype, int mode, std::uint8_t dataType = 6);
    ~TestList() override;

    List* clone(int mode) const override { return new TestList(this, mode, dataType()); }
    const char* classKeyword() const override { return "test_list"; }
    void getCell(std::int32_t column, std::int32_t row, TransientObject& out) const override;
    bool setCell(std::int32_t column, std::int32_t row, const TransientObject& value,
                 bool notify) override;
    void clearCell(std::int32_t column, std::int32_t row, bool notify) override;
    std::int32_t columnExtent() const override;
    std::int32_t rowExtent() const override;
    bool isDataEmpty() const override { return lastUsedColumn() == 0; }
    // Every cell up to the fixed column and row counts holds a value.
    bool isFull() const override;
    std::int32_t lastUsedColumn() const override;
    std::int32_t lastUsedRow() const override;
    void assignFrom(const List& other, bool keepComment) override;
    // Row names in column 0, column names in row 0, compared without letter case.
    std::int32_t findIndexByName(std::int32_t column, std::int32_t row, const char* name) override;
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;

    std::size_t cellCount() const { return cells_.size(); }
    int notifications = 0;
    // Cells read so far.
    mutable int reads = 0;

private:
    using Key = std::pair<std::int32_t, std::int32_t>;
    std::map<Key, std::unique_ptr<TransientObject>> cells_;
};

// An owner of lists for the tests: its lists take the origin list it is given, and the lists
// that it names as derived hear of every shared part whose pointer changed.
class TestListOwner : public NwObj {
public:
    explicit TestListOwner(const char* name) : NwObj(nullptr, modeDerive), name_(name) {}

    NwObj* cloneObject(int) override { return nullptr; }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }
    List* originList(List*, const char*) override { return origin; }
    void propagateShared(List*, const void* oldPointer, void* newPointer, int part) override {
        for (List* list : derived)
            list->setShared(oldPointer, newPointer, part);
    }

    List* origin = nullptr;
    std::vector<List*> derived;

private:
    std::string name_;
};

// Starts the core once per program, with the test list in the list factory.
void startCoreWithTestList();
