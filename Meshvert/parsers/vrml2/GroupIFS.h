#pragma once

#include "Meshvert/parsers/vrml2/DL_GroupIFS.h"
#include "Meshvert/parsers/vrml2/GroupBaseIFS.h"

#include <vector>

namespace meshvert {

// What an open Group or Transform collects while face and line sets are collapsed: the face
// and line sets of its Shapes and of the groups inside it that hold one face set, and, apart,
// the face sets of inner groups lit by lights of their own.
class GroupIFS : public GroupBaseIFS {
public:
    // A face or line set opens: its Shape's geometry goes into the new last entry.
    void startFaceEntry() { faces.emplace_back(); }
    void startLineEntry() { lines.emplace_back(); }
    IFS* currentFaceEntry() { return faces.empty() ? nullptr : &faces.back(); }
    ILS* currentLineEntry() { return lines.empty() ? nullptr : &lines.back(); }

    // The face entries of an inner group's one face set join these faces, or, lit by lights,
    // the first light group whose lights match them, else a new one.
    void mergeFaces(std::vector<IFS> entries, std::vector<MshkHold<MshkLight>> lights);
    // The inner group's line entries follow these.
    void appendLines(GroupBaseIFS& inner);

    std::vector<DL_GroupIFS> lightGroups;
};

// Two lights match when both exist and they agree in kind, intensity, position and direction
// and diffuse and ambient colour; two sets match when each light of one matches its own light
// of the other.
bool lightsMatch(const MshkLight* a, const MshkLight* b);
bool lightSetsMatch(const std::vector<MshkHold<MshkLight>>& a,
                    const std::vector<MshkHold<MshkLight>>& b);

} // namespace meshvert
