/*
 * Falls back to a constant default object while no queries are installed; the installed pointer is
 * not owned.
 */
#include "CardQueries.h"

namespace item {

namespace {
const CardQueries g_defaults;
const CardQueries* g_installed = nullptr;
}  // namespace

const CardQueries& cardQueries() {
    return g_installed != nullptr ? *g_installed : g_defaults;
}

void setCardQueries(const CardQueries* queries) {
    g_installed = queries;
}

}  // namespace item
