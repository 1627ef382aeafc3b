#pragma once
// One HTTP request for `HttpClient`: the URL, a tag the caller reads back from
// the response, and the callback that gets the response on the main thread.
// The callback's target is retained for as long as the request lives, so the
// object that asked is still there when its answer comes.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    enum class Type { GET, UNKNOWN };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // Count 1, owned by the caller, as every new Ref.
    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }

    // The target (may be null) is retained until the request goes; the one
    // given before is released.
    void setResponseCallback(Ref* target, Callback callback);
    Ref* getTarget() const { return m_target; }
    const Callback& getCallback() const { return m_callback; }

  private:
    Type m_type = Type::GET;
    std::string m_url;
    std::string m_tag;
    Ref* m_target = nullptr;  // retained
    Callback m_callback;
};

}  // namespace engine
