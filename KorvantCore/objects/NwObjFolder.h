// A folder of the model tree: class libraries, the root folder of a model, the clipboard and the
// folders users make hold classes, frames, methods, tables and further folders. A folder keeps
// its children in order and owns them, is their location, finds a child by name through an
// index built on demand, and is deleted in three phases: every Permit Delete Control inside is
// asked first, and one that answers false keeps the whole deletion from happening.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TableStringHash.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class List;

class KORVANT_CORE_API NwObjFolder : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The folder's members; its own rows get no member ids.
    static MemberTable members;
    // Creates folders by the class keyword "NwObjFolder", empty for the mode.
    static const ClassFactory::Registration factory;
    // The keywords of the folder's block.
    static KeywordTable keywords;

    enum FolderFlag : std::uint8_t {
        folderOpened = 1,          // expanded in the model tree
        folderDeleting = 2,        // the permit phase of a deletion has begun
        folderDeletionRefused = 4, // a Permit Delete Control answered false
        folderRoot = 8,            // the root folder of a model or of a library
        folderClipboard = 16,
        folderUnlocked = 32, // unlocked since the program started
        folderHiddenWhenLocked = 64,
    };

    // A folder without template: the root folder, the clipboard, new folders.
    NwObjFolder(const char* name, bool shownIn3D);
    // The copy behind cloneObject. Unless the folder is about to be read (mode 3) its children
    // are copied along in the same mode.
    NwObjFolder(NwObjFolder* source, int mode);
    // Destroys the children, the last first, and leaves the location.
    ~NwObjFolder() override;
    // A new class folder like the template (name, root flag and lock, no children), appended to
    // the target.
    static NwObjFolder* constructLike(NwObjFolder& templateFolder, NwObjFolder& target);

    // The root folder of the current model; paths are built and resolved from it.
    static NwObjFolder* rootFolder();
    static void setRootFolder(NwObjFolder* folder);
    // While an object file is written, folders write only their children that carry the
    // temporary mark: the saved object and what it needs.
    static void setWritingMarkedChildren(bool on);
    // Whether an object or library file is being written rather than a model.
    static bool isWritingMarkedChildren();
    // The folder name of the model's language.
    static const char* defaultName();

    const XQHRuntimeClass* getClass() const override;
    // The name; cut to size - 4 bytes and "..." when it does not fit.
    void printOn2(char* buffer, std::size_t size) const override;
    using Object::printOn2;
    // The folder with every child.
    std::size_t memUsage() const override;
    // The folder's rows, then those of network objects less the names it hides.
    std::unique_ptr<MemberList> memberTable() override;
    // RootFolder, HiddenWhenInLockedFolder and NumNodes; the other names go to the base.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    // The "NwObjFolder" block with the children's blocks. Reading takes the rest of the block
    // after its keyword; a child that cannot be read is skipped.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    NwObj* findChild(const ZYQ_TableStringEntry* name) override;
    // Marks the folder and then every child not yet marked, the last first.
    void prepareDelete(TolvaneObject* root) override;
    // Ends the permit phase, or frees the folder once the prepare phase has ended.
    void finishDelete() override;
    NwObj* cloneObject(int mode) override;
    // The folder, then every child.
    void registerWithOrigin() override;
    // Every child without origin; a folder has nothing of its own to pass on.
    void propagateToDerivatives() override;
    // The folder, then every child.
    void relocate() override;
    void afterLoad(int phase) override;
    // Every child.
    void notifyAttributeObservers(int phase) override;
    // Alive when every child is alive and the folder is not marked.
    bool checkNotDeleted(bool showMessage) override;
    // The permit phase of the three-phase deletion.
    void deleteObject() override;
    void refuseDeletion() override { setFolderFlag(folderDeletionRefused, true); }
    // Here and in every frame and folder inside.
    void clearDeleteMarks() override;
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }
    // Mode 1 is a change by the user, who is told why a name is refused.
    bool setName(const char* name, int mode) override;
    // Not free when a member of the folder or a child has the name.
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // Any object but the folder itself and the folders above it.
    bool canAdopt(NwObj* object) override;
    // Inserts a new child under a name free in the folder; a created one runs its Constructor
    // Control (not in the clipboard).
    bool adopt(NwObj* object, bool created) override;
    void release(NwObj* object) override;
    void pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                     NwObj* changed) override;
    // A folder replaces only a folder (9294), and not when a sub-folder on one side meets an
    // object of its name that is no folder on the other (9295); then as any class.
    bool checkCanReplace(NwObj& target, TransientObject& result) override;
    // Joins this folder's objects into the old folder: each goes into the old tree's folder of
    // the same path, made like its own when missing, and takes over from an object of its name
    // there, which it replaces. This folder keeps only empty sub-folders; the caller deletes it.
    void takeOverFrom(NwObj& old, bool copyValues) override;
    bool visitWith(const std::function<bool(NwObj*)>& function) override;
    bool forEachContained(const std::function<bool(NwObj*)>& function) override;

    // The first child of that name in tree order.
    NwObj* findChild(const char* name);
    // Appends without further steps, as trees are built.
    void appendChild(NwObj* object);
    // Creates an object of the class named in the internal class list and adopts it as created;
    // null for an unknown name or a refused adoption.
    NwObj* createObjectOfInternalClass(const char* className);
    // The new object takes the old one's place among the children; nothing happens when the old
    // one is not here.
    void replaceChild(NwObj* oldObject, NwObj* newObject);
    // Whether a sub-folder of this folder, at any depth, meets an object of its name that is no
    // folder in the other folder's tree.
    bool hasSubFolderConflict(NwObjFolder& other);
    // This folder (the clipboard folder as a rule) holds copies of the objects, the last first,
    // in place of what it held: moving units are not copied, nor connectors without both ends.
    // Their paths, one a line, are appended to `paths` when given. A cut then deletes the
    // objects themselves; a cut of an object that cannot be deleted copies nothing (8597). False
    // when refused.
    bool copyObjectsInto(const std::vector<NwObj*>& objects, bool cut, std::string* paths);
    // The table form of pasteClipboard: a table loses its content; then row i of column 1 names
    // the i-th pasted object by its path.
    static void writePastedIntoTable(List& list, const std::vector<NwObj*>& pasted);
    // A folder loaded in place of the old one takes the old one's controls, observer methods,
    // position, root and hidden flags and, listed in `changed` when it differs, its 3D setting;
    // the two exchange their library records and lock texts, so that the old folder goes with
    // the loaded ones.
    void takeFolderSettings(NwObjFolder& old, std::vector<NwObjFolder*>& changed);
    // Copies every object of the source folder (the clipboard folder) into this folder, the last
    // first; a folder that would end up inside itself is refused (8624) and the others are
    // pasted. The pasted objects, in a vector that the next paste reuses; null when none.
    const std::vector<NwObj*>* pasteFrom(NwObjFolder& source);
    // Rebuilds the model tree when the folder belongs to the current model; true.
    bool refreshOpenDialog() override;
    // A folder has no dialog: it opens in the model tree, with the folders above it.
    bool openDialog();
    // The folder that locks the place: walking up from `start` (frames passed), the first folder
    // with a lock text of its own, when that text is not empty and the folder has not been
    // unlocked since the program started; null when the place is open.
    static NwObjFolder* lockingFolder(NwObj* start);
    // The first folder with a lock text of its own, walking up from `start` (frames passed);
    // null when none has one.
    static NwObjFolder* lockOwner(NwObj* start);
    // A locked folder met by an edit: tells the user and, while Shift is held, asks for the
    // password until it is right (the folder is then unlocked until the program ends) or the
    // question is cancelled; 0 when it is unlocked now, 1 when it stays locked.
    int askUnlockPassword();
    int askUnlockPassword(bool shiftHeld);
    // Whether the password, enciphered, gives the folder's lock text.
    bool isLockPassword(std::string_view password) const;
    // Locks the folder with the password, or unlocks it with the right one (8184 otherwise);
    // locking with a password offers to encrypt the methods inside. False when refused.
    bool lockLibrary(bool lock, const char* password);
    // Where a class derived into the folder goes: the folder itself unless it is locked, else
    // an unlocked folder of the locking folder ("public" first), made as "Public" when none is.
    static NwObjFolder* unlockedFolderFor(NwObjFolder& folder);
    // Asked before a folder that is or holds libraries moves (into `target`, or null for a new
    // name): false when the user cancels or a library would land inside another.
    bool confirmLibraryPathChange(NwObjFolder* target);
    // Encrypts with the password every method of the subtree that has a source of its own and
    // lies in no primitive object.
    void encryptMethods(const char* password);
    // Moves the child to the place of the other child, which moves on by one.
    void moveChildBefore(NwObj* child, NwObj* other);
    // Moves the child to the position, clamped to the count.
    void moveChildTo(NwObj* child, std::int32_t position);
    // A child was renamed: the index is rebuilt at the next lookup, the tree at once.
    void childRenamed() override;
    // Appends every object of the subtree that is no folder, is of the included class (any
    // class without one) and not of the excluded class.
    void collectObjects(std::vector<NwObj*>& objects, const XQHRuntimeClass* include,
                        const XQHRuntimeClass* exclude) const;
    // Shows every object of the subtree but the folders to the function, until it answers false.
    bool visitUntil(const std::function<bool(NwObj*)>& function) const;
    void forEachObject(const std::function<void(NwObj*)>& function) const;
    // The folder, then its sub-folders from the last to the first, until the function answers
    // false.
    bool visitFolders(const std::function<bool(NwObjFolder*)>& function);
    std::int32_t childCount() const { return static_cast<std::int32_t>(children_.size()); }
    NwObj* childAt(std::int32_t index) const { return children_[index]; }
    std::uint8_t folderFlags() const { return folderFlags_; }
    bool hasFolderFlag(FolderFlag flag) const { return (folderFlags_ & flag) != 0; }
    void setFolderFlag(FolderFlag flag, bool on);
    // Null for a folder without lock; an empty text for one explicitly unlocked.
    const std::optional<std::string>& lockText() const { return lockText_; }
    void setLockText(std::optional<std::string> text) { lockText_ = std::move(text); }
    // The record that makes the folder a class library; null for other folders.
    const LibraryInfo* libraryInfo() const { return libraryInfo_.get(); }
    // Null removes the record: the folder stops being a library.
    void setLibraryInfo(std::unique_ptr<LibraryInfo> info) { libraryInfo_ = std::move(info); }

private:
    enum LikeTemplate { likeTemplate };
    NwObjFolder(NwObjFolder* templateFolder, int mode, LikeTemplate);

    // Switches the folder, and the folders above it, on in 3D for a child shown in 3D; refused
    // while the folder's origin is not shown in 3D.
    void showIn3D();
    // Whether pasting the folder here would put it inside itself.
    bool wouldContainItself(NwObjFolder& pasted);
    void insertChild(std::size_t position, NwObj* object);
    // Performs one of the folder's own members, its arguments checked.
    bool accessFolderMember(std::int32_t id, MemberAccess& request);
    // "lockFolder", "setLibraryInfo" and "getLibraryInfo".
    void lockFolder(MemberAccess& request);
    void changeLibraryInfo(MemberAccess& request);
    void answerLibraryInfo(MemberAccess& request);
    // A library moved or renamed: the user says whether it stays the same library.
    void askLibraryPathChanged(const std::string& oldPath, const std::string& newPath);
    // "loadObjectAs": the object file named by the first argument, loaded into this folder;
    // the answer is the loaded object's path, or the loader's error.
    void loadObjectFile(MemberAccess& request);
    void readChildren(ObjFileReader& reader);
    void takeIn(NwObj* object);
    void rebuildChildIndex();

    std::vector<NwObj*> children_;
    bool childIndexValid_ = false;
    std::uint8_t folderFlags_ = 0;
    TableStringHash childIndex_;
    std::string name_;
    std::optional<std::string> lockText_;
    std::unique_ptr<LibraryInfo> libraryInfo_;
};
