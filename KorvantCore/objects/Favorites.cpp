/*
 * Keeps an ordered list of links to objects, turns it into texts for the favourites pane and
 * carries it through the model file. The code reaches an entry's object through objectAt, which
 * gives null for an index out of range, a link without an object or an object that is no NwObj, so
 * callers need to test only that result. Each entry's link has to be given back with forgetIt
 * before the entry goes. add and remove change the list alone, and the pane follows at the next
 * showInPane, which prunes before it fills.
 */
#include "KorvantCore/objects/Favorites.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view favoritesKeyword = "Favorites";
constexpr std::uint8_t shownIn3DOnly = 3; // the model setting "visualization"

// The user-defined attribute a favourite names; null when the object has none of the name.
const FreeAttr* favouriteAttribute(NwObj& object, const ZYQ_TableString& member) {
    // The cast gives null for an object that is no NwIcon, so a favourite naming an attribute of
    // such an object cannot be opened.
    auto* icon = dynamic_cast<NwIcon*>(&object);
    return icon ? icon->findAttribute(member.getEntry()) : nullptr;
}

} // namespace

Favorites& Favorites::ofModel() {
    static Favorites favorites;
    return favorites;
}

Favorites::~Favorites() {
    for (Entry& entry : entries_)
        entry.link->forgetIt();
}

bool Favorites::add(NwObj& object, const char* member, bool in3D) {
    ZYQ_TableString name(member ? member : "");
    // Object, member and 3D flag must all agree for a duplicate, so one object may stand here for
    // itself and again for each of its attributes. An entry whose object is gone yields null and
    // matches nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (objectAt(i) == &object && entries_[i].member == name && entries_[i].in3D == in3D)
            return false;
    entries_.push_back({object.getObjLink(), name, in3D});
    return true;
}

void Favorites::remove(std::size_t index) {
    if (index >= entries_.size())
        return;
    // The link is given back before erase drops the pointer to it, since Entry has no destructor
    // that would do so.
    entries_[index].link->forgetIt();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Favorites::open(std::size_t index) const {
    NwObj* object = objectAt(index);
    if (!object)
        return false;
    const Entry& entry = entries_[index];
    // The 3D view opens its own objects; this build shows none, so there is nothing to open.
    if (entry.in3D)
        return true;
    if (!*entry.member.getText()) {
        ObjectWindows::open(*object);
        return true;
    }
    const FreeAttr* attribute = favouriteAttribute(*object, entry.member);
    if (!attribute)
        return false;
    // A method attribute opens its editor. Anything else must be of a list type and have a
    // variable that already holds a list, otherwise nothing opens and the result is false.
    if (MethodCore* method = attribute->method()) {
        method->openEditor();
        return true;
    }
    const ListVar* variable = attribute->listVariable();
    if (FreeAttr::isListType(attribute->type()) && variable && variable->list()) {
        ListEditor::open(*variable->list());
        return true;
    }
    return false;
}

void Favorites::showInPane() {
    // Runs from the end because remove moves later entries down: with entries 0 to 3 and a dead
    // one at 2, entry 3 moves to 2 after it has been checked.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (!objectAt(i))
            remove(i);
    IFrameWindowViewers* window = IFrameWindowViewers::installed();
    if (!window)
        return;
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        texts.push_back(displayText(i));
    window->ClearFavorites();
    window->FillFavorites(texts);
}

void Favorites::clear() {
    for (Entry& entry : entries_)
        entry.link->forgetIt();
    entries_.clear();
    if (IFrameWindowViewers* window = IFrameWindowViewers::installed())
        window->ClearFavorites();
}

void Favorites::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(favoritesKeyword);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const NwObj* object = objectAt(i);
        if (!object)
            continue;
        writer.writeKeyword("-");
        writer.writeObjectRef(object);
        writer.writeBool(entries_[i].in3D);
        // An empty member is left out of the line; readFrom takes the end of the line after the 3D
        // flag as no member.
        if (*entries_[i].member.getText())
            writer.writeString(entries_[i].member.getText());
    }
    writer.endBlock();
}

void Favorites::readFrom(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != favoritesKeyword)
        return; // the end of the data reads as an empty keyword
    reader.consumeKeyword();
    clear();
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::string_view(keyword) != "-") {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        const std::uint32_t number = reader.readHex();
        // The range is tested on the unsigned number, before the cast to int, so a number too
        // large for an object is handled as one not found.
        Object* found = number <= static_cast<std::uint32_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        auto* object = dynamic_cast<NwObj*>(found);
        // Zero also leaves the entry without an object, but is not reported as missing.
        if (!object && number != 0)
            reportMissingRelocation(number);
        const bool in3D = reader.readBool();
        const char* member = reader.atLineEnd() ? nullptr : reader.readString();
        // An entry without object keeps its place, shown empty until the pane is filled anew.
        entries_.push_back({object ? object->getObjLink() : ObjLink::getTheEmptyObjLink(),
                            ZYQ_TableString(member ? member : ""), in3D});
    }
    if (IFrameWindowViewers* window = IFrameWindowViewers::installed()) {
        std::vector<std::string> texts;
        texts.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            texts.push_back(displayText(i));
        window->FillFavorites(texts);
    }
}

std::string Favorites::displayText(std::size_t index) const {
    NwObj* object = objectAt(index);
    if (!object)
        return {};
    const Entry& entry = entries_[index];
    std::string text;
    // A 3D entry with the path .A.B and the member c reads "3D - .A.B.c", or ".A.B.c" when the
    // visualization setting is 3.
    if (entry.in3D && PredestSettings::inEffect().visualization != shownIn3DOnly)
        text = "3D - ";
    text += object->getPath().value_or("");
    if (*entry.member.getText()) {
        text += '.';
        text += entry.member.getText();
    }
    return text;
}

NwObj* Favorites::objectAt(std::size_t index) const {
    OLObject* object = index < entries_.size() ? entries_[index].link->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}
