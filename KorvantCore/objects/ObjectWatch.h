// Watches model objects across a step that may delete them, such as a question the user answers
// while the simulation and the methods go on.
#pragma once

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

class ObjectWatch {
public:
    // Null objects are not watched.
    explicit ObjectWatch(std::initializer_list<NwObj*> objects) {
        for (NwObj* object : objects)
            if (object)
                links_.push_back(object->getObjLink());
    }
    ~ObjectWatch() {
        for (ObjLink* link : links_)
            link->forgetIt();
    }
    ObjectWatch(const ObjectWatch&) = delete;
    ObjectWatch& operator=(const ObjectWatch&) = delete;

    // Whether none of them went.
    bool allThere() const {
        return std::all_of(links_.begin(), links_.end(),
                           [](const ObjLink* link) { return link->getOLObject() != nullptr; });
    }

private:
    std::vector<ObjLink*> links_;
};
