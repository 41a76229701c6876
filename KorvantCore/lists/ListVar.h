// A list-typed value: what a variable, a user-defined attribute, a parameter or a cell of another
// list holds when its type is a list type. It names a list and holds one holder count on it,
// knows where it sits (its owner object, or the list whose cell holds it), and may carry a
// declared type (`ListVarType`). Records come from a pool: the interpreter makes and drops a
// list variable for every list value it copies.
#pragma once

#include "KorvantCore/lists/ListCellElement.h"

#include <cstdint>
#include <optional>
#include <string>

class BlockPool;
class KeywordTable;
class List;
class NwObj;
class TransientObject;

class KORVANT_CORE_API ListVar : public ListCellElement {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::uint32_t notInitialisedMessage = 8080;
    static constexpr std::uint32_t instantiatedMessage = 8495;
    static constexpr std::uint32_t notInstantiatedMessage = 8496;
    static constexpr std::uint32_t noLocationMessage = 8735;
    static constexpr std::uint32_t wrongCountMessage = 9206;
    static constexpr std::uint32_t incompatibleArgumentMessage = 9211;

    // Records of the pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* record);
    static const BlockPool& pool();

    // Without list, name or declared type.
    ListVar() = default;
    // Declared type and name, no list.
    explicit ListVar(std::uint64_t declaredType, const char* name = nullptr);
    // A variable on the list; its holder count grows unless `noReference`.
    static ListVar* constructForList(List* list, bool noReference);
    // A new own empty list of the data type: a table for 6, else a one-column list.
    static ListVar* withNewList(std::uint8_t dataType, const char* name);
    // The name copied and, when the other has a list, a copy of it in the creation mode.
    static ListVar* withCopiedList(const ListVar& other, int mode, const char* name);
    ListVar(const ListVar&) = delete;
    ListVar& operator=(const ListVar&) = delete;
    // The list releases the variable.
    ~ListVar() override;

    const XQHRuntimeClass* getClass() const override;
    // Shares the list; takes name and owner, but no declared type, and sits in no cell.
    Object* copy() const override;
    // The type name, " : " and "instantiated" or "not instantiated".
    void printOn2(char* buffer, std::size_t size) const override;
    std::size_t memUsage() const override;
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // Its own members, then every member of its list.
    bool accessMember(MemberAccess& request) override;
    void prepareDelete(TolvaneObject* root) override;
    // The last step of a deletion that prepareDelete began: the record goes.
    void finishDelete() override { delete this; }
    // Leaving its column, the variable remembers the cell (`pendingPosition`), belongs to the
    // owner of the column's list and links its list to itself and that owner.
    void leaveColumn(std::int32_t position) override;
    // The containing list's path with "[column,row]" or "[row]", else the owner's path with
    // ".name", else the name.
    std::optional<std::string> getPath() const override;

    // A cell of a list column: the name is the text that keys the column's index.
    const char* elementText() const override { return name(); }
    std::uint8_t cellKind() const override;
    // An empty variable for a column reader.
    static ListCellElement* makeEmpty();

    // Copies that share the list: declared type and name kept, no owner and no position.
    ListVar* clone() const;
    ListVar* cloneWithName(const char* name) const;
    // A list with another holder is replaced by an own copy.
    void unshare();
    // Holds the list (an owned variable copies a list that does not own its format and contents).
    void setList(List* list);
    // Links the list to the variable and its owner.
    void linkList();

    // The declared type's name, else that of the list's data type, else "Unknown".
    std::string getTypeName() const;
    // Whether the list may be held: of the declared data type and declared columns, or of the
    // data type of the variable's own list when it is untyped.
    bool typeMatches(const List* list) const;
    // Whether the other variable's value may be assigned to this one.
    bool acceptsValue(const ListVar* other) const;
    // The (column, row) of the cell that holds the variable, asked of its column; while a column
    // lets go of it, the cell it left.
    std::optional<std::pair<std::int32_t, std::int32_t>> position() const;
    // The cell that a column is letting go of this variable from at this moment; (-1, -1) for
    // any other variable.
    std::pair<std::int32_t, std::int32_t> pendingPosition() const;

    // A new list of the declared type, its row limit the argument (none: -1), made for the
    // method language. `methodOwner`, when given, becomes the variable's owner and the list is
    // linked to both. An error value goes into `result`.
    bool create(TransientObject* const* arguments, std::int32_t count, TransientObject& result,
                NwObj* methodOwner);

    // Mode 1 and 2 run the list's rename control first; mode 0 only replaces the name.
    void setText(const char* text, int mode);
    const char* name() const { return name_.empty() ? nullptr : name_.c_str(); }
    List* list() const { return heldByNumber_ ? nullptr : list_; }
    std::uint64_t declaredType() const { return declaredType_; }
    void setDeclaredType(std::uint64_t type) { declaredType_ = type; }
    NwObj* owner() const { return owner_; }
    void setOwner(NwObj* owner) { owner_ = owner; }

    // The variable whose "list" block is pending, read; null (nothing consumed) for any other
    // keyword.
    static ListVar* createFromStream(ObjFileReader& reader);
    // After reading: a list held by number is looked up and held.
    void relocate() override;
    // After the list holding it was loaded: the held list's last after-load step.
    void afterLoad() override;

private:
    void releaseList();
    void performMember(MemberAccess& request, std::int32_t id);
    // The holder for "Location": the containing list's variable or owner, else the owner.
    bool location(TransientObject& result) const;

    std::uint64_t declaredType_ = 0;
    std::string name_;
    List* list_ = nullptr;
    NwObj* owner_ = nullptr;
    // The object number read for the list, until relocation.
    std::int32_t listNumber_ = 0;
    bool heldByNumber_ = false;
};
