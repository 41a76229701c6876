#include "install/ReleaseCheck.h"

#include "platform/paths/VersionResource.h"

ReleaseCheck::Verdict ReleaseCheck::judge(const std::filesystem::path& coreLibrary,
                                          int servicePack) {
    const std::optional<VersionStamp> stamp = VersionResource::read(coreLibrary);
    if (!stamp)
        return Verdict::goOn;
    if (stamp->major() != 14 || stamp->minor() != 0)
        return Verdict::otherRelease;
    if (stamp->release() > static_cast<unsigned>(servicePack))
        return Verdict::newerInstalled;
    return Verdict::goOn;
}
