// What the record check would replace in a stored player record (a level above its table, a
// list past its bound...): the game's start run on a copy of the record in memory, with the
// check's warnings collected. Nothing is written anywhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line per replaced value ("/capacityLevel is 1000000, which the game cannot use; it uses 3
// instead"); empty, with the reason in *error when the level cannot be loaded from `contentDir`.
std::vector<std::string> PreviewRecordCheck(const std::filesystem::path& contentDir, const std::string& recordText,
                                            std::string* error);
