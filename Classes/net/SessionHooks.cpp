#include "SessionHooks.h"

namespace net {
SessionHooks& sessionHooks() {
    static SessionHooks hooks;  // built on first use, so registrars of any library may fill it
    return hooks;
}
}  // namespace net
