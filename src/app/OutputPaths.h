// The files a run writes on request (--report, --report-plot, --record, --screenshot, --ui-dump) must not
// be the data folder's own: writing one there would overwrite the store, its journals, the lock,
// the log or the settings.
#pragma once

#include <filesystem>
#include <string>

// Why `output` is one of the data folder's own files (its path, a link to one, or another name
// of the same file); empty when it is not.
std::string DataFolderFileReason(const std::filesystem::path& output, const std::filesystem::path& dataDir);
