// A menu that users define for a frame or a list: entries of a text and the path of the method
// that choosing the entry runs, and whether the menu is shown. "-" as text is a separator. The
// owner keeps the menu, or shares its origin's until it changes it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class TransientObject;

class KORVANT_CORE_API BaseMenu {
public:
    static constexpr std::uint32_t noMethodMessage = 8580;

    struct Entry {
        std::u16string text;
        std::string path;

        bool operator==(const Entry&) const = default;
    };

    BaseMenu() = default;
    // A deep copy, its capacity the entry count.
    BaseMenu(const BaseMenu& other);
    BaseMenu& operator=(const BaseMenu&) = delete;
    virtual ~BaseMenu() = default;

    // Two absent menus are equal, one absent menu is unequal; otherwise the Active flags and
    // every entry's text and path decide (a title does not count).
    static bool equal(const BaseMenu* a, const BaseMenu* b);
    // The block body after "ContextMenu {" up to and including its closing brace; an empty
    // block gives no menu.
    static std::unique_ptr<BaseMenu> readMenuBlock(ObjFileReader& reader);

    // The block body: "Active True" for an active menu, "Title" and the title when one is given,
    // then one "-" line per entry with the text and the path.
    void writeTo(ObjFileWriter& writer, const char16_t* title) const;

    // The rows a menu's table form has, each an entry's text and path.
    static constexpr std::int32_t tableRows = 15;
    // The menu's table form: a new table of two string columns and 15 rows, entry i's text and
    // path in row i, held by a list variable of that name in the result; none gives it empty.
    static void toTable(const BaseMenu* menu, TransientObject& result, const char* name);
    // The entries from the table's rows, at most `limit` rows from the first: a row whose
    // first column holds a string adds it with the path of the second (empty when that holds
    // no string). The Active flag stays.
    void fromTable(const List& table, std::size_t limit);

    void addEntry(std::u16string text, std::string path);
    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool isActive() const { return active_; }
    // Queues the method the entry's path names, found from the object with the object as self.
    // A method with parameters chosen on a frame gets a list of the objects selected in it (in
    // its parent frame with `useParentSelection`). False when there is no such entry, or when
    // its path names no method, which 8580 then tells.
    bool runEntry(std::size_t index, NwObj& object, bool useParentSelection) const;
    // 8580 naming the object ("void" without a name) and the entry's path that names no method.
    static void showNoMethod(const NwObj* object, const std::string& path);
    void setActive(bool active) { active_ = active; }
    // The entry array and the texts and paths.
    std::size_t memUsage() const;

protected:
    // Reads the body; a title goes to `title` when given. False for a block that closes at once.
    bool readBody(ObjFileReader& reader, std::u16string* title);

private:
    std::vector<Entry> entries_;
    bool active_ = false;
};
