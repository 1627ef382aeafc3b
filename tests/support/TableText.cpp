#include "support/TableText.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace gp = google::protobuf;

namespace ZovTest {

namespace {

class CollectErrors : public gp::io::ErrorCollector {
  public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        text += "\n  " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    void AddWarning(int line, gp::io::ColumnNumber column, const std::string& message) override {
        AddError(line, column, "warning: " + message);
    }
    std::string text;
};

}  // namespace

std::string tableBytesFromText(const std::string& table, const std::string& text) {
    const std::string fullName = table.rfind("pb.", 0) == 0 ? table : "pb." + table;
    const gp::Descriptor* type = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    const gp::Message* proto = type ? gp::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
    if (proto == nullptr) {
        throw std::runtime_error("table text: unknown table " + fullName);
    }
    std::unique_ptr<gp::Message> msg(proto->New());
    CollectErrors errors;
    gp::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(text, msg.get())) {
        throw std::runtime_error("table text for " + fullName + " does not parse:" + errors.text);
    }
    std::string bytes;
    if (!msg->SerializePartialToString(&bytes)) {
        throw std::runtime_error("table text for " + fullName + ": cannot serialise");
    }
    return bytes;
}

void writeTableFile(const std::filesystem::path& path, const std::string& table, const std::string& text) {
    const std::string bytes = tableBytesFromText(table, text);
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("table text: cannot write " + path.string());
    }
}

}  // namespace ZovTest
