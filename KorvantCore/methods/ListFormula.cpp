#include "KorvantCore/methods/ListFormula.h"

#include "KorvantBase/FastHeap.h"

#include <cstring>

XQHRuntimeClass ListFormula::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "ListFormula",
                                                  sizeof(ListFormula)};

const XQHRuntimeClass* ListFormula::getClass() const {
    return &myXQHRuntimeClass;
}

ListFormula::ListFormula(const char* text, std::uint8_t dataType)
    : text_(text && *text ? BaseDLL::FastStrDup1(text) : nullptr), resultDataType_(dataType) {}

ListFormula::ListFormula(const ListFormula& other)
    : Object(other), text_(other.text_ ? BaseDLL::FastStrDup1(other.text_) : nullptr),
      column_(other.column_), row_(other.row_), resultKind_(other.resultKind_),
      resultDataType_(other.resultDataType_) {}

ListFormula::~ListFormula() {
    BaseDLL::FastFree(text_);
}

ListFormula* ListFormula::copy() const {
    return new ListFormula(*this);
}

std::size_t ListFormula::memUsage() const {
    return Object::memUsage() + (text_ ? std::strlen(text_) + 1 : 0);
}
