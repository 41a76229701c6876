// A light model object that stands for another: the method language receives one for a
// sub-member of an object (its 3D attributes, for one). It forwards member access, observers and
// the path to the object it is bound to through a link, and answers neutrally once that object
// is gone. Binding one takes the shared instance when it is free and allocates otherwise;
// deleting one frees an allocated instance and only marks the shared one free.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

class ObjLink;

class KORVANT_CORE_API TolvaneObjectAccess : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // Message of every access once the object is gone.
    static constexpr std::uint32_t deletedMessage = 8046;
    static constexpr const char* deletedPath = "<DELETED>";

    // Bound to the target; the shared instance when it is free.
    static TolvaneObjectAccess* bind(TolvaneObject* target);
    // Frees an allocated instance and marks the shared one free; the destructor runs either way.
    static void operator delete(void* block);

    // Releases the link.
    ~TolvaneObjectAccess() override;

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;
    void removeObserver(const Object* observer, std::uint64_t handle) override;
    std::optional<std::string> getPath() const override;
    // Deleting an access object deletes it at once.
    void finishDelete() override;

    // The bound object, null once it is gone.
    TolvaneObject* target() const;

    // Values of the method language that own an access object hold one reference each; the
    // last one dropped deletes it.
    void addReference() { ++references_; }
    void dropReference();
    std::int32_t references() const { return references_; }
    static bool sharedInstanceInUse();

protected:
    explicit TolvaneObjectAccess(TolvaneObject* target);

private:
    ObjLink* link_;
    std::int32_t references_ = 0;
};
