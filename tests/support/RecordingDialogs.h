// Object dialogs that only record which objects were asked for theirs, for tests that open an
// object's dialog without a window. The rename dialog answers as the test sets it: cancelled
// unless an answer is given, and so does the dialog that reorders successors.
#pragma once

#include "KorvantCore/objects/ObjectDialogWindows.h"

#include <cstdint>
#include <optional>
#include <string>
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
    bool openObservers(NwObj& object) override {
        observers.push_back(&object);
        return true;
    }
    bool askRename(NwObj& object, RenameTexts& texts) override {
        renamed.push_back(&object);
        renameShown.push_back(texts);
        if (!renameAnswer)
            return false;
        texts = *renameAnswer;
        return true;
    }
    // The names are kept; the answer is the test's, cancelled unless it gives one.
    bool askSuccessorOrder(const std::vector<std::u16string>& names,
                           std::vector<std::int32_t>& order) override {
        successorNames.push_back(names);
        if (!successorOrder)
            return false;
        order = *successorOrder;
        return true;
    }
    std::vector<const NwObj*> opened;
    std::vector<const NwObj*> attributeLists;
    std::vector<const NwObj*> observers;
    std::vector<const NwObj*> renamed;
    std::vector<RenameTexts> renameShown;
    std::optional<RenameTexts> renameAnswer;
    std::vector<std::vector<std::u16string>> successorNames;
    std::optional<std::vector<std::int32_t>> successorOrder;
};
