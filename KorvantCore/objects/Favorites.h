// The model's favourites: the objects, and user-defined attributes of objects, that the user
// keeps at hand in the main window's favourites pane, in the user's order. Each entry holds a
// counted link to its object, so an object deleted meanwhile leaves its entry (shown without a
// path) until the pane is filled again. The list belongs to the open model, is saved with it
// as the block "Favorites" and is emptied when the model closes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstddef>
#include <string>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;

class KORVANT_CORE_API Favorites {
public:
    static Favorites& ofModel();

    Favorites() = default;
    ~Favorites();
    Favorites(const Favorites&) = delete;
    Favorites& operator=(const Favorites&) = delete;

    // Appends the object, or its user-defined attribute of the name when `member` is not
    // empty; `in3D` marks one taken from the 3D view. False when the same entry is in the list.
    bool add(NwObj& object, const char* member = "", bool in3D = false);
    // Indexes outside the list are ignored.
    void remove(std::size_t index);
    // The entry's object, attribute or 3D view opened as the user opens it; false for an index
    // outside the list, an object that is gone, or an attribute that is no method or list.
    bool open(std::size_t index) const;
    // Drops the entries whose object is gone, then fills the pane with the others' texts.
    void showInPane();
    // Empties the list and the pane.
    void clear();

    // The block "Favorites": each entry whose object still exists, with the object's number
    // in the file.
    void writeTo(ObjFileWriter& writer) const;
    // Reads the block when it comes next (nothing is consumed otherwise) and fills the pane.
    // A number that names no object read is reported and leaves an entry without object.
    void readFrom(ObjFileReader& reader);

    std::size_t count() const { return entries_.size(); }
    // "3D - " for a 3D entry (unless the model is shown in 3D only), the object's path, and "."
    // and the attribute's name for an attribute; empty for an object that is gone.
    std::string displayText(std::size_t index) const;

private:
    struct Entry {
        ObjLink* link;
        ZYQ_TableString member;
        bool in3D;
    };

    NwObj* objectAt(std::size_t index) const;

    std::vector<Entry> entries_;
};
