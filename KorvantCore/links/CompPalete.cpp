/*
 * Reads a second model's palette block, and points the global root folder at that model for as
 * long as a scope object lives.
 */
#include "KorvantCore/links/CompPalete.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ModelComparisonData.h"
#include "KorvantCore/startup/ObjFileReader.h"

XQHRuntimeClass CompPalete::myXQHRuntimeClass = {&Palete::myXQHRuntimeClass, 0, 0, "CompPalete",
                                                 sizeof(CompPalete)};

CompPalete* CompPalete::current_ = nullptr;

namespace {
// The row of "RootFolder" in the comparison's table of palette keywords.
constexpr std::int32_t rootFolderKeyword = 4;
} // namespace

CompPalete::CompPalete() : Palete("") {}

const XQHRuntimeClass* CompPalete::getClass() const {
    return &myXQHRuntimeClass;
}

// The keyword table splits the block three ways: row 4 is read, other positive rows are skipped,
// and the rest goes to the base object reader. The folder has no location while it is read and is
// attached to this palette at the end.
int CompPalete::readFrom(ObjFileReader& reader) {
    rootFolder()->setLocation(nullptr);
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = ModelComparisonData::settingsKeywords.find(keyword);
        if (id == rootFolderKeyword) {
            reader.consumeKeyword();
            readRootFolder(reader);
        } else if (id > 0) {
            reader.skipValue();
        } else {
            NwObj::readFrom(reader);
        }
    }
    rootFolder()->setLocation(this);
    return 0;
}

NwObjFolder* CompPalete::comparisonFolder() {
    return current_ ? current_->rootFolder() : nullptr;
}

// The old root folder is saved even without a comparison palette, because the destructor puts it
// back in either case.
CompPalete::SecondModelScope::SecondModelScope() : saved_(NwObjFolder::rootFolder()) {
    if (current_)
        NwObjFolder::setRootFolder(current_->rootFolder());
}

CompPalete::SecondModelScope::~SecondModelScope() {
    NwObjFolder::setRootFolder(saved_);
}
