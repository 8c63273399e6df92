// frostfire: the game's entry point. See README.md for the options.
#include <iostream>

#include "app/DumpSave.h"
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  if (parsed.options->dumpSave)
    return DumpSave(parsed.options->dataDir, parsed.options->contentDir, std::cout, std::cerr);
  if (!parsed.options->prepareLevel.empty()) return PrepareLevelFile(*parsed.options);
  return RunGame(*parsed.options);
}
