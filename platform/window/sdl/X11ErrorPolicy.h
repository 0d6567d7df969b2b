#pragma once
// What happens on an X protocol error. The server reports an error after the
// request that caused it, often about a window that went away meanwhile: a
// client that asked for our selection and quit before SDL answered, or a
// popup of ours closed while a request about it was on its way. Xlib's default
// handler ends the program on any of them; the window system carries on.

namespace platform {

// From now on every X error is written to stderr and counted, and the program
// goes on. SDL puts its own handler back when its video part shuts down.
void KeepRunningOnX11Errors();

// How many X errors were let pass since the program started.
int IgnoredX11Errors();

}  // namespace platform
