// Where the toolkit writes what it reports as text: the standard log unless the application
// points it elsewhere; null writes nothing.
#pragma once

#include "platform/jt/JtExport.h"

#include <iosfwd>

namespace Jt {

class JT_API LogStreamMgr {
public:
    static std::ostream* s_pOStream;
};

} // namespace Jt
