#pragma once
// SDL wakes its event loop from other threads with a message sent to the
// window it last created; the loop, woken by something else at that moment,
// may destroy that window (a tip, a menu) before the X server gets the
// message. The server then answers BadWindow, and Xlib's default handler
// ends the process for a wakeup that was no longer needed.
namespace platform {

// From here on such a BadWindow of a sent event is dropped; every other X
// error goes to the handler that was installed before (SDL's, then Xlib's).
// Call after SDL's video is up on X11; harmless more than once.
void DropLostWakeups();

}  // namespace platform
