// The names that may continue a path in the method editor: members, contents, keywords and the
// method's own variables, filtered by the partly typed name, sorted by name, each display text
// once. The list is rebuilt on every request.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/PathExtensionFilter.h"
#include "KorvantCore/methods/PathExtension.h"

#include <cstddef>
#include <string_view>
#include <vector>

class MemberList;

class KORVANT_CORE_API PathExtensionList {
public:
    PathExtensionList();

    // The one list of the core, which every request of the method editors rebuilds.
    static PathExtensionList& shared();

    // Empties the list and sets the partly typed name that every entry added must start with,
    // letter case aside.
    void start(std::string_view prefix);
    // Adds the member rows whose names fit: writable attributes, methods (with arguments,
    // without result, or marked as method) and read-only attributes; animation rows are left
    // out when the model is shown in 3D only.
    void addMembers(const MemberList& members, bool shownIn3DOnly);
    // Adds the keywords of the language that fit, all but "waitExpired", which only the
    // compiler declares.
    void addKeywords();
    // Adds a parameter or local variable of the method. A negative declaration line (a loop's
    // counter) makes it valid from its absolute value to the end line, a positive one from
    // there on.
    void addLocal(std::string_view name, std::string_view typeText, int declarationLine,
                  int endLine);
    // Adds an entry as it stands when its name fits.
    void add(PathExtension entry);
    // Sorts by name and drops every entry whose name and display text repeat the one before it.
    void finish();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const PathExtension& at(std::size_t index) const { return entries_[index]; }
    // The entries less the locals not valid at the line.
    std::size_t countAtLine(int line) const;
    // Sets every entry's visible flag as the list box's filter decides at the line and
    // answers how many show; animation rows never show when the model is shown in 3D only.
    std::size_t applyFilter(const PathExtensionFilter& filter, int line, bool shownIn3DOnly);
    // Keeps the entries whose character at `position` is the typed one, letter case aside; the
    // last entry takes a removed entry's place.
    void narrow(std::size_t position, char32_t typed);

    // Whether the name starts with the partly typed one, letter case aside.
    bool fits(std::string_view name) const;

private:
    std::vector<PathExtension> entries_;
    std::string prefix_;
};
