// What a drag carries between the core's windows: a text, or objects with their paths, and the
// object the drop lands on.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class NwObj;

class KORVANT_CORE_API CDragDropData {
public:
    enum class Kind : std::int32_t { none = 0, narrowText = 2, objects = 3 };

    // Empty texts and lists, kind none; the target stays.
    void clear();
    // The objects in order, each with its path; the text holds the paths joined by CR LF.
    void setObjects(const std::vector<NwObj*>& objects);
    // The text is cut at line ends, tabs and blanks; each piece that names an object adds it
    // with the piece as its path. When none does, the record holds the whole text instead.
    void parseObjectPaths(const std::string& text);
    // The object under the drop point and its place among the objects (-1: not one of them).
    void setTargetObject(NwObj* object);

    bool isEmpty() const;
    Kind kind() const { return kind_; }
    const std::string& narrowText() const { return narrowText_; }
    const std::vector<NwObj*>& objects() const { return objects_; }
    const std::vector<std::string>& paths() const { return paths_; }
    NwObj* targetObject() const { return targetObject_; }
    std::int32_t targetIndex() const { return targetIndex_; }

private:
    Kind kind_ = Kind::none;
    std::string narrowText_;
    std::vector<NwObj*> objects_;
    std::vector<std::string> paths_;
    std::int32_t targetIndex_ = -1;
    NwObj* targetObject_ = nullptr;
};
