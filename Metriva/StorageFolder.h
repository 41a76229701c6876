#pragma once

#include <string>
#include <vector>

// The per-user folder that holds the storage and cache files, and the path rules around it.
namespace Metriva {

// The alternate folder when set, else the per-user data folder (computed once per process,
// created owner-only); empty when it cannot be had.
std::string storageFolder();
// Backslashes become slashes; takes effect at once.
void setAlternateFolder(const std::string& path);
std::string joinPath(const std::string& folder, const std::string& name);
// Empty while the storage folder is.
std::string storagePath(const std::string& name);
void listFolder(const std::string& folder, std::vector<std::string>& names);
bool fileExists(const std::string& path);

} // namespace Metriva
