#pragma once
#include <cstdio>
#include <string>

#include "Stream.h"

namespace Zov {

// A stream over a C file. Without a mode, open reads and updates an existing file
// ("rb+") and creates it when missing ("wb+"); that is for writers such as the
// pack archives. Readers that must not create files pass "rb".
class FileStream : public Stream {
  public:
    explicit FileStream(const std::string& name = std::string(), const char* mode = nullptr);
    ~FileStream() override;

    bool open(const std::string& name, const char* mode = nullptr);
    void close() override;
    unsigned char* data() override { return nullptr; }
    unsigned char* pointer() override { return nullptr; }
    // The size measured at open; writes do not change it.
    uint32_t size() const override { return _size; }
    uint32_t position() const override;
    // True only when the C seek succeeded.
    bool seek(int64_t offset, SeekMode mode) override;
    int read(void* buffer, uint32_t length) override;
    int write(const void* buffer, uint32_t length) override;
    bool eof() const override;
    void flush() override;

  private:
    // C streams need a seek or flush between a write and a read in either order.
    enum LastOp { OpNone, OpRead, OpWrite };
    void switchTo(LastOp op);

    FILE* _file = nullptr;
    std::string _name;
    uint32_t _size = 0;
    LastOp _lastOp = OpNone;
};

}  // namespace Zov
