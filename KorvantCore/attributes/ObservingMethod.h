// An observer method of an object: when the attribute it watches changes, the method that its
// path names is called with the object as "@" and, by the method's number of parameters, the
// new value, or the attribute's text and the old value, or the text, the old and the new value.
// It registers with its subject (the owner, or a lane of a two-lane track) and keeps the value
// seen last, so that writing the same value again calls nothing. One inherited from the owner's
// origin is shared: its path is the origin's and nothing of it is saved.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <string>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class TolvaneObject;

class KORVANT_CORE_API ObservingMethod : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static constexpr std::uint32_t missingMethodMessage = 8329;
    static constexpr const char* unknownValueText = "(?)";

    // A copy of the origin's for the owner: mode 4 keeps the origin's shared flag, mode 2
    // makes it own, the other modes share. Null makes an unread own one (file reading).
    ObservingMethod(const ObservingMethod* origin, NwObj* owner, int copyMode);
    // A new own observing method; the path is taken over (null: void).
    ObservingMethod(PathVar* path, char side, const ZYQ_TableString& attribute, NwObj* owner);
    ObservingMethod(const ObservingMethod&) = delete;
    ObservingMethod& operator=(const ObservingMethod&) = delete;
    // Unregisters itself.
    ~ObservingMethod() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    // The block's line: "1" for a shared one, else "0", the side letter, the attribute's name
    // and the path.
    void writeTo(ObjFileWriter& writer) const;
    // After the line's first word, consumed by the caller: whether it was "1" (shared).
    void readFrom(ObjFileReader& reader, bool shared);

    // The attribute name, with "A." or "B." before it on a lane.
    std::string attributeText() const;
    const ZYQ_TableString& attribute() const { return attribute_; }
    char side() const { return side_; }
    bool isShared() const { return shared_; }
    // The path of its method; null is void.
    const PathVar* methodPath() const { return path_; }
    NwObj* owner() const { return owner_; }
    TolvaneObject* watchedObject() const { return watched_; }
    const TransientObject& oldValue() const { return oldValue_; }

    // An inherited one takes lane, attribute and path of the origin's entry.
    void shareWith(const ObservingMethod& origin);
    // Gets a path of its own: a copy of the one it shares, or the given one (taken over).
    void makeOwn(PathVar* path);
    // Replaces its own path (taken over).
    void replacePath(PathVar* path);
    // Registers with its subject; false when the subject refuses the attribute.
    bool connect();
    // Leaves its subject.
    void disconnect();
    // Reads the watched attribute into the old value without calling the method.
    void refresh();
    // Relocates an own path read from a file or copied.
    void relocate();
    // Whether both name the same method: equal paths, or this one names nothing and the other
    // is void.
    bool hasEqualPath(const PathVar* other) const;

    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;

private:
    TolvaneObject* subject() const;
    void readWatched(TransientObject& into);
    void callMethod(TransientObject& newValue);

    PathVar* path_ = nullptr;
    ZYQ_TableString attribute_;
    std::uint64_t id_ = 0; // 0 while not registered
    NwObj* owner_;
    TransientObject oldValue_;
    TolvaneObject* watched_ = nullptr;
    char side_ = 0;
    bool shared_ = false;
    // While its method is called: set when the observer goes meanwhile.
    bool* goneWhileTold_ = nullptr;
};
