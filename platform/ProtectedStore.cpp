/*
 * Keeps a map of named values in memory and rewrites the whole enciphered file on every change.
 * The constructor prepares the folder, then loads the key and, only if that worked, the values;
 * from then on reads are answered from memory alone. A non-empty m_key is the single sign that the
 * store is open: whatever makes writing unwise leaves it empty, and writeValues then refuses. set,
 * remove and clear change the map first, write it, and put the old content back if the write
 * fails. One mutex covers the key, the map and the file writes.
 */
#include "platform/ProtectedStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "ByteOrder.h"
#include "Trace.h"

namespace platform {

namespace {

// Starts the data file and is also fed to the cipher as additional authenticated data, so it is
// covered by the tag. Changing it makes existing files read as empty.
constexpr char kMagic[4] = {'Z', 'P', 'S', '1'};
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Far beyond any token list; keeps a hostile file from asking for gigabytes.
constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

// Lets a unique_ptr own the cipher context, so the early returns below cannot leak it.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Fills the whole buffer or returns false. getrandom may deliver fewer bytes than asked or be
// interrupted by a signal, so the loop goes on from what is already there.
bool randomBytes(uint8_t* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = getrandom(out + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// 0 when the whole file was read; otherwise the errno of the failure, EFBIG for
// a file over the size limit.
int readWhole(const std::string& path, std::vector<uint8_t>* out) {
    // On EFBIG or a read error, out keeps the bytes read so far, so callers must look at the
    // result before they trust the content.
    out->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // errno is saved before close, which may overwrite it. A read of 0 is the end of the file
        // and gives error 0.
        const int error = n < 0 ? errno : 0;
        // Checked before the chunk is appended, so out never grows past kMaxFileSize; a file of
        // exactly that size is still accepted.
        if (n <= 0 || out->size() + static_cast<size_t>(n) > kMaxFileSize) {
            ::close(fd);
            return n <= 0 ? error : EFBIG;
        }
        out->insert(out->end(), buf, buf + n);
    }
}

// Writes through a temporary file and a rename, mode 0600.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& data) {
    const std::string temp = ProtectedStore::temporaryOf(path);
    // The mode given to open counts only when the file is created, and the umask can reduce it. A
    // temporary left from an earlier run keeps its old mode, hence the fchmod that follows, before
    // any secret byte is written.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::fchmod(fd, 0600);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure too; otherwise the loop could spin without
        // progress.
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the final name is not switched to a file whose content has not
    // reached the disk. Until the rename succeeds the old file stays untouched, and a failure
    // removes only the temporary.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Appends one text as a four-byte length followed by its bytes, with no terminator, so a text may
// contain zero bytes. "ab" takes 4 + 2 = 6 bytes. takeText reads the same form back.
void putText(std::vector<uint8_t>* out, const std::string& text) {
    uint8_t length[4];
    Zov::storeLE32(length, static_cast<uint32_t>(text.size()));
    out->insert(out->end(), length, length + sizeof length);
    out->insert(out->end(), text.begin(), text.end());
}

bool takeText(const std::vector<uint8_t>& in, size_t* pos, std::string* out) {
    // pos never passes in.size(), so the subtraction cannot wrap. The length is likewise compared
    // with what remains rather than added to pos, so a huge length from the file cannot overflow
    // the check.
    if (in.size() - *pos < 4) {
        return false;
    }
    const size_t n = Zov::loadLE32(in.data() + *pos);
    *pos += 4;
    if (in.size() - *pos < n) {
        return false;
    }
    out->assign(reinterpret_cast<const char*>(in.data() + *pos), n);
    *pos += n;
    return true;
}

}  // namespace

// Folder first, then key, then values: the key file is written into the folder, and the values can
// only be deciphered with the key. An empty directory means the working directory, and a missing
// '/' is added because the paths are made by plain concatenation.
ProtectedStore::ProtectedStore(std::string directory) : m_directory(std::move(directory)) {
    if (m_directory.empty()) {
        m_directory = "./";
    } else if (m_directory.back() != '/') {
        m_directory += '/';
    }
    std::error_code ec;
    if (!std::filesystem::exists(m_directory, ec)) {
        // create_directories applies the umask, so the mode is set explicitly afterwards. Errors
        // go to ec instead of being thrown; a folder that could not be made shows up when the key
        // cannot be written.
        std::filesystem::create_directories(m_directory, ec);
        ::chmod(m_directory.c_str(), 0700);
    }
    // A folder made before, by anyone, is narrowed as the key file is: what
    // it holds is nobody else's to list or open. The working directory (no
    // folder given) is not the store's to narrow.
    struct stat st;
    // The mask 077 picks the group and other bits: 0755 & 077 is 055, so the folder is narrowed,
    // while 0700 gives 0 and is left alone. lstat together with S_ISDIR limits this to a real
    // directory.
    if (m_directory != "./" && ::lstat(m_directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & 077) != 0) {
        TRACE("protected store: its folder was open to others; narrowed to 0700");
        ::chmod(m_directory.c_str(), 0700);
    }
    // loadKey and loadValues take no lock themselves; they expect m_mutex to be held.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (loadKey()) {
        loadValues();
    }
}

ProtectedStore::~ProtectedStore() {
    // Wiped here because freeing memory does not erase it, and a plain memset before a free may be
    // optimised away.
    if (!m_key.empty()) {
        OPENSSL_cleanse(m_key.data(), m_key.size());
    }
    for (auto& entry : m_values) {
        OPENSSL_cleanse(&entry.second[0], entry.second.size());
    }
}

// Reads the key, or makes one when the file is missing or not exactly kKeySize bytes long. It
// returns false with m_key empty when reading fails for another reason, or when the new key cannot
// be generated or saved.
bool ProtectedStore::loadKey() {
    const std::string path = keyPath();
    std::vector<uint8_t> key;
    const int error = readWhole(path, &key);
    if (error != 0 && error != ENOENT && error != EFBIG) {
        // The key is there but unreadable now: a new one would lose every value for good.
        TRACE("protected store: cannot read the key file %s (%s); nothing will be stored", path.c_str(),
              std::strerror(error));
        return false;
    }
    if (error == 0 && key.size() == kKeySize) {
        struct stat st;
        // A key file with mode 0644 gives 044 under the mask and is narrowed; 0600 gives 0. The
        // key is used either way.
        if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
            TRACE("protected store: key file was readable by others; narrowed to 0600");
            ::chmod(path.c_str(), 0600);
        }
        m_key = std::move(key);
        return true;
    }
    if (error != ENOENT) {
        TRACE("protected store: key file has a bad size; making a new key (stored values are lost)");
    }
    key.assign(kKeySize, 0);
    if (!randomBytes(key.data(), key.size())) {
        TRACE("protected store: no random source; nothing will be stored");
        return false;
    }
    // The key must be on disk before it is used: values enciphered under a key that was never
    // saved could not be read after a restart.
    if (!writeWhole(path, key)) {
        TRACE("protected store: cannot write the key file %s", path.c_str());
        OPENSSL_cleanse(key.data(), key.size());
        return false;
    }
    m_key = std::move(key);
    return true;
}

// Fills m_values from the data file, all or nothing: the map is assigned only at the end. A
// missing, foreign or damaged file leaves the store open but empty, so the next write replaces it;
// a file that cannot be read closes the store instead.
void ProtectedStore::loadValues() {
    std::vector<uint8_t> file;
    const int error = readWhole(dataPath(), &file);
    if (error != 0 && error != ENOENT && error != EFBIG) {
        // Writing now would replace values that are only out of reach for the moment.
        TRACE("protected store: cannot read %s (%s); nothing will be stored", dataPath().c_str(),
              std::strerror(error));
        // Dropping the key is what closes the store: isOpen turns false and writeValues refuses
        // from here on.
        OPENSSL_cleanse(m_key.data(), m_key.size());
        m_key.clear();
        return;
    }
    if (file.empty()) {
        return;
    }
    const size_t header = sizeof kMagic + kNonceSize;
    // The smallest acceptable file is 4 + 12 + 16 = 32 bytes. Checking this first keeps the
    // cipherSize subtraction below from wrapping.
    if (file.size() < header + kTagSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        TRACE("protected store: %s is not a store file; starting empty", dataPath().c_str());
        return;
    }
    const uint8_t* nonce = file.data() + sizeof kMagic;
    const uint8_t* cipher = file.data() + header;
    const size_t cipherSize = file.size() - header - kTagSize;
    const uint8_t* tag = file.data() + file.size() - kTagSize;

    Ctx ctx(EVP_CIPHER_CTX_new());
    // The 16 spare bytes also keep the buffer non-empty when there is no cipher text.
    std::vector<uint8_t> plain(cipherSize + 16);
    int n = 0;
    int total = 0;
    // The order matters: cipher, nonce length, key and nonce, then the magic as associated data
    // (null output), then the cipher text. Each step runs only if the one before worked. The casts
    // to int hold because readWhole caps the file at 16 MiB.
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic) ==
            1 &&
        EVP_DecryptUpdate(ctx.get(), plain.data(), &n, cipher, static_cast<int>(cipherSize)) == 1;
    total = n;
    // GCM compares the tag in the final call, so the tag must be set before it, and the deciphered
    // bytes must not be used until that call has succeeded.
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                             const_cast<uint8_t*>(tag)) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), plain.data() + total, &n) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        TRACE("protected store: %s fails its check; starting empty", dataPath().c_str());
        return;
    }
    plain.resize(static_cast<size_t>(total + n));
    std::map<std::string, std::string> values;
    size_t pos = 0;
    // Records are name and value pairs up to the end of the buffer. A pair that is cut short
    // discards those already read, so a partial set of values is never taken over.
    while (pos < plain.size()) {
        std::string name;
        std::string value;
        if (!takeText(plain, &pos, &name) || !takeText(plain, &pos, &value)) {
            TRACE("protected store: %s has a short record; starting empty", dataPath().c_str());
            values.clear();
            break;
        }
        values[name] = std::move(value);
    }
    OPENSSL_cleanse(plain.data(), plain.size());
    m_values = std::move(values);
}

// Enciphers the whole map and replaces the data file. The caller holds m_mutex and has already
// changed m_values; on false the data file keeps its former content and the caller restores the
// map.
bool ProtectedStore::writeValues() {
    if (m_key.empty()) {
        return false;
    }
    std::vector<uint8_t> plain;
    for (const auto& entry : m_values) {
        putText(&plain, entry.first);
        putText(&plain, entry.second);
    }
    // A file this store could not read back would lose every value at the next start.
    if (plain.size() > kMaxFileSize - sizeof kMagic - kNonceSize - kTagSize) {
        OPENSSL_cleanse(plain.data(), plain.size());
        TRACE("protected store: values too large to store");
        return false;
    }
    // Magic, nonce, cipher text and tag, with 16 spare bytes for the cipher calls. GCM output is
    // as long as its input: 100 plain bytes reserve 148, use 116 before the tag and end as a file
    // of 132.
    std::vector<uint8_t> file(sizeof kMagic + kNonceSize + plain.size() + 16 + kTagSize);
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    uint8_t* nonce = file.data() + sizeof kMagic;
    uint8_t* cipher = nonce + kNonceSize;
    // A fresh nonce for every write: the key stays, so a nonce must never repeat.
    bool ok = randomBytes(nonce, kNonceSize);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int total = 0;
    ok = ok && ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
         EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), nonce) == 1 &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic) ==
             1 &&
         EVP_EncryptUpdate(ctx.get(), cipher, &n, plain.data(), static_cast<int>(plain.size())) == 1;
    total = n;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipher + total, &n) == 1;
    total += n;
    // The plain text is wiped before the result is examined, so the failure path is covered too.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!ok) {
        TRACE("protected store: enciphering failed");
        return false;
    }
    const size_t used = sizeof kMagic + kNonceSize + static_cast<size_t>(total);
    file.resize(used + kTagSize);
    // The tag exists only after the final encrypt call. It goes directly behind the cipher text,
    // where loadValues looks for it by counting back from the end of the file.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            file.data() + used) != 1) {
        return false;
    }
    if (!writeWhole(dataPath(), file)) {
        TRACE("protected store: cannot write %s", dataPath().c_str());
        return false;
    }
    return true;
}

bool ProtectedStore::isOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_key.empty();
}

bool ProtectedStore::has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(name) != 0;
}

// Returns a copy made under the lock, so a later set or remove on another thread cannot affect it.
std::string ProtectedStore::get(const std::string& name, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(name);
    return it == m_values.end() ? defaultValue : it->second;
}

bool ProtectedStore::set(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(name);
    // Kept apart from previous, because a stored empty value and no value at all both give an
    // empty string but are undone differently.
    const bool had = it != m_values.end();
    std::string previous = had ? it->second : std::string();
    m_values[name] = value;
    const bool written = writeValues();
    // What is kept stays what the file holds, so one value that cannot be
    // written does not make every later write fail.
    if (!written) {
        OPENSSL_cleanse(&m_values[name][0], m_values[name].size());
        if (had) {
            m_values[name] = previous;
        } else {
            m_values.erase(name);
        }
    }
    OPENSSL_cleanse(&previous[0], previous.size());
    return written;
}

bool ProtectedStore::remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(name);
    if (it == m_values.end()) {
        // Also true when the store is not open, since no write is needed.
        return true;  // nothing stored under the name
    }
    // Moved out before the write, because writeValues stores whatever the map holds at that
    // moment.
    std::string value = std::move(it->second);
    m_values.erase(it);
    const bool written = writeValues();
    if (written) {
        OPENSSL_cleanse(&value[0], value.size());
    } else {
        // The file still holds the value: so does memory, and the caller learns it is not gone.
        m_values[name] = std::move(value);
    }
    return written;
}

bool ProtectedStore::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<std::string, std::string> values;
    // The swap empties the map for the write and keeps the old values at hand: they are wiped on
    // success and swapped back on failure.
    values.swap(m_values);
    const bool written = writeValues();
    if (written) {
        for (auto& entry : values) {
            OPENSSL_cleanse(&entry.second[0], entry.second.size());
        }
    } else {
        m_values.swap(values);
    }
    return written;
}

}  // namespace platform
