/*
 * Keeps named secrets in a map in memory and mirrors the whole map, enciphered, to a file in the
 * writable path. The constructor first reads or makes the 32-byte key, then opens each stored line
 * into the map; lookups are answered from memory alone. A change goes through the map and then
 * rewrites the complete values file. Without a usable key nothing is read or written, and the map
 * lives only as long as the process.
 */
#include "ProtectedStore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "Trace.h"
#include "ZBase64.h"
#include "engine/files/FileUtils.h"

namespace {
// Created by the first `getInstance` and freed by `destroyInstance`, with no lock around either. A
// pointer kept from before `destroyInstance` dangles afterwards.
ProtectedStore* g_store = nullptr;

// A sealed value is laid out as IV (12 bytes), tag (16), ciphertext, and the whole is then Base64
// text. A 5-byte secret thus makes 12 + 16 + 5 = 33 raw bytes. Changing either size makes the
// values already stored unreadable.
constexpr size_t kIv = 12;
constexpr size_t kTag = 16;

// Writes a whole file readable only by the user, through a temporary and a rename.
bool writePrivate(const std::string& path, const std::string& data) {
    // The temporary sits beside its target, so the rename stays within one file system and
    // replaces the old file in one step. Until then the old contents remain intact.
    const std::string temp = path + ".tmp";
    // The mode given here counts only when the file is created; a leftover temporary keeps its
    // former mode, which is why `fchmod` follows before any data is written.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::fchmod(fd, 0600);
    // A short write counts as failure too: the temporary is then removed and the target is left as
    // it was.
    const bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Enciphers one value and sets `out` only on success. GCM must not see the same IV twice under one
// key, so each call draws a new random one, and sealing the same value again gives different text.
bool seal(const unsigned char key[32], const std::string& name, const std::string& plain, std::string& out) {
    unsigned char iv[kIv];
    if (RAND_bytes(iv, sizeof(iv)) != 1) {
        return false;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    std::vector<unsigned char> buf(kIv + kTag + plain.size() + 16);
    int len = 0;
    int total = 0;
    // The IV length is not set because 12 bytes is OpenSSL's default for GCM. The update with a
    // null output buffer feeds the name in as authenticated data, which must come before the
    // plaintext.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1 ||
        // The name is bound in, so a value cannot be moved to another name.
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), buf.data() + kIv + kTag, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1) {
        return false;
    }
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), buf.data() + kIv + kTag + total, &len) != 1) {
        return false;
    }
    total += len;
    // The tag exists only after the final step, and it goes into the gap left between IV and
    // ciphertext.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, buf.data() + kIv) != 1) {
        return false;
    }
    std::memcpy(buf.data(), iv, kIv);
    out = ZBase64::Encode(buf.data(), kIv + kTag + static_cast<size_t>(total));
    return true;
}

// Reverses `seal`. It fails for a wrong key, a different name or altered bytes, and leaves `out`
// untouched in that case.
bool open(const unsigned char key[32], const std::string& name, const std::string& sealed, std::string& out) {
    size_t n = 0;
    const std::string raw = ZBase64::Decode(sealed.data(), sealed.size(), n);
    // Fewer than 28 bytes cannot hold IV and tag, and the subtractions below would wrap around.
    // Exactly 28 is accepted and stands for an empty value.
    if (n < kIv + kTag || n > raw.size()) {
        return false;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(raw.data());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    std::vector<unsigned char> plain(n - kIv - kTag + 16);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, p) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, p + kIv + kTag, static_cast<int>(n - kIv - kTag)) !=
            1) {
        return false;
    }
    int total = len;
    // The expected tag has to be set before the final step, which does the comparison. The
    // deciphered bytes are unverified until that step succeeds, so they are copied to `out` only
    // afterwards.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, const_cast<unsigned char*>(p + kIv)) !=
            1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + total, &len) != 1) {
        return false;
    }
    total += len;
    out.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(total));
    return true;
}
}  // namespace

ProtectedStore* ProtectedStore::getInstance() {
    if (g_store == nullptr) {
        g_store = new ProtectedStore();
    }
    return g_store;
}

void ProtectedStore::destroyInstance() {
    delete g_store;
    g_store = nullptr;
}

// The directory must end in a slash before `loadKey` and `load` run, since both append bare file
// names to it.
ProtectedStore::ProtectedStore() : _dir(engine::FileUtils::getInstance()->getWritablePath()) {
    if (!_dir.empty() && _dir.back() != '/') {
        _dir += '/';
    }
    _keyOk = loadKey();
    if (_keyOk) {
        load();
    } else {
        TRACE("protected storage: no key; secrets are kept in memory only");
    }
}

// Reads the key file, or makes and stores a new key when the file is absent or holds fewer than 32
// bytes. Values sealed under an earlier key then no longer open and are dropped by `load`. If the
// new key cannot be stored the result is false, so that nothing is sealed under a key that the
// next start would not have.
bool ProtectedStore::loadKey() {
    const std::string path = _dir + kKeyFile;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        in.read(reinterpret_cast<char*>(_key), sizeof(_key));
        if (in.gcount() == static_cast<std::streamsize>(sizeof(_key))) {
            ::chmod(path.c_str(), 0600);
            return true;
        }
    }
    if (RAND_bytes(_key, sizeof(_key)) != 1) {
        return false;
    }
    return writePrivate(path, std::string(reinterpret_cast<const char*>(_key), sizeof(_key)));
}

void ProtectedStore::load() {
    std::ifstream in(_dir + kValuesFile);
    std::string line;
    while (std::getline(in, line)) {
        // Each line is name, tab, sealed text, split at the first tab. Names must therefore
        // contain neither a tab nor a line break.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, tab);
        std::string value;
        // A value that does not open stays out of the map, so the next `save` also removes it from
        // the file.
        if (open(_key, name, line.substr(tab + 1), value)) {
            _values[name] = value;
        } else {
            TRACE("protected storage: the value of %s does not open; dropped", name.c_str());
        }
    }
}

bool ProtectedStore::save() const {
    if (!_keyOk) {
        return false;
    }
    // The full text is built before any file is touched; if one value cannot be sealed, the file
    // on disk stays as it was.
    std::string text;
    for (const auto& entry : _values) {
        std::string sealed;
        if (!seal(_key, entry.first, entry.second, sealed)) {
            return false;
        }
        text += entry.first + "\t" + sealed + "\n";
    }
    return writePrivate(_dir + kValuesFile, text);
}

// An absent name and an empty value look the same to the caller, which fits `set` treating an
// empty value as removal.
std::string ProtectedStore::get(const std::string& name) const {
    const auto it = _values.find(name);
    return it == _values.end() ? std::string() : it->second;
}

// The map changes before the file is written, so after a false result `get` still returns the new
// value, but it may be gone after a restart.
bool ProtectedStore::set(const std::string& name, const std::string& value) {
    if (value.empty()) {
        _values.erase(name);
    } else {
        _values[name] = value;
    }
    return save();
}
