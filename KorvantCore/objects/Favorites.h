// The model's favourites: the objects the user keeps at hand in the main window's favourites
// pane, in the user's order. Each entry holds a counted link to its object, so an object
// deleted meanwhile leaves its entry (shown without a path) until the pane is filled again.
// The list belongs to the open model and is emptied when the model closes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>
#include <vector>

class NwObj;
class ObjLink;

class KORVANT_CORE_API Favorites {
public:
    static Favorites& ofModel();

    Favorites() = default;
    ~Favorites();
    Favorites(const Favorites&) = delete;
    Favorites& operator=(const Favorites&) = delete;

    // Appends the object; false when it is in the list already.
    bool add(NwObj& object);
    // Indexes outside the list are ignored.
    void remove(std::size_t index);
    // The entry's object, opened as the user opens it; false for an index outside the list or
    // an object that is gone.
    bool open(std::size_t index) const;
    // Drops the entries whose object is gone, then fills the pane with the others' texts.
    void showInPane();
    // Empties the list and the pane.
    void clear();

    std::size_t count() const { return links_.size(); }
    // The object's path; empty for an object that is gone.
    std::string displayText(std::size_t index) const;

private:
    NwObj* objectAt(std::size_t index) const;

    std::vector<ObjLink*> links_;
};
