// The solid converter's console: every message is one line with its severity in front, flushed
// at once so that a caller reading the output sees it before the program ends.
#pragma once

#include <string>

enum class Severity { fatal, error, warning, info };

void writeConsoleLine(Severity severity, const std::string& text);
