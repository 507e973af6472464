/*
 * Sets the glibc fast-bin limit to zero on Linux; elsewhere nothing.
 */
#include "HeapTuning.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>

void TuneHeapAtStart() { mallopt(M_MXFAST, 0); }

#else

void TuneHeapAtStart() {}

#endif
