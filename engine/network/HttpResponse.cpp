/*
 * Ties the request's lifetime to the response, which retains it on construction and releases it on
 * destruction; null is accepted.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request != nullptr) {
        m_request->retain();
    }
}

HttpResponse::~HttpResponse() {
    if (m_request != nullptr) {
        m_request->release();
    }
}

}  // namespace engine
