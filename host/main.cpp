// Desktop host of the client. Until the log-in road is in place it starts the
// base library and reports the client's version.
#include <cstdio>

#include "ZovUtil.h"

int main() {
    std::printf("zov client %s started at %llu ms\n", ZOV_VERSION,
                static_cast<unsigned long long>(xMstimeGetTime()));
    return 0;
}
