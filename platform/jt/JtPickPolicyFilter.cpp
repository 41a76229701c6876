/*
 * Gives the filter interface's virtual destructor its one out-of-line definition.
 */
#include "platform/jt/JtPickPolicyFilter.h"

JtPickPolicyFilter::~JtPickPolicyFilter() = default;
