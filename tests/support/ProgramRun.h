// RunProgram: the frostfire program run as a newcomer runs it, through the shell, with standard
// output and standard error gathered together, and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramRun {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// `arguments` go to the program as the shell splits them; `environment` ("NAME=value ...")
// comes before it on the command line.
inline ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
  std::string command = environment + (environment.empty() ? "" : " ") + FROSTFIRE_BINARY + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start " + command};
  std::string output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
