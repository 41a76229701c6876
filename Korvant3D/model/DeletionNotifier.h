// The part of an object that tells its deletion observers, once, when it is deleted.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/DeletionObserver.h"

#include <vector>

class KORVANT_3D_API DeletionNotifier {
public:
    DeletionNotifier() = default;
    // A copy is another object: the observers stay with the first.
    DeletionNotifier(const DeletionNotifier&) {}
    DeletionNotifier& operator=(const DeletionNotifier&) { return *this; }
    ~DeletionNotifier();

    void addDeletionObserver(DeletionObserver* observer);
    void removeDeletionObserver(DeletionObserver* observer);
    int numDeletionObservers() const { return static_cast<int>(observers_.size()); }

protected:
    // Tells every observer, the last first, and forgets them: an object that must tell them
    // before it takes itself apart calls it early.
    void tellDeletionObservers();

private:
    std::vector<DeletionObserver*> observers_;
};
