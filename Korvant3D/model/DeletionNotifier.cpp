#include "Korvant3D/model/DeletionNotifier.h"

#include <algorithm>

DeletionNotifier::~DeletionNotifier() {
    tellDeletionObservers();
}

void DeletionNotifier::tellDeletionObservers() {
    // An observer may let go of others while it hears the news.
    std::vector<DeletionObserver*> observers;
    observers.swap(observers_);
    for (auto observer = observers.rbegin(); observer != observers.rend(); ++observer)
        (*observer)->objectDeleted();
}

void DeletionNotifier::addDeletionObserver(DeletionObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void DeletionNotifier::removeDeletionObserver(DeletionObserver* observer) {
    std::erase(observers_, observer);
}
