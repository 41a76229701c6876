// The model palette: the one object above the root folder of the model, and the root folder's
// location, so that every walk up the location chain ends here. It carries the model-wide
// switches saved with the model (animation of moving units and icons, the seed counter, the
// model language), writes and reads them with the tree below the root folder as the model
// file's "palete" block, and hands the container operations of the model to the root folder.
// Beside it live the clipboard folder and the model tree.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstdint>

class NwObjFolder;

class KORVANT_CORE_API Palete : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The keywords of the "palete" block.
    static KeywordTable keywords;

    static constexpr std::uint32_t noModelMessage = 8861;
    // createTopLevelFolder opens the folder for this kind.
    static constexpr int openedFolderKind = 527;

    // The model's states as loading and closing set them.
    enum ModelState : int {
        modelEmpty = 0,
        modelLoaded = 1,
        modelLoading = 2,
        modelUnloading = 3,
    };

    // A palette with an empty root folder named "No model loaded", shown in 3D.
    Palete();
    // Deletes the clipboard folder, then the root folder.
    ~Palete() override;

    // The palette of the current model, made at start-up; the root folder becomes the one that
    // paths are built from.
    static Palete* createModelPalette();
    static Palete* modelPalette();
    static void destroyModelPalette();

    NwObjFolder* rootFolder() const { return root_; }

    const XQHRuntimeClass* getClass() const override;
    // The root folder, the palette and the clipboard folder.
    std::size_t memUsage() const override;
    // Nine members of network objects; every other name is none of the palette's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    // The rest of the "palete" block after its keyword.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    // A palette is never copied.
    NwObj* cloneObject(int mode) override;

    // Handed to the root folder.
    NwObj* findChild(const ZYQ_TableStringEntry* name) override;
    bool canAdopt(NwObj* object) override;
    bool adopt(NwObj* object, bool created) override;
    void release(NwObj* object) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void registerWithOrigin() override;
    void propagateToDerivatives() override;
    bool visitWith(const std::function<bool(NwObj*)>& function) override;
    bool forEachContained(const std::function<bool(NwObj*)>& function) override;
    // The root folder's, after which the root folder lies in the palette again.
    void relocate() override;
    // The root folder's; in phase 1 the palette drops its own controls.
    void afterLoad(int phase) override;

    // After a model was loaded: makes the clipboard folder when missing and rebuilds the tree.
    void connectObservers();

    // Empties the current model: the root folder is rebuilt in place, empty and named "No
    // model loaded"; the clipboard folder is deleted; the tree is rebuilt.
    static void clearModel();
    // Rebuilds the model tree unless its updates are suspended; the first selected object of
    // the model stays selected in it.
    static void refreshAll();
    // Makes the object the only selected one of the model; one already selected is selected
    // in the tree.
    static void selectObjectAlone(NwObj& object);
    // The object, alone selected, shown in the model tree brought up to date: where a file
    // was read into the model or the user asked to be shown an object of the class library.
    static void refreshObjectViews(NwObj& object);
    static void suspendTreeUpdates() { ++treeSuspendCount_; }
    static void resumeTreeUpdates();

    // The clipboard folder, null until made and after a model was cleared.
    static NwObjFolder* clipboardFolder();
    static NwObjFolder* ensureClipboardFolder();

    // The model language: 3, 7, 10, 13, 16 or 24, any other code taken as 7, 0 changing
    // nothing. Member names follow: German for 10, English for all others.
    static int modelLanguageCode() { return languageCode_; }
    // The model language code of German; every other code reads English texts.
    static constexpr int germanLanguageCode = 10;
    static void setModelLanguage(int code);

    static bool unitAnimation() { return unitAnimation_; }
    static bool iconAnimation() { return iconAnimation_; }
    static bool anyAnimation() { return unitAnimation_ || iconAnimation_; }
    static void setAnimationSwitches(bool units, bool icons);

    static int modelState() { return modelState_; }
    static void setModelState(int state) { modelState_ = state; }

    // The first object of the class in the class library that is flagged primitive, else the
    // first of the class; null when none. Frames are not entered.
    static NwObj* findInClassLibrary(const XQHRuntimeClass* objectClass);
    // A new folder in the root folder, opened for kind 527, placed in 3D left of and above the
    // root folder's other objects.
    static NwObjFolder* createTopLevelFolder(const char* name, int kind);

protected:
    // A palette whose root folder has that name (a second model read beside the open one).
    explicit Palete(const char* rootName);
    // The "RootFolder" block: a fresh root folder in the old one's place reads it.
    void readRootFolder(ObjFileReader& reader);

private:
    // Destroys the root folder's content and makes it a new folder in the same place.
    void rebuildRootFolder(const char* name, int mode);

    NwObjFolder* root_ = nullptr;

    static int treeSuspendCount_;
    static int languageCode_;
    static bool unitAnimation_;
    static bool iconAnimation_;
    static int modelState_;
};
