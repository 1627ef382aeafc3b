#pragma once
// What `HttpClient` hands back for one request: whether it succeeded (the
// transfer completed with a 2xx status), the status, the body and, for a
// failure, a readable reason. It holds its request.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
  public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool succeed) { m_succeed = succeed; }
    // 0 when no status line came (the connection failed).
    long getResponseCode() const { return m_code; }
    void setResponseCode(long code) { m_code = code; }
    const std::vector<char>& getResponseData() const { return m_data; }
    std::vector<char>& responseData() { return m_data; }
    // Empty on success.
    const std::string& getErrorBuffer() const { return m_error; }
    void setErrorBuffer(const std::string& error) { m_error = error; }

  private:
    HttpRequest* m_request;  // retained
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_data;
    std::string m_error;
};

}  // namespace engine
