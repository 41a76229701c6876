// A short list of interned names, each held with a reference: the names a workplace serves and
// other small sets of names. Names match by their texts, letter case aside.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class KORVANT_CORE_API NameList {
public:
    NameList() = default;
    // Every name held once more.
    NameList(const NameList& other) = default;
    NameList& operator=(const NameList& other) = default;

    std::int32_t count() const { return static_cast<std::int32_t>(names_.size()); }
    std::int32_t capacity() const { return static_cast<std::int32_t>(names_.capacity()); }
    const ZYQ_TableString& at(std::int32_t index) const { return names_[index]; }
    // A full list grows by an eighth of its capacity and 4.
    void append(const ZYQ_TableString& name);
    void append(const char* text);
    // The first name of the text, letter case aside; -1 when none.
    std::int32_t indexOf(const char* text) const;
    // Lets every name go.
    void clear();

    // The order of two names by their texts, letter case aside.
    static int compare(const ZYQ_TableString& first, const ZYQ_TableString& second);

private:
    std::vector<ZYQ_TableString> names_;
};
