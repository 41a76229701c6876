// Whether a service pack may lie over the installed release, from the version the core
// library carries: the release must be 14.0, and a higher service-pack level installed asks
// first. A library without a version is not judged.
#pragma once

#include <filesystem>

class ReleaseCheck {
public:
    enum class Verdict { goOn, otherRelease, newerInstalled };

    static Verdict judge(const std::filesystem::path& coreLibrary, int servicePack);
};
