#include "Korvant3D/model/DeletionNotifier.h"

#include <algorithm>

DeletionNotifier::~DeletionNotifier() {
    tellDeletionObservers();
}

void DeletionNotifier::tellDeletionObservers() {
    // Each is taken off the live list before it hears the news: an observer that destroys
    // another while it hears it takes that one off the list, so that it is not called dead.
    while (!observers_.empty()) {
        DeletionObserver* observer = observers_.back();
        observers_.pop_back();
        observer->objectDeleted();
    }
}

void DeletionNotifier::addDeletionObserver(DeletionObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void DeletionNotifier::removeDeletionObserver(DeletionObserver* observer) {
    std::erase(observers_, observer);
}
