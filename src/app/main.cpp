// frostfire: the game's entry point. See README.md for the options.
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return RunGame(*parsed.options);
}
