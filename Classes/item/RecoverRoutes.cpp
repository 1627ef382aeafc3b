/*
 * Holds the installed routes without owning them, so they must outlive their use; while none are
 * set, one shared default object answers.
 */
#include "RecoverRoutes.h"

namespace item {

namespace {

const RecoverRoutes* installed = nullptr;

}  // namespace

const RecoverRoutes& recoverRoutes() {
    static const RecoverRoutes defaults;
    return installed != nullptr ? *installed : defaults;
}

void setRecoverRoutes(const RecoverRoutes* routes) {
    installed = routes;
}

}  // namespace item
