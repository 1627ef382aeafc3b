#pragma once
// Small free helpers of the base library: formatting, wall-clock time, fatal
// reports and byte copies.
#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#define ZOV_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ZOV_PRINTF(fmt, args)
#endif

// Formats into the next of 20 rotating 1024-byte buffers and returns it; the
// text stays valid for 20 further calls on the same thread (the ring is per
// thread, so worker threads never overwrite the main thread's texts).
const char* formatString(const char* format, ...) ZOV_PRINTF(1, 2);

// Wall-clock milliseconds since the epoch.
uint64_t xMstimeGetTime();

// Prints "ZOV_FATAL: <message>" to standard output and returns normally.
void AssertFatal(const char* format, ...) ZOV_PRINTF(1, 2);

// Copies count bytes one at a time, first to last.
void zov_memcpy(void* destination, const void* source, size_t count);

// Kept for callers of the old interface: always returns null.
const char* avar(const char* format, ...);
