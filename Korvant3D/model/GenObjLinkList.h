// Weak links to objects kept in a list: an object deleted meanwhile leaves a link that reads
// null and is passed over.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"

#include <memory>
#include <vector>

class GraphObject;

class KORVANT_3D_API GenObjLinkList {
public:
    // A link to the object appended; its position in the list.
    int add(GraphObject* object);
    int size() const { return static_cast<int>(links_.size()); }
    // Null once the object is gone.
    GraphObject* object(int index) const;
    // Whether a link of the list leads to the object; a null object is never held.
    bool holds(const GraphObject* object) const;
    // Deletes the objects still alive, the last linked first, and empties the list.
    void deleteLinkedObjects();

private:
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> links_;
};

// The objects a model or object file's reading made only to be deleted after it: queued with
// their position in the queue, deleted (those still alive) when the reading ends.
KORVANT_3D_API int queueForDeletion(GraphObject* object);
KORVANT_3D_API void deleteQueuedObjects();
KORVANT_3D_API const GenObjLinkList& deletionQueue();
