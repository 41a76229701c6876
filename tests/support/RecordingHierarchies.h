// Structure and inheritance windows that only record what they were asked to show, installed
// while the recorder lives.
#pragma once

#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/objects/NwObj.h"

#include <string>
#include <utility>
#include <vector>

class RecordingHierarchies : public HierarchyWindows {
public:
    RecordingHierarchies() : before_(installed()) { install(this); }
    ~RecordingHierarchies() override { install(before_); }
    RecordingHierarchies(const RecordingHierarchies&) = delete;
    RecordingHierarchies& operator=(const RecordingHierarchies&) = delete;

    bool open(NwObj& object, int kind) override {
        opened.emplace_back(object.getName(), kind);
        return true;
    }

    // The name of each object and the kind of its tree.
    using Opened = std::vector<std::pair<std::string, int>>;
    Opened opened;

private:
    HierarchyWindows* before_;
};
