// A weak link to an object: it reads null once the object is deleted. The object type derives
// from DeletionNotifier; only making a link needs the type complete, so a class that merely
// holds links (a scene node) does not depend on the object's header.
#pragma once

#include "Korvant3D/model/DeletionNotifier.h"
#include "Korvant3D/model/DeletionObserver.h"

template <class T> class GenObjLink final : public DeletionObserver {
public:
    explicit GenObjLink(T* object) : object_(object), notifier_(object) {
        if (notifier_)
            notifier_->addDeletionObserver(this);
    }
    GenObjLink(const GenObjLink&) = delete;
    GenObjLink& operator=(const GenObjLink&) = delete;
    ~GenObjLink() {
        if (notifier_)
            notifier_->removeDeletionObserver(this);
    }

    T* object() const { return object_; }

private:
    void objectDeleted() override {
        object_ = nullptr;
        notifier_ = nullptr;
    }

    T* object_;
    DeletionNotifier* notifier_;
};
