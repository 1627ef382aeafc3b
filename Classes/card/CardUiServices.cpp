/*
 * Holds the services in use without owning them, and falls back to a built-in object for null.
 */
#include "CardUiServices.h"

namespace card {

namespace {
CardUiServices g_defaults;
CardUiServices* g_services = &g_defaults;
}  // namespace

CardUiServices& cardUiServices() {
    return *g_services;
}

void setCardUiServices(CardUiServices* services) {
    g_services = services == nullptr ? &g_defaults : services;
}

}  // namespace card
