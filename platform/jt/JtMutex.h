// The toolkit's mutex. A failure to lock raises std::system_error, which is what the toolkit's
// callers expect of it.
#pragma once

#include <mutex>

using JtMutex = std::mutex;
