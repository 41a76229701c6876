// The modal choice of methods: a prompt over a list of rows to pick one or several from, OK and
// Cancel.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_PLATFORM_API ChoiceWindow {
public:
    // The numbers of the chosen rows, from 1 and ascending; none on Cancel or when no window can
    // be shown. Without several, at most one row can be chosen. An empty title shows the
    // system's name; a preselected row (from 1) starts chosen.
    static std::optional<std::vector<int>> choose(std::string_view prompt,
                                                  const std::vector<std::string>& rows,
                                                  bool several, std::string_view title = {},
                                                  int preselected = 0);
};
