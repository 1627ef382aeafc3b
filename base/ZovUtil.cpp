#include "ZovUtil.h"

#include <sys/time.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kRingSize = 20;
constexpr int kRingBufferSize = 1024;

struct FormatRing {
    char buffers[kRingSize][kRingBufferSize];
    int last = -1;
};
thread_local FormatRing t_ring;
}  // namespace

const char* formatString(const char* format, ...) {
    t_ring.last = (t_ring.last + 1) % kRingSize;
    char* out = t_ring.buffers[t_ring.last];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, kRingBufferSize, format, args);
    va_end(args);
    if (n < 0) {
        out[0] = '\0';
    }
    return out;
}

uint64_t xMstimeGetTime() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

void AssertFatal(const char* format, ...) {
    char text[512];
    std::memset(text, 0, sizeof(text));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::printf("ZOV_FATAL: %s\n", text);
}

void zov_memcpy(void* destination, const void* source, size_t count) {
    auto* d = static_cast<unsigned char*>(destination);
    const auto* s = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < count; ++i) {
        d[i] = s[i];
    }
}

const char* avar(const char* /*format*/, ...) {
    return nullptr;
}
