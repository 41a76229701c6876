// One failure profile as an object of the method language. Each profile has at most one, made
// when first asked for; it keeps standing for its profile for as long as any value holds it,
// and answers 8046 once the profile is gone.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <optional>
#include <string>

class Failure;

class KORVANT_CORE_API FailureAccess : public TolvaneObjectAccess {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    // The profile holds the first reference.
    explicit FailureAccess(Failure& profile);

    const XQHRuntimeClass* getClass() const override;
    Failure* profile() const { return profile_; }
    // The profile is destroyed: the access stands for nothing and the profile's reference goes.
    void profileGone();

    bool accessMember(MemberAccess& request) override;
    // The table is probed for access only: kinds are the plain object's.
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The object's path, ".failures." and the profile's name; "<DELETED>" once it is gone.
    std::optional<std::string> getPath() const override;

private:
    void readMember(std::int32_t id, MemberAccess& request);
    void writeMember(std::int32_t id, MemberAccess& request);
    void accessTime(std::int32_t id, MemberAccess& request);

    Failure* profile_;
};
