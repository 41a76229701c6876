#include "KorvantCore/objects/Favorites.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectWindows.h"

Favorites& Favorites::ofModel() {
    static Favorites favorites;
    return favorites;
}

Favorites::~Favorites() {
    for (ObjLink* link : links_)
        link->forgetIt();
}

bool Favorites::add(NwObj& object) {
    for (std::size_t i = 0; i < links_.size(); ++i)
        if (objectAt(i) == &object)
            return false;
    links_.push_back(object.getObjLink());
    return true;
}

void Favorites::remove(std::size_t index) {
    if (index >= links_.size())
        return;
    links_[index]->forgetIt();
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Favorites::open(std::size_t index) const {
    NwObj* object = objectAt(index);
    if (!object)
        return false;
    ObjectWindows::open(*object);
    return true;
}

void Favorites::showInPane() {
    for (std::size_t i = links_.size(); i-- > 0;)
        if (!objectAt(i))
            remove(i);
    IFrameWindowViewers* window = IFrameWindowViewers::installed();
    if (!window)
        return;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < links_.size(); ++i)
        texts.push_back(displayText(i));
    window->ClearFavorites();
    window->FillFavorites(texts);
}

void Favorites::clear() {
    for (ObjLink* link : links_)
        link->forgetIt();
    links_.clear();
    if (IFrameWindowViewers* window = IFrameWindowViewers::installed())
        window->ClearFavorites();
}

std::string Favorites::displayText(std::size_t index) const {
    NwObj* object = objectAt(index);
    return object ? object->getPath().value_or("") : std::string();
}

NwObj* Favorites::objectAt(std::size_t index) const {
    OLObject* object = index < links_.size() ? links_[index]->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}
