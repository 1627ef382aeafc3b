#pragma once
#include <string>

namespace Zov {

// Settings of the TCP links, shared by the client and its loopback servers.
struct LinkSettings {
    // The cipher key of every link until the log-in hands out a session key.
    // Eight bytes; a shorter text is padded with zero bytes, a longer one cut.
    std::string initialKey = "hapdumex";
    // How long a connect may take before it fails, so the job thread never stalls.
    int connectTimeoutMs = 5000;
};

// A copy of the current settings (thread-safe).
LinkSettings linkSettings();
void setLinkSettings(const LinkSettings& settings);
// The initial key as the 8 bytes the cipher takes.
void linkInitialKey(unsigned char key[8]);

}  // namespace Zov
