/*
 * Holds the process-wide pointer to the log stream, starting at std::clog.
 */
#include "platform/jt/JtLogStreamMgr.h"

#include <iostream>

std::ostream* Jt::LogStreamMgr::s_pOStream = &std::clog;
