// A name resolver that never answers, preloaded (LD_PRELOAD) into a program a test runs: every
// getaddrinfo call waits for good, as behind a name server that has gone silent. Whatever waits
// for a lookup then waits for ever, so a test sees it as a program that does not end.
#include <netdb.h>
#include <unistd.h>

extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo**) {
  for (;;) pause();
}
