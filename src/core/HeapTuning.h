#pragma once
// The window keeps millions of phrases, each its own small allocation, and
// fills them on a worker thread. With the C library's defaults that thread
// gets an arena of its own that grows 4 KB at a time, and every page costs a
// fault: on a 1M-line import the faults were half of the time. Large pages
// for the heap (one arena, grown in 2 MB pages where the system allows it)
// take that away. The C library reads these settings only when a process
// starts, so the program starts itself once more with them, and gives its
// children back the environment it was started with.
//
// Fast bins are switched off as well: small freed blocks otherwise wait
// there until some thread asks for a large block and merges them all at
// once. After a pass freed millions of phrases that thread was the window's,
// frozen for over a second; without fast bins each block is merged when it
// is freed, by the thread that frees it.
#include <optional>
#include <string>

// The GLIBC_TUNABLES value that asks for the tuned heap, given the current
// one (null when unset); nothing when the current one already decides on
// large pages, as a user or developer who set it wants it.
std::optional<std::string> TunedHeapTunables(const char* current);

// First thing in main, before any file or thread is opened: starts the
// program again with the tuned heap (same arguments) when it was not started
// so; on the second start puts the environment back as it was. Fast bins are
// switched off in any case. Does nothing where the C library has no such
// settings; when starting again fails, the program goes on as it is.
void TuneHeapAtStart(char** argv);
