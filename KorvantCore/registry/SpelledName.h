// A name that keeps the letters it was given. It compares case-blind through its interned entry,
// as every name does, but shows and writes its own spelling: the interned entry keeps the first
// spelling it met, often a member name ("Waiting"), and a name that a file or a user spelled
// ("waiting") must come back as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <string>

class KORVANT_CORE_API SpelledName {
public:
    SpelledName() = default;
    explicit SpelledName(const char* text);
    // For static initialisers: the name is interned with the queued names at start-up.
    SpelledName(ZYQ_TableString::Queued, const char* text);

    void assign(const char* text);

    ZYQ_TableStringEntry* getEntry() const { return name_.getEntry(); }
    const char* getText() const { return spelling_.c_str(); }
    const ZYQ_TableString& interned() const { return name_; }

    bool operator==(const SpelledName& other) const { return name_ == other.name_; }
    bool operator==(const ZYQ_TableString& other) const { return name_ == other; }

private:
    ZYQ_TableString name_;
    std::string spelling_;
};
