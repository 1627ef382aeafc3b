/*
 * Tests Zov::XMLParser, a wrapper around a libxml2 document: loading from file, string or memory,
 * walking and editing the tree, reading values, converting code pages and dumping text. A load
 * replaces the document the parser holds, and after a failed parse root() is null; since the
 * accessors accept a null node, lookups can be chained without checks. Several tests feed hostile
 * or broken input and accept either a refusal or a document that stays small and holds nothing
 * from outside files. Text is handled as UTF-8 inside the parser, while getNodeContentStr and dump
 * give it in the document's declared encoding.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "XMLParser.h"
#include "support/TempDir.h"

namespace {

using Zov::VarType;
using Zov::XMLParser;

// The directory is a macro that the build has to define; the expected values in several tests
// below depend on this file's exact content and spacing.
const std::string kConfig = std::string(ZOV_TEST_DATA_DIR) + "/config.xml";

// The cast is needed because libxml2 names are unsigned xmlChar strings. A null node gives
// "(null)", so a failed lookup shows up as a readable mismatch instead of a crash.
std::string name(xmlNodePtr node) {
    return node != nullptr ? reinterpret_cast<const char*>(node->name) : "(null)";
}

TEST(XMLParser, NavigatesByName) {
    XMLParser p;
    p.load_from_file(kConfig.c_str());
    xmlNodePtr root = p.root();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("config", name(root));

    // Without a name, white space between elements is skipped but comments match.
    xmlNodePtr first = p.child(root);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(XML_COMMENT_NODE, first->type);
    EXPECT_EQ("zone", name(p.next(first)));

    xmlNodePtr z1 = p.child(root, "zone");
    xmlNodePtr z2 = p.next(z1, "zone");
    xmlNodePtr z3 = p.next(z2, "zone");
    EXPECT_EQ("1", p.node_attribute(z1, "id").str());
    EXPECT_EQ("2", p.node_attribute(z2, "id").str());
    EXPECT_EQ("3", p.node_attribute(z3, "id").str());
    // Running off either end of the matching siblings gives null, not a wrap to the other end.
    EXPECT_EQ(nullptr, p.next(z3, "zone"));
    EXPECT_EQ(z2, p.pre(z3, "zone"));
    EXPECT_EQ(nullptr, p.pre(z1, "zone"));
    EXPECT_EQ(z3, p.lastChild(root, "zone"));
    EXPECT_EQ(z3, p.lastChild(root));
    // The element "text" lies between the second and third zone, so next(z2, "zone") above had to
    // pass over it.
    EXPECT_EQ("text", name(p.next(z2)));

    EXPECT_EQ(3, p.child_count(root, "zone"));
    EXPECT_EQ(8, p.child_count(root));  // comment and seven elements
    EXPECT_EQ(0, p.child_count(root, "missing"));
    EXPECT_EQ(0, p.child_count(z1));

    // A lookup by name finds the element called "text", never a text node.
    xmlNodePtr text = p.child(root, "text");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(XML_ELEMENT_NODE, text->type);
    xmlNodePtr server = p.child(root, "server");
    // libxml2 names its text nodes "text" and its comment nodes "comment". The server element does
    // hold text, and the root does hold a comment, yet neither matches a lookup by name.
    EXPECT_EQ(nullptr, p.child(server, "text"));
    EXPECT_EQ(nullptr, p.child(p.child(root, "title"), "text"));
    EXPECT_EQ(nullptr, p.child(root, "comment"));

    // Null in gives null or 0 out, which is what lets calls such as p.child(p.child(root,
    // "title"), "text") be nested.
    EXPECT_EQ(nullptr, p.child(nullptr));
    EXPECT_EQ(nullptr, p.next(nullptr, "zone"));
    EXPECT_EQ(nullptr, p.pre(nullptr));
    EXPECT_EQ(nullptr, p.lastChild(nullptr));
    EXPECT_EQ(0, p.child_count(nullptr));
}

TEST(XMLParser, Values) {
    XMLParser p;
    p.load_from_file(kConfig.c_str());
    xmlNodePtr root = p.root();
    ASSERT_NE(nullptr, root);
    xmlNodePtr z1 = p.child(root, "zone");
    xmlNodePtr server = p.child(root, "server");

    EXPECT_EQ(3, static_cast<int>(p.node_attribute(root, "version")));
    EXPECT_EQ("一区", p.node_attribute(z1, "name").str());
    EXPECT_EQ(7001, static_cast<int>(p.node_attribute(server, "port")));
    EXPECT_TRUE(p.has_attribute(server, "ip"));
    EXPECT_FALSE(p.has_attribute(server, "host"));
    EXPECT_FALSE(p.has_attribute(nullptr, "ip"));
    EXPECT_FALSE(p.has_attribute(server, nullptr));

    // A missing attribute is an empty VarType that converts to 0, so a number alone cannot tell
    // "absent" from "0"; has_attribute or empty() can.
    const VarType missing = p.node_attribute(server, "host");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(0, static_cast<int>(missing));
    EXPECT_EQ(0u, static_cast<unsigned int>(missing));
    EXPECT_TRUE(p.node_attribute(nullptr, "ip").empty());
    EXPECT_TRUE(p.node_attribute(server, nullptr).empty());

    // The first text child exactly as stored.
    EXPECT_EQ("  ", p.node_value(server).str());
    EXPECT_EQ("  hello 世界", p.node_value(p.child(root, "title")).str());
    EXPECT_EQ("an element named text", p.node_value(p.child(root, "text")).str());
    // Entity references come back as the characters they stand for.
    EXPECT_EQ("a<b & c", p.node_value(p.child(root, "note")).str());
    EXPECT_TRUE(p.node_value(z1).empty());
    EXPECT_TRUE(p.node_value(nullptr).empty());
}

TEST(XMLParser, GetNodeContentStrBoundsTheBuffer) {
    XMLParser p;
    p.load_from_file(kConfig.c_str());
    xmlNodePtr title = p.child(p.root(), "title");
    const std::string full = "  hello 世界";

    std::string s;
    EXPECT_TRUE(p.getNodeContentStr(title, s));
    EXPECT_EQ(full, s);

    // The text is 14 bytes: 8 of ASCII and 3 for each of the two Chinese characters. The sizes
    // cover room for the terminator alone, cuts in the text, one byte too few (14), an exact fit
    // (15) and room to spare.
    for (size_t size : {size_t{1}, size_t{2}, size_t{5}, full.size(), full.size() + 1, full.size() + 10}) {
        char buffer[64];
        std::memset(buffer, 'X', sizeof(buffer));
        ASSERT_TRUE(p.getNodeContentStr(title, buffer, size)) << size;
        // One byte is kept for the terminator: size 5 copies 4 bytes, "  he". The cut counts
        // bytes, so size 14 copies 13 and splits the last character.
        const size_t copied = std::min(full.size(), size - 1);
        EXPECT_EQ(full.substr(0, copied), std::string(buffer, copied)) << size;
        // The rest of the given size is filled with zeros, not just the one byte after the text.
        for (size_t i = copied; i < size; ++i) {
            EXPECT_EQ('\0', buffer[i]) << "size " << size << " byte " << i;
        }
        // The 'X' fill shows up any write beyond the size that was passed in.
        for (size_t i = size; i < sizeof(buffer); ++i) {
            ASSERT_EQ('X', buffer[i]) << "wrote past size " << size;
        }
    }

    char untouched[4] = {'X', 'X', 'X', 'X'};
    // With size 0 there is no room even for a terminator, so the call fails without writing.
    EXPECT_FALSE(p.getNodeContentStr(title, untouched, 0));
    EXPECT_EQ('X', untouched[0]);
    EXPECT_FALSE(p.getNodeContentStr(title, nullptr, 10));
    // An element without text is a failure here, not an empty string, and the buffer keeps its
    // content.
    EXPECT_FALSE(p.getNodeContentStr(p.child(p.root(), "zone"), untouched, sizeof(untouched)));
    EXPECT_EQ('X', untouched[0]);
    EXPECT_FALSE(p.getNodeContentStr(nullptr, s));
}

TEST(XMLParser, GbkDocumentReturnsItsTextConverted) {
    // "中文" and "区" in GBK; the file is written as GBK bytes.
    const std::string gbkText = "\xD6\xD0\xCE\xC4";
    const std::string gbkQu = "\xC7\xF8";
    TempDir dir;
    const std::string file = dir.write("gbk.xml", "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<r name=\"" +
                                                      gbkQu + "\"><t>" + gbkText + "</t></r>\n");

    XMLParser p;
    p.load_from_file(file.c_str());
    ASSERT_NE(nullptr, p.root());
    xmlNodePtr t = p.child(p.root(), "t");
    // libxml2 holds UTF-8; the content accessors give the declared code page back.
    EXPECT_EQ("中文", p.node_value(t).str());
    EXPECT_EQ("区", p.node_attribute(p.root(), "name").str());
    std::string s;
    ASSERT_TRUE(p.getNodeContentStr(t, s));
    EXPECT_EQ(gbkText, s);
    char buffer[8];
    // The limit applies to the converted text: 3 bytes hold the first two-byte GBK character and
    // the terminator.
    ASSERT_TRUE(p.getNodeContentStr(t, buffer, 3));
    EXPECT_EQ(std::string("\xD6\xD0", 2), std::string(buffer, 2));
    EXPECT_EQ('\0', buffer[2]);

    std::string dumped;
    // When a single node is dumped, the flag decides whether the XML declaration goes in front;
    // the text follows the declared encoding.
    p.dump(t, dumped, true);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"GBK\"?>\n<t>" + gbkText + "</t>", dumped);
    // The same string is passed again and ends up with the new dump alone, so dump replaces its
    // content and does not append.
    p.dump(t, dumped, false);
    EXPECT_EQ("<t>" + gbkText + "</t>", dumped);
}

TEST(XMLParser, GetNodeContentStrFailsWhenTheTextDoesNotConvert) {
    XMLParser p;
    // U+4E2D has no form in Latin-1.
    p.load_from_string(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>caf\xE9 &#x4E2D;</t><u>caf\xE9</u></r>");
    ASSERT_NE(nullptr, p.root());
    std::string s = "before";
    // The reference &#x4E2D; parses well, so the document loads; the failure comes when its text
    // is converted back to Latin-1. Neither overload touches its output then.
    EXPECT_FALSE(p.getNodeContentStr(p.child(p.root(), "t"), s));
    EXPECT_EQ("before", s);
    char buffer[8] = "keep";
    EXPECT_FALSE(p.getNodeContentStr(p.child(p.root(), "t"), buffer, sizeof(buffer)));
    EXPECT_STREQ("keep", buffer);
    // The same document still yields text that does fit: byte E9 goes to UTF-8 on loading and
    // comes back as E9.
    ASSERT_TRUE(p.getNodeContentStr(p.child(p.root(), "u"), s));
    EXPECT_EQ("caf\xE9", s);
}

TEST(XMLParser, CharConv) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        bool ok;
        std::string want;
    };
    const Case cases[] = {
        {"中文", "UTF-8", "GBK", true, "\xD6\xD0\xCE\xC4"},
        {"\xD6\xD0\xCE\xC4", "GBK", "UTF-8", true, "中文"},
        {"plain", nullptr, "GBK", true, "plain"},
        {"plain", "UTF-8", nullptr, true, "plain"},
        {"", "UTF-8", "GBK", true, ""},
        {"abc", "UTF-8", "NO-SUCH-CODEPAGE", false, ""},
        {"bad \xFF utf8", "UTF-8", "GBK", false, ""},
        {"truncated \xE4\xB8", "UTF-8", "GBK", false, ""},
        // 4-byte units plus a byte-order mark do not fit twice the input: refused.
        {"a", "UTF-8", "UTF-32", false, ""},
    };
    for (const Case& c : cases) {
        // The result is allocated with new[] and belongs to the caller; null means the conversion
        // failed, and deleting that is harmless.
        char* out = XMLParser::charConv(c.text, c.from, c.to);
        EXPECT_EQ(c.ok, out != nullptr) << c.text;
        if (out != nullptr) {
            EXPECT_EQ(c.want, std::string(out)) << c.text;
            const size_t length = std::strlen(c.text);
            // The buffer has twice the input length plus one byte, zeroed past the result. For the
            // first case 6 input bytes give 13, of which 4 hold GBK text and 9 are zero.
            for (size_t i = c.want.size(); i < length * 2 + 1; ++i) {
                EXPECT_EQ('\0', out[i]);
            }
        }
        delete[] out;
    }
    EXPECT_EQ(nullptr, XMLParser::charConv(nullptr, "UTF-8", "GBK"));
    // Two bytes per character exactly fill the room and still leave the terminator.
    char* wide = XMLParser::charConv("ab", "UTF-8", "UTF-16LE");
    ASSERT_NE(nullptr, wide);
    // Two characters become 4 bytes, and the fifth is the single zero byte that fits. The text
    // holds zeros itself, hence memcmp and not a string comparison.
    EXPECT_EQ(0, std::memcmp(wide, "a\0b\0\0", 5));
    delete[] wide;
}

TEST(XMLParser, LoadingReplacesTheDocument) {
    XMLParser p;
    p.load_from_string("<first><a/></first>");
    ASSERT_EQ("first", name(p.root()));
    p.load_from_memory("<second/>", 9);
    EXPECT_EQ("second", name(p.root()));
    // A null argument is ignored and keeps the old document, unlike a path that cannot be opened,
    // which drops it.
    p.load_from_file(nullptr);  // nothing happens
    EXPECT_EQ("second", name(p.root()));
    p.load_from_string(nullptr);
    EXPECT_EQ("second", name(p.root()));
    p.load_from_file("/nonexistent/zov/file.xml");
    EXPECT_EQ(nullptr, p.root()) << "a failed load leaves no document";
    p.load_from_string("<third/>");
    p.final();
    EXPECT_EQ(nullptr, p.root());
    // Calling final() again with no document left must do no harm.
    p.final();
}

TEST(XMLParser, LoadFromMemoryReadsExactlyTheLength) {
    const char bytes[] = "<a x=\"1\"/>trailing garbage";
    XMLParser p;
    // The element is exactly 10 bytes long, so the parser must stop there and not look for a
    // terminator.
    p.load_from_memory(bytes, 10);
    ASSERT_NE(nullptr, p.root());
    EXPECT_EQ(1, static_cast<int>(p.node_attribute(p.root(), "x")));
    // With the whole array the text after the root element makes the document malformed.
    p.load_from_memory(bytes, sizeof(bytes) - 1);
    EXPECT_EQ(nullptr, p.root());
    // Five bytes end in the middle of the attribute, right after "x=".
    p.load_from_memory(bytes, 5);
    EXPECT_EQ(nullptr, p.root());
    p.load_from_memory(nullptr, 10);
    EXPECT_EQ(nullptr, p.root());
}

TEST(XMLParser, MalformedInputLeavesNoDocument) {
    const char* cases[] = {
        "",
        "   ",
        "not xml",
        "<a>",
        "<a></b>",
        "<a x=1/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a/><b/>",
        "<a>&undefined;</a>",
        "<a>\x01</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF\xFE</a>",
        "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>",
    };
    for (const char* text : cases) {
        XMLParser p;
        // Loading a good document first shows that a failed parse removes the old one rather than
        // leaving it in place.
        p.load_from_string("<previous/>");
        p.load_from_string(text);
        EXPECT_EQ(nullptr, p.root()) << text;
        // From here root() is null, and every accessor has to cope with it. dump leaves its output
        // string alone when there is no document.
        EXPECT_EQ(nullptr, p.child(p.root()));
        EXPECT_EQ(0, p.child_count(p.root(), "a"));
        EXPECT_TRUE(p.node_attribute(p.root(), "x").empty());
        EXPECT_TRUE(p.node_value(p.root()).empty());
        std::string out = "untouched";
        p.dump(out, true);
        EXPECT_EQ("untouched", out);
    }
}

// Ten levels of ten-fold references: a billion copies if expanded.
std::string entityBomb(const std::string& body) {
    std::string s = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    std::string prev = "lol";
    // Each entity is ten references to the one before it, so lol1 stands for 10 copies of "lol",
    // lol2 for 100 and lol9 for 10^9, about 3 GB of text from a declaration of well under 1 KB.
    for (int level = 1; level <= 9; ++level) {
        const std::string cur = "lol" + std::to_string(level);
        s += "<!ENTITY " + cur + " \"";
        for (int k = 0; k < 10; ++k) {
            s += "&" + prev + ";";
        }
        s += "\">\n";
        prev = cur;
    }
    return s + "]>\n" + body;
}

TEST(XMLParser, EntityBombIsRejectedOrNotExpanded) {
    // The reference is tried in element content, in an attribute and in both below the root, since
    // a parser may treat these places differently.
    for (const std::string& body : {std::string("<lolz>&lol9;</lolz>"), std::string("<lolz a=\"&lol9;\"/>"),
                                    std::string("<lolz><x>&lol9;</x><y a=\"&lol9;\">&lol9;</y></lolz>")}) {
        XMLParser p;
        p.load_from_string(entityBomb(body).c_str());
        if (p.root() == nullptr) {
            continue;  // rejected
        }
        std::string out;
        p.dump(out, false);
        EXPECT_LT(out.size(), 100000u) << body;
        EXPECT_LT(p.node_attribute(p.root(), "a").str().size(), 100000u);
        EXPECT_LT(p.node_value(p.root()).str().size(), 100000u);
        // Just the third body has a y element; for the others y is null and both values are empty.
        xmlNodePtr y = p.child(p.root(), "y");
        EXPECT_LT(p.node_attribute(y, "a").str().size(), 100000u);
        EXPECT_LT(p.node_value(y).str().size(), 100000u);
    }
}

// Counts the nodes a walk by child and next reaches below node, and stops
// counting past limit so that a runaway walk fails instead of hanging.
int walkedNodes(const XMLParser& p, xmlNodePtr node, int limit) {
    // Each child adds one for itself plus whatever lies below it; limit - count hands the part of
    // the allowance not yet used down to the subtree.
    int count = 0;
    for (xmlNodePtr c = p.child(node); c != nullptr && count <= limit; c = p.next(c)) {
        count += 1 + walkedNodes(p, c, limit - count);
    }
    return count;
}

TEST(XMLParser, NavigationStaysInTheDocumentTree) {
    // A reference the parser keeps: its declaration (and the DTD's others,
    // which refer to one another) must not read as the reference's children.
    XMLParser p;
    p.load_from_string(entityBomb("<lolz><a/>&lol1;<!-- c --></lolz>").c_str());
    ASSERT_NE(nullptr, p.root());
    xmlNodePtr a = p.child(p.root());
    ASSERT_NE(nullptr, a);
    xmlNodePtr reference = p.next(a);
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(XML_ENTITY_REF_NODE, reference->type);
    // In libxml2 the children pointer of a reference node leads to the entity's declaration in the
    // DTD, so following it blindly would leave the element tree.
    EXPECT_EQ(nullptr, p.child(reference));
    EXPECT_EQ(nullptr, p.lastChild(reference));
    EXPECT_EQ(0, p.child_count(reference));
    xmlNodePtr comment = p.next(reference);
    ASSERT_NE(nullptr, comment);
    EXPECT_EQ(XML_COMMENT_NODE, comment->type);
    EXPECT_EQ(nullptr, p.child(comment));
    EXPECT_EQ(3, p.child_count(p.root()));
    // The element, the reference and the comment have nothing below them, so the full walk must
    // match the direct child count of 3.
    EXPECT_EQ(3, walkedNodes(p, p.root(), 1000));
    // The DTD before the root has no children either.
    xmlNodePtr dtd = p.pre(p.root());
    ASSERT_NE(nullptr, dtd);
    EXPECT_EQ(XML_DTD_NODE, dtd->type);
    EXPECT_EQ(nullptr, p.child(dtd));
    EXPECT_EQ(0, p.child_count(dtd));
}

TEST(XMLParser, ExternalEntitiesAndDtdsAreNotLoaded) {
    TempDir dir;
    // The marker stands in both files, so finding it in any output proves that a file outside the
    // document was read.
    const std::string secret = dir.write("secret.txt", "TOPSECRET");
    // The DTD can leak in two ways: through the entity, or through a default attribute that
    // appears on r without any reference in the text.
    const std::string dtd = dir.write("ext.dtd",
                                      "<!ENTITY leak \"TOPSECRET\">\n"
                                      "<!ATTLIST r injected CDATA \"TOPSECRET\">\n");
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret + "\">]><r><v>&x;</v></r>",
        "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>text</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]><r>&leak;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>&leak;</r>",
    };
    for (const std::string& text : cases) {
        XMLParser p;
        p.load_from_string(text.c_str());
        if (p.root() == nullptr) {
            continue;  // refused outright
        }
        std::string out;
        p.dump(out, false);
        EXPECT_EQ(std::string::npos, out.find("TOPSECRET")) << text << "\n" << out;
        EXPECT_EQ(std::string::npos, p.node_value(p.root()).str().find("TOPSECRET")) << text;
        // The v element exists in the second case alone; elsewhere the null node gives an empty
        // value, in which find reports npos.
        EXPECT_EQ(std::string::npos, p.node_value(p.child(p.root(), "v")).str().find("TOPSECRET")) << text;
        EXPECT_FALSE(p.has_attribute(p.root(), "injected")) << text;
    }
    // The same through the file parser.
    const std::string file = dir.write("doc.xml", cases[0]);
    XMLParser p;
    p.load_from_file(file.c_str());
    if (p.root() != nullptr) {
        std::string out;
        p.dump(out, false);
        EXPECT_EQ(std::string::npos, out.find("TOPSECRET")) << out;
    }
}

TEST(XMLParser, NestingBeyondTheDepthLimitIsRefused) {
    // Nesting far beyond libxml2's default depth limit.
    std::string deep;
    // Opening and closing tags balance, so depth is the one reason for the refusal. Code that
    // recurses once per level, as walkedNodes does, would need 5000 frames for such a tree.
    for (int i = 0; i < 5000; ++i) {
        deep += "<d>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</d>";
    }
    XMLParser p;
    p.load_from_string(deep.c_str());
    EXPECT_EQ(nullptr, p.root());
}

TEST(XMLParser, EditingAndDump) {
    XMLParser p;
    p.load_from_string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"1\"><keep/><gone/></r>");
    xmlNodePtr root = p.root();
    ASSERT_NE(nullptr, root);

    p.set_node_attribute(root, "a", "2");
    p.set_node_attribute(root, "b", "x&y");
    // A null value does not create the attribute, and a null node is ignored.
    p.set_node_attribute(root, "c", nullptr);
    p.set_node_attribute(nullptr, "a", "3");
    EXPECT_EQ("2", p.node_attribute(root, "a").str());
    EXPECT_EQ("x&y", p.node_attribute(root, "b").str());
    EXPECT_FALSE(p.has_attribute(root, "c"));

    EXPECT_EQ(nullptr, p.new_node(nullptr, "n"));
    EXPECT_EQ(nullptr, p.new_node(root, nullptr));
    xmlNodePtr added = p.new_node(root, "added");
    ASSERT_NE(nullptr, added);
    // new_node creates the node without attaching it; it joins the tree with add_child.
    EXPECT_EQ(nullptr, added->parent);
    p.add_child(root, added);
    EXPECT_EQ(added, p.lastChild(root));
    // The value is taken as plain text, not as markup: "&amp;" stays five characters, and the dump
    // below escapes its ampersand again to "&amp;amp;".
    p.set_node_value(added, "1 < 2 &amp;");
    EXPECT_EQ("1 < 2 &amp;", p.node_value(added).str());

    // A node cannot become a child of its own descendant.
    p.add_child(added, root);
    EXPECT_EQ(root, p.root());
    EXPECT_EQ(0, p.child_count(added, "r"));

    xmlNodePtr gone = p.child(root, "gone");
    p.remove_child(added, gone);  // not its parent: nothing happens
    EXPECT_EQ(gone, p.child(root, "gone"));
    p.remove_child(root, gone);
    EXPECT_EQ(nullptr, p.child(root, "gone"));
    // Two children are left, keep and added, so the sum is 3.
    EXPECT_EQ(3, p.child_count(root) + 1);

    std::string flat;
    // For a whole document the flag controls indentation instead; the declaration is there even
    // with false.
    p.dump(flat, false);
    EXPECT_EQ(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<r a=\"2\" b=\"x&amp;y\"><keep/><added>1 &lt; 2 &amp;amp;</added></r>\n",
        flat);
    std::string indented;
    p.dump(indented, true);
    EXPECT_NE(std::string::npos, indented.find("\n  <keep/>\n")) << indented;

    // The dump reads back to the same values.
    XMLParser again;
    again.load_from_string(flat.c_str());
    EXPECT_EQ("1 < 2 &amp;", again.node_value(again.child(again.root(), "added")).str());

    std::string element;
    p.dump(p.child(root, "added"), element, false);
    EXPECT_EQ("<added>1 &lt; 2 &amp;amp;</added>", element);

    XMLParser empty;
    std::string untouched = "x";
    empty.dump(untouched, true);
    EXPECT_EQ("x", untouched);
}

TEST(XMLParser, DumpOfAnElementWithoutDeclaredEncoding) {
    XMLParser p;
    p.load_from_string("<r><t>中</t></r>");
    std::string out;
    p.dump(p.child(p.root(), "t"), out, true);
    // With no declared encoding the declaration names none, and the text is written as UTF-8.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<t>中</t>", out);
}

TEST(XMLParser, ParsersOnSeveralThreads) {
    // Each thread owns its parser, as the download thread and the main thread do.
    std::vector<std::thread> threads;
    // One slot per thread, so the counters need no lock; they are read after the joins.
    std::vector<int> found(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &found] {
            for (int round = 0; round < 25; ++round) {
                XMLParser p;
                p.load_from_file(kConfig.c_str());
                std::string value;
                if (p.root() != nullptr && p.getNodeContentStr(p.child(p.root(), "title"), value) &&
                    value == "  hello 世界") {
                    ++found[t];
                }
            }
        });
    }
    for (std::thread& th : threads) {
        th.join();
    }
    // A failed load or a wrong title in any round leaves that thread's count below 25. The checks
    // are made here, on the main thread.
    EXPECT_EQ(std::vector<int>(4, 25), found);
}

}  // namespace
