/*
 * Compares the write time of the running program with those of the libraries it has loaded.
 * programIsCurrent joins the other three: it finds the build folder above the program, lists the
 * loaded libraries and keeps the newer ones inside that folder. What cannot be determined, such as
 * a missing file time, never counts against the program.
 */
#include "tests/support/StaleLibraryCheck.h"

#include <algorithm>
#include <iostream>
#include <link.h>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> StaleLibraryCheck::newerLibraries(const fs::path& program,
                                                        const std::vector<fs::path>& libraries,
                                                        const fs::path& buildFolder) {
    std::vector<fs::path> newer;
    std::error_code error;
    const fs::file_time_type built = fs::last_write_time(program, error);
    if (error)
        return newer;
    const fs::path folder = fs::weakly_canonical(buildFolder, error);
    for (const fs::path& library : libraries) {
        const fs::path path = fs::weakly_canonical(library, error);
        if (error)
            continue;
        const auto [end, inside] = std::mismatch(folder.begin(), folder.end(), path.begin());
        // Whole path components are compared, so build2 is not taken for a part of build.
        if (end != folder.end())
            continue;
        const fs::file_time_type written = fs::last_write_time(path, error);
        // Equal times pass; only a strictly later library is named.
        if (!error && written > built)
            newer.push_back(path);
    }
    return newer;
}

std::vector<fs::path> StaleLibraryCheck::loadedLibraries() {
    std::vector<fs::path> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            // The main program is reported with an empty name and is left out.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<fs::path>*>(found)->emplace_back(info->dlpi_name);
            // Zero continues the walk; any other value would end it at this object.
            return 0;
        },
        &libraries);
    return libraries;
}

fs::path StaleLibraryCheck::buildFolderOf(const fs::path& program) {
    std::error_code error;
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder / "CMakeCache.txt", error))
            return folder;
        // The parent of the root is the root itself, so the loop would not end without this. A
        // relative path ends at the empty one instead.
        if (folder == folder.root_path())
            break;
    }
    return {};
}

bool StaleLibraryCheck::programIsCurrent() {
    std::error_code error;
    const fs::path program = fs::canonical("/proc/self/exe", error);
    const fs::path buildFolder = error ? fs::path() : buildFolderOf(program);
    // Outside a build there is nothing to compare with.
    if (buildFolder.empty())
        return true;
    const std::vector<fs::path> newer = newerLibraries(program, loadedLibraries(), buildFolder);
    for (const fs::path& library : newer)
        std::cerr << library.string()
                  << " was built after this program, which may hold other layouts of its "
                     "classes: build the program again\n";
    return newer.empty();
}
