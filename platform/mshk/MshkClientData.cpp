/*
 * Defines the destructor out of line, in one place for all callers.
 */
#include "platform/mshk/MshkClientData.h"

MshkClientData::~MshkClientData() = default;
