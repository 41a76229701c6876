// The line that tells the output window which connection of a node was removed while the node
// was being repaired after loading: written once the whole model is read, so that the node's
// path is final.
#pragma once

#include "KorvantCore/startup/AfterModelLoadAction.h"

#include <string>

class NwArc;
class NwObj;
class ObjLink;

class ReportDeletedArc : public AfterModelLoadAction {
public:
    // The connector's name (or its origins' first) is taken now: it may be gone by then.
    ReportDeletedArc(NwObj& node, const NwArc* arc, bool predecessor);
    ~ReportDeletedArc() override;

protected:
    void run() override;

private:
    ObjLink* node_;
    bool predecessor_;
    std::string name_;
};
