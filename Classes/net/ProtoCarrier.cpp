/*
 * Converts between a protobuf message and the carrier command that frames it. Reading checks each
 * part against the received length before using it, and fills the view only when the whole command
 * holds; building writes the same layout back. A view points into the received command, so it must
 * not outlive that buffer.
 */
#include "ProtoCarrier.h"

#include <cstring>

#include "RecordReader.h"
#include "Trace.h"

bool readProtoCarrier(const Cmd::NullCmd* cmd, uint32_t length, ProtoCarrierView& view) {
    using Carrier = Cmd::stProtoMessage;
    std::memset(view.name, 0, sizeof(view.name));
    view.data = nullptr;
    view.size = 0;
    Zov::RecordReader r(cmd, length);
    r.skip(sizeof(Cmd::NullCmd));
    const char* field = reinterpret_cast<const char*>(r.bytes(Carrier::kNameSize));
    const uint32_t size = r.u32();
    // One check covers the skip, the name and the length field; the name field is not looked into
    // before it.
    if (!r.ok()) {
        TRACE("proto carrier: %u bytes, shorter than %u", length, Carrier::kMinSize);
        return false;
    }
    if (field[0] == '\0' || !Zov::RecordReader::terminated(field, Carrier::kNameSize)) {
        TRACE("proto carrier: no type name within its %u-byte field", Carrier::kNameSize);
        return false;
    }
    const uint8_t* message = r.bytes(size);
    if (!r.ok()) {
        TRACE("proto carrier: message of %u bytes runs past the %u-byte command", size, length);
        return false;
    }
    std::memcpy(view.name, field, strnlen(field, Carrier::kNameSize));
    view.data = message;
    view.size = size;
    return true;
}

std::vector<uint8_t> buildProtoCarrier(std::string_view typeName, const void* message, uint32_t size) {
    using Carrier = Cmd::stProtoMessage;
    // Testing the size first also keeps the sum below in range: at most 47 + 65,484 = 65,531
    // bytes.
    if (typeName.empty() || typeName.size() > Carrier::kMaxName || size > Carrier::kMaxMessage) {
        return {};
    }
    Zov::RecordWriter w(Carrier::kMinSize + size);
    w.u8(0, Carrier::CMD)
        .u8(1, Carrier::PARA)
        .bytes(sizeof(Cmd::NullCmd), typeName.data(), typeName.size())
        .u32(sizeof(Cmd::NullCmd) + Carrier::kNameSize, size);
    if (message != nullptr) {
        w.bytes(Carrier::kMinSize, message, size);
    }
    return w.take();
}
