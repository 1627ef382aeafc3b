/*
 * Holds the one LoginHooks set, created empty on first use.
 */
#include "LoginHooks.h"

namespace net {
LoginHooks& loginHooks() {
    static LoginHooks hooks;
    return hooks;
}
}  // namespace net
