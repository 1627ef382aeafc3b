/*
 * Keeps the callback's target retained while the request holds it.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (m_target != nullptr) {
        m_target->release();
    }
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    // Retained first, so passing the current target again cannot free it.
    if (target != nullptr) {
        target->retain();
    }
    if (m_target != nullptr) {
        m_target->release();
    }
    m_target = target;
    m_callback = std::move(callback);
}

}  // namespace engine
