// StopRequest: the process-wide request to stop that SIGINT and SIGTERM raise. A signal handler
// may only set a lock-free flag, so this is the engine's one documented global: the program's
// handler raises it, and long loads poll it between steps to give up cleanly instead of
// finishing minutes of work that nobody waits for.
#pragma once

namespace StopRequest {

void Raise() noexcept;  // safe inside a signal handler
bool Raised() noexcept;
void Clear() noexcept;  // for tests, which raise it by hand

}  // namespace StopRequest
