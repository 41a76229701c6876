// The 3D part of a model file: the keyword text of all 3D objects in the stream "Tolvane_3D" of
// the model's compound file (framed, compressed and enciphered as the core's model streams,
// with the 3D part's own magic line and version), and beside it the scene in "JT_Data". Saving
// writes both anew; loading checks the versions, makes a new root, takes the scene and reads
// the object tree into it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/TextVersion.h"

#include <filesystem>

struct AES_Password;
class KvObject;
class NwObjFolder3D;
class ObjFileReader;

class KORVANT_3D_API ModelStorage3D {
public:
    using Version = TextVersion;

    static constexpr const char* streamName = "Tolvane_3D";
    static constexpr const char* magic = "Tolvane 3D-ZireVoRizuvadur";
    // Both the text's version and its Common version.
    static constexpr Version dataVersion{1, 7, 1, 7};
    // Parts from this version on hold their values as the core's format 15.1.0 does.
    static constexpr Version firstCoreFormatVersion{1, 6, 0, 2};
    static constexpr int coreFormatPackedVersion = 0xF0100;
    // Parts of a Common version below 1.3 are not converted any more.
    static constexpr Version oldestCommonVersion{1, 3, 0, 0};

    static constexpr const char* tooOldMessage =
        "The model contains a 3D part that is older than version 9.0.\nYou can convert the part "
        "by loading it into Korvant 9.0, 10.0 or 10.1. Loading in this version will create a new "
        "3D part from scratch.";

    enum OpenResult : int {
        readable = 0,
        notLoadable = 1,
        openFailed = 2,
    };

    // What the last open found of a file's 3D part.
    enum class Found {
        readable,
        absent,  // no 3D part
        tooOld,  // refused with tooOldMessage; a new part replaces it
        damaged, // no valid header
        // Refused without damage (a newer version, a newer cipher, no valid password): the part
        // stays as it is stored.
        kept,
    };

    // Both streams into the compound file at the path (a new one when it is none), the text
    // enciphered with the key record when it is not empty; true when both were written. A
    // scene the toolkit cannot store leaves the text without its body and fails.
    static bool saveModel3D(const std::filesystem::path& path, const AES_Password& password);
    // The file's 3D part as the current root's tree; true when it was read. The root made for
    // the read stays current, bound to the core object of the root it replaced.
    static bool loadModel3D(const std::filesystem::path& path);

    // Opens the file's text and checks its versions: readable, notLoadable (too old or too new)
    // or openFailed.
    static int open3DStream(ObjFileReader& reader, const std::filesystem::path& path);
    static Found lastFound() { return found_; }
    // Before the objects of a text older than LegacyClassMap::firstStoredClassVersion are read:
    // the file's text is scanned once more for the classes it does not store. False when the
    // text cannot be read whole; the map is emptied in any case.
    static bool prescanLegacyClasses(const std::filesystem::path& path, bool forObjectFile);
    // The versions of the last text opened; the Common version is 0.0.0.0 when it had none.
    static const Version& fileVersion() { return fileVersion_; }
    static const Version& fileCommonVersion() { return fileCommonVersion_; }
    // The load's last pass over the current root's tree: origins resolved, pending names set,
    // settings read without a value made to share their origin's again.
    static void finishLoaded3DPart();
    // The file's scene and keyword body into a new root, which becomes current. A model's read
    // replaces the current root; with `mergeMode` (an object file) the caller has set the
    // current root aside, and the new root is a temporary one without a scene context of its
    // own, its scene read plain. False when either part cannot be read.
    static bool read3DPart(ObjFileReader& reader, const std::filesystem::path& path,
                           bool mergeMode);

    // Texts older than this kept the MU paths of objects carried by robot arms in the arm's
    // frame.
    static constexpr Version firstOwnMUPathFrameVersion{1, 6, 14, 2};
    // Whether the last text opened is older than that.
    static bool holdsArmFramedMUPaths() {
        return olderThan(fileVersion_, firstOwnMUPathFrameVersion);
    }
    // After a model of such a text was read: each object of the root and its folders that is
    // no folder and derives from no class (the root's "Heap" aside) takes its MU paths, and
    // those of what derives from it, into their own frames.
    static void takeMUPathsIntoOwnFrames(NwObjFolder3D& root);

    // Scenes of texts older than this kept the nodes of objects that were deleted.
    static constexpr Version firstCleanSceneVersion{1, 3, 0, 6};
    // Every object node below the given one that belongs to no 3D object and that only its
    // groups hold is taken out of them, the grid's and the "Heap" node aside.
    static void removeStrayObjectNodes(KvObject& below);

private:
    static bool readKeywordBody(ObjFileReader& reader);

    static Version fileVersion_;
    static Version fileCommonVersion_;
    static Found found_;
};
