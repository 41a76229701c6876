// Object files of the 3D engine: compound files whose 3D part (the streams of a model's 3D part,
// same frame and versions) holds one object with what it needs, or the marked part of the
// model, instead of the whole model. An ".s3d" export writes one object into a new or an
// existing file. On loading, the file's part is read into a temporary root and its objects are
// moved into the model; the object an object-file load leaves pending is renamed, merged with
// the model's objects, or dropped as the core decides.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <filesystem>

class GraphObject;
class NwObj;

class KORVANT_3D_API ObjectFile3D {
public:
    // The object's file: with `exportMode` the object alone (copied, its origins outside the
    // copy dropped) into the file, keeping the file's other content; else a copy of the model's
    // root with only the objects the object needs. The current root stays current; true when
    // both streams were written.
    static bool saveObject3D(const std::filesystem::path& path, bool exportMode,
                             GraphObject* object);
    // Marks (the flag createdWithObject) the object, the parents up to the first marked one
    // (a class library among them with all it holds), its origin and its children, each
    // recursively.
    static void markObjectsToSave(GraphObject* object);

    // The file's 3D part moved into the current root; its first object stays pending for the
    // merge. False, with nothing changed, when the file has no readable part.
    static bool loadObject3D(const std::filesystem::path& path);
    // A library's basic object into the 3D object of the core's target: the file's single
    // object (its views showing it anew), or with several the target itself, counts as the
    // loaded object; it takes the name when one is given and is bound to `object` when it lies
    // directly in the target (else the target to `target`). False when the target has no 3D
    // object or the file no readable part.
    static bool loadBasicObject3D(const std::filesystem::path& path, NwObj* object, NwObj* target,
                                  const char* name);
    // The single object of an ".s3d" file that is no folder, moved under the current root;
    // null when the file cannot be read or holds anything else.
    static GraphObject* loadGraphicsFile3D(const std::filesystem::path& path, bool quiet);

    // The pending object's descendant at the relative path (".A.B") takes the name.
    static void renameLoadedObject3D(const char* relativePath, const char* name);
    // The loaded object at `source` (".A.B" below the pending object) moves to `destination`
    // (a path of the current root, its last name the object's). With `replace` the object
    // there is replaced by the loaded one (`takeLoaded`) or kept, the loaded one going; the
    // heirs of the one that goes derive from the one that stays when both are of one class.
    static void mergeLoadedObject3D(const char* source, const char* destination, bool replace,
                                    bool takeLoaded);
    // The root bound to the core's root folder again; the pending folders merged into the
    // root's by name, objects of names not in use adopted.
    static void adoptLoadedObjects3D();
    // With `keep` each loaded object that is no folder replaces the model's object at its
    // path, which hands its heirs over; then the pending object goes. The clipboard is emptied
    // in every case.
    static void finishObjectLoad3D(bool keep);
};
