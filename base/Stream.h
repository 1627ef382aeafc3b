#pragma once
#include <cstdint>

namespace Zov {

// A byte stream with a status. Operations report failure by return value only.
class Stream {
  public:
    enum Status : int32_t {
        StatusOpen = 0,    // open and usable
        StatusFailed = 1,  // a failed open, or a memory stream at its end
        StatusClosed = 2,  // before open and after close
    };
    enum SeekMode : int32_t {
        SeekStart = 0,
        SeekCurrent = 1,
        SeekEnd = 2,
    };

    Stream() = default;
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual void close() { _status = StatusClosed; }
    virtual unsigned char* data() = 0;
    virtual unsigned char* pointer() = 0;
    virtual uint32_t size() const = 0;
    virtual uint32_t position() const = 0;
    virtual bool seek(int64_t offset, SeekMode mode) = 0;
    virtual int read(void* buffer, uint32_t length) = 0;
    virtual int write(const void* buffer, uint32_t length) = 0;
    virtual bool eof() const { return true; }
    virtual void flush() {}
    virtual void setAutoRelease(bool /*flag*/) {}

    Status status() const { return _status; }
    void set_status(Status status) { _status = status; }

  protected:
    Status _status = StatusClosed;
    uint32_t _reserved = 0;  // kept zero; reserved for kinds that need a flag word
};

}  // namespace Zov
