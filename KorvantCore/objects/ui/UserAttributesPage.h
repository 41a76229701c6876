// An icon object's side of the "User-defined" page of its dialog: a row per user-defined
// attribute in name order, the deletion of the selected one, asked first when deletions are
// confirmed (an attribute inherited from the origin is not deleted), and its value opened: a
// method in the method editor, a table or list in the list editor; and the attribute dialog that
// creates or changes one.
#pragma once

class CCustomAttr;
class FreeAttr;
class NwIcon;

class UserAttributesPage {
public:
    static constexpr unsigned deleteQuestion = 8198;
    static constexpr unsigned notCreatedHereMessage = 8712;

    static void fill(NwIcon& object, CCustomAttr& page);
    static void deleteSelected(NwIcon& object, CCustomAttr& page);
    static void openSelected(const NwIcon& object, const CCustomAttr& page);
    // A method-valued attribute's method in the method editor, a list-valued one's list in
    // the list editor; nothing for other values.
    static void openValue(const FreeAttr& attribute);
    // The attribute dialog for a new attribute or the selected one; OK applies it (a new one is
    // added to the object and its derived objects, a changed one passed on to them).
    static void edit(NwIcon& object, CCustomAttr& page, bool modify);
};
