// An element of a column of list variables or triggers: a model-side object with a text that
// keys the column's index and searches, and that knows the column and list holding it. List
// variables and triggers derive from it.
//
// In a column's stream entry an element is its letter ("l" list variable, "t" trigger) and its
// block: writeTo writes " {", its keywords and the closing "}"; readFrom reads them after the
// "{" up to and including the "}". Each class registers the maker of its letter at start-up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstdint>

class List;
class ObjectExtendListVector;

class KORVANT_CORE_API ListCellElement : public TolvaneObject {
public:
    // A list variable's defining text or a trigger's text; null counts as "".
    virtual const char* elementText() const = 0;
    // The value kind of a cell holding it: 17 list variable, 31 trigger.
    virtual std::uint8_t cellKind() const = 0;
    // Called before the element leaves its column, deleted or taken out, with its position there.
    virtual void leaveColumn(std::int32_t position);
    // The steps after loading the list that holds it.
    virtual void relocate();
    virtual void afterLoad();

    using Maker = ListCellElement* (*)();
    // The maker of the letter ("l" or "t"), replacing an earlier one; null gives list variables
    // back their own maker.
    static void registerMaker(char letter, Maker maker);
    // A new empty element of the letter's class, or null when none is registered.
    static ListCellElement* make(char letter);

    ObjectExtendListVector* containingColumn() const { return containingColumn_; }
    List* containingList() const { return containingList_; }
    void setContainer(ObjectExtendListVector* column, List* list) {
        containingColumn_ = column;
        containingList_ = list;
    }

private:
    ObjectExtendListVector* containingColumn_ = nullptr;
    List* containingList_ = nullptr;
};
