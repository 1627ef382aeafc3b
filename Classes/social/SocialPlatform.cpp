/*
 * Keeps a plain pointer to the installed platform listener, so that object must outlive its
 * installation.
 */
#include "SocialPlatform.h"

namespace {
SocialPlatform g_defaultPlatform;
SocialPlatform* g_platform = &g_defaultPlatform;
}  // namespace

SocialPlatform& socialPlatform() {
    return *g_platform;
}

void setSocialPlatform(SocialPlatform* platform) {
    g_platform = platform != nullptr ? platform : &g_defaultPlatform;
}
