// Object dialogs that only record which objects were asked for theirs, for tests that open an
// object's dialog without a window.
#pragma once

#include "KorvantCore/objects/ObjectDialogWindows.h"

#include <vector>

class RecordingDialogs : public ObjectDialogWindows {
public:
    bool openDialog(NwObj& object, bool) override {
        opened.push_back(&object);
        return true;
    }
    void closeDialog(NwObj&) override {}
    bool hasDialog(const NwObj&) const override { return false; }
    void dialogEvent(NwObj&, int) override {}
    bool openAttributeList(NwObj& object) override {
        attributeLists.push_back(&object);
        return true;
    }
    std::vector<const NwObj*> opened;
    std::vector<const NwObj*> attributeLists;
};
