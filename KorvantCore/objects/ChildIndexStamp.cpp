#include "KorvantCore/objects/ChildIndexStamp.h"

// Starts above zero, so that an empty remembered answer never counts as current.
std::uint64_t ChildIndexStamp::stamp_ = 1;
std::uint64_t ChildIndexStamp::nameReleases_ = 1;
