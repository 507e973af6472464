#pragma once
// Fast bins of the C library's heap are switched off: small freed blocks
// otherwise wait there until some thread asks for a large block and merges
// them all at once, and after a pass freed many small blocks that thread
// may be the window's. Without fast bins each block is merged when it is
// freed, by the thread that frees it. The lists' phrases no longer live in
// small blocks, so this matters far less than it did, but the probe in
// bench/ (quillet-listprobe, QUILLET_BENCH_PLAIN_HEAP=1 for the plain heap)
// still finds sorting a 1M list about a third faster with it and the other
// commands no slower.
//
// First thing in main. Does nothing where the C library has no such setting.
void TuneHeapAtStart();
