/*
 * Keeps one process-wide count of log-outs, which nothing here resets.
 */
#include "MovraThirdPlatform.h"

namespace {
int g_logOuts = 0;
}  // namespace

void MovraThirdPlatform::VnLogOut() {
    ++g_logOuts;
}

int MovraThirdPlatform::logOutCount() {
    return g_logOuts;
}
