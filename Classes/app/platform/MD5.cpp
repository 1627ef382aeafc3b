#include "MD5.h"

#include <openssl/evp.h>

#include <cstdio>

MD5::MD5() : m_ctx(EVP_MD_CTX_new()) {
    if (m_ctx) {
        EVP_DigestInit_ex(m_ctx, EVP_md5(), nullptr);
    }
}

MD5::MD5(const std::string& text) : MD5() {
    update(text);
    finalize();
}

MD5::~MD5() {
    EVP_MD_CTX_free(m_ctx);
}

void MD5::update(const unsigned char* bytes, size_t length) {
    if (m_finalized || !m_ctx || (!bytes && length > 0)) {
        return;
    }
    EVP_DigestUpdate(m_ctx, bytes, length);
}

void MD5::update(const std::string& text) {
    update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void MD5::finalize() {
    if (m_finalized || !m_ctx) {
        return;
    }
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_ctx, m_digest, &length);
    m_finalized = length == sizeof(m_digest);
}

bool MD5::notFinalized(const char* call) const {
    if (m_finalized) {
        return false;
    }
    std::fprintf(stderr, "MD5::%s:  Can't get digest if you haven't finalized the digest!\n", call);
    return true;
}

std::string MD5::hex_digest() const {
    if (notFinalized("hex_digest")) {
        return std::string();
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned char b : m_digest) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string MD5::raw_digest() const {
    if (notFinalized("raw_digest")) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(m_digest), sizeof(m_digest));
}
