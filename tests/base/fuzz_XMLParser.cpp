// Fuzz target: any bytes through XMLParser::load_from_memory, then a walk over
// the whole tree with every read accessor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "XMLParser.h"

namespace {

void walk(Zov::XMLParser& parser, xmlNodePtr node, int depth) {
    // libxml2 refuses documents deeper than its limit; the bound keeps the
    // recursion finite regardless.
    if (node == nullptr || depth > 300) {
        return;
    }
    static const char* const kNames[] = {nullptr, "a", "text", "zone", "comment"};
    for (const char* name : kNames) {
        (void)parser.child_count(node, name);
        (void)parser.lastChild(node, name);
        (void)parser.pre(node, name);
        (void)parser.has_attribute(node, name != nullptr ? name : "id");
        Zov::VarType attribute = parser.node_attribute(node, name != nullptr ? name : "id");
        (void)static_cast<int>(attribute);
        (void)static_cast<unsigned long long>(attribute);
        (void)attribute.list().size();
    }
    Zov::VarType value = parser.node_value(node);
    (void)static_cast<float>(value);
    char buffer[16];
    (void)parser.getNodeContentStr(node, buffer, sizeof(buffer));
    (void)parser.getNodeContentStr(node, buffer, 1);
    std::string text;
    (void)parser.getNodeContentStr(node, text);
    for (xmlNodePtr c = parser.child(node); c != nullptr; c = parser.next(c)) {
        walk(parser, c, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zov::XMLParser parser;
    parser.load_from_memory(reinterpret_cast<const char*>(data), size);
    xmlNodePtr root = parser.root();
    walk(parser, root, 0);
    std::string out;
    parser.dump(out, true);
    parser.dump(root, out, true);
    return 0;
}
