#include "platform/paths/PathContainment.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> resolved(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return std::nullopt;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error)
        return std::nullopt;
    return canonical;
}

} // namespace

bool PathContainment::liesWithin(const fs::path& path, const fs::path& folder) {
    const std::optional<fs::path> outer = resolved(folder);
    const std::optional<fs::path> inner = outer ? resolved(path) : std::nullopt;
    if (!inner)
        return false;
    auto [inOuter, inInner] =
        std::mismatch(outer->begin(), outer->end(), inner->begin(), inner->end());
    // A trailing separator of the folder leaves an empty last element.
    return inOuter == outer->end() || (std::next(inOuter) == outer->end() && inOuter->empty());
}
