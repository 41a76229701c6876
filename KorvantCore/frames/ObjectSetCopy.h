// Copies of several objects made together, as the clipboard takes and gives them: a connector
// whose two ends are copied along joins their copies, one with an end left behind is not
// copied, since it would link the copy to objects that it does not lie beside.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <functional>
#include <vector>

class NwObj;

class KORVANT_CORE_API ObjectSetCopy {
public:
    // The copies in the mode, placed nowhere yet: the objects other than connectors first, in
    // the given order, then the connectors. Objects that refuse to be copied are left out.
    static std::vector<NwObj*> copy(const std::vector<NwObj*>& objects, int mode);
    // The same, each object copied in the mode that `modeOf` gives for it.
    static std::vector<NwObj*> copy(const std::vector<NwObj*>& objects,
                                    const std::function<int(const NwObj&)>& modeOf);
    // As copy in the mode, with the map from each original, and from everything copied along
    // inside it, to its copy left filled (ObjFileReader::copyOf), so that links to what was
    // copied can still be turned to the copies once they are placed; the caller empties it
    // (ObjFileReader::clearCopies).
    static std::vector<NwObj*> copyKeepingMap(const std::vector<NwObj*>& objects, int mode);

private:
    static std::vector<NwObj*> copyWithMap(const std::vector<NwObj*>& objects,
                                           const std::function<int(const NwObj&)>& modeOf);
};
