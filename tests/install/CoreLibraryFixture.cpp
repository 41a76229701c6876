// A core library file of one release, for the installer's release test.
#include "platform/paths/VersionResource.h"

KORVANT_VERSION_NOTE(STAMP_MAJOR, STAMP_MINOR, STAMP_RELEASE, STAMP_BUILD)
