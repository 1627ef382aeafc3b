/*
 * Turns a type name and protobuf text into a season message for the tests. Both entry points parse
 * through seasonMessage, which returns null after printing the reason to stderr; seasonReply then
 * wraps the message as a command and seasonBytes serializes it bare, each giving an empty result
 * on null.
 */
#include "SeasonReplies.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <memory>

namespace loopservers {

namespace {

std::unique_ptr<google::protobuf::Message> seasonMessage(const std::string& typeName,
                                                         const std::string& text) {
    // The dot belongs to the prefix, so a package whose name merely starts the same way is
    // refused.
    if (typeName.rfind("csvrBattle.", 0) != 0) {
        std::fprintf(stderr, "seasonReply: %s is not a season message\n", typeName.c_str());
        return nullptr;
    }
    const google::protobuf::Descriptor* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
    if (type == nullptr) {
        std::fprintf(stderr, "seasonReply: no type %s\n", typeName.c_str());
        return nullptr;
    }
    // New() on the shared prototype returns a message that the caller owns, hence the unique_ptr.
    std::unique_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    if (!google::protobuf::TextFormat::ParseFromString(text, message.get())) {
        std::fprintf(stderr, "seasonReply: cannot read the %s text\n", typeName.c_str());
        return nullptr;
    }
    return message;
}

}  // namespace

Bytes seasonReply(const std::string& typeName, const std::string& text) {
    const std::unique_ptr<google::protobuf::Message> message = seasonMessage(typeName, text);
    return message != nullptr ? protoCommand(*message) : Bytes();
}

std::string seasonBytes(const std::string& typeName, const std::string& text) {
    const std::unique_ptr<google::protobuf::Message> message = seasonMessage(typeName, text);
    return message != nullptr ? message->SerializeAsString() : std::string();
}

}  // namespace loopservers
