#pragma once
// The standard MD5 digest (RFC 1321) over libcrypto: update with bytes, then
// finalize, then read the digest. Used for request signatures, not secrecy.
#include <cstddef>
#include <string>

struct evp_md_ctx_st;

class MD5 {
  public:
    MD5();
    // The digest of text, finalized.
    explicit MD5(const std::string& text);
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    // Ignored after finalize.
    void update(const unsigned char* bytes, size_t length);
    void update(const std::string& text);
    void finalize();

    // 32 lower-case hexadecimal digits; before finalize an error line on the
    // error stream and "".
    std::string hex_digest() const;
    // The 16 digest bytes; before finalize an error line and "".
    std::string raw_digest() const;

  private:
    bool notFinalized(const char* call) const;

    evp_md_ctx_st* m_ctx;
    unsigned char m_digest[16] = {};
    bool m_finalized = false;
};
