/*
 * Turns protobuf text into a 2134 command for a message type known only by its name at run time,
 * and reads back the 2030 chat line. The type is looked up among the generated messages, filled
 * from the text and handed to protoCommand for framing.
 */
#include "GuildReplies.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <memory>

#include "RecordReader.h"

namespace loopservers {

Bytes guildReply(const std::string& typeName, const std::string& text) {
    // The generated pool knows only types whose generated code is linked into the program, and the
    // name must include its package.
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (type == nullptr) {
        std::fprintf(stderr, "guildReply: no type %s\n", typeName.c_str());
        return Bytes();
    }
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    // The factory keeps the prototype; New() makes a separate message that the caller owns.
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    if (!google::protobuf::TextFormat::ParseFromString(text, message.get())) {
        std::fprintf(stderr, "guildReply: cannot read the %s text\n", typeName.c_str());
        return Bytes();
    }
    return protoCommand(*message);
}

ChannelChatLine readChannelChat(const Bytes& body) {
    ChannelChatLine line;
    // Past this exact size test the fixed offsets below need no further checks; a refused body
    // leaves ok false.
    if (body.size() != 366 || commandId(body) != 2030) {
        return line;
    }
    Zov::RecordReader r(body.data(), body.size());
    r.seek(10);
    line.channel = r.u32();
    line.senderId = r.u64();
    line.gapZero = true;
    for (size_t i = 22; i < 110; ++i) {
        line.gapZero = line.gapZero && body[i] == 0;
    }
    for (size_t i = 110; i < body.size() && body[i] != 0; ++i) {
        line.text.push_back(static_cast<char>(body[i]));
    }
    line.ok = true;
    return line;
}

}  // namespace loopservers
