/*
 * Keeps the chat's state and text rules: the received lines, the current channel and partner, the
 * unread flag, the blacklist and the filter words. A record from the server is parsed into a
 * ChatLine, dropped if its sender is blacklisted, otherwise stored and announced through signals,
 * which the screens answer by reading the store again. All channels share one history, and views
 * of a channel are picked out of it on demand. The other half is text work: measuring rows,
 * cutting by characters, starring words and building rich-text markup.
 */
#include "ChatManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ChannelChatCmd.h"
#include "CmdHandler.h"
#include "Config.h"
#include "GameTime.h"
#include "GuildFB_main.pb.h"
#include "LayoutConfig.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "XMLParser.h"
#include "engine/core/TextMetric.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/labels/LabelTTF.h"

namespace {

constexpr const char* kBlacklistKey = "BLACKNAME";
constexpr const char* kFiltersFile = "datas/config/filters.xml";
constexpr const char* kRowFont = "HYb9gj";
constexpr float kRowFontSize = 30.0f;

// The non-empty pieces of `text` between `separator` characters.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // The end of the text counts as a last separator, after which start passes the size and the
    // loop ends. "a;;b;" gives "a" and "b".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Changes ASCII letters only and so keeps every byte position, which replaceFilterWordsWithStars
// relies on.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Stars for a list word: an ASCII byte counts one and moves one byte on, any
// other byte counts one and moves three on.
size_t starCount(const std::string& word) {
    size_t n = 0;
    for (size_t i = 0; i < word.size();) {
        // A three-byte character therefore gives one star: "ab" makes two, and two such characters
        // (6 bytes) make two as well.
        i += static_cast<unsigned char>(word[i]) < 0x80 ? 1 : 3;
        ++n;
    }
    return n;
}

}  // namespace

bool ChatLine::read(const void* record, size_t length) {
    // A record shorter than the full command is refused before any field is touched; a longer one
    // is accepted.
    if (record == nullptr || length < Cmd::stChannelChatUserCmd::kSize) {
        return false;
    }
    Zov::RecordReader in(record, length);
    // The reads below follow the record's layout one after another, so their order and widths must
    // not change: chatType starts at byte 10 and raidId at byte 42.
    in.seek(10);
    chatType = in.u32();
    talkerId = in.u64();
    targetId = in.u64();
    sendTime = in.u32();
    level = in.u32();
    in.skip(4);
    raidId = in.u32();
    talkerName = in.text(32);
    targetName = in.text(32);
    content = in.text(256);
    return in.ok();
}

ChatManager::Signals& ChatManager::signals() {
    // Made on the first call and separate from the manager object, so screens can connect without
    // creating the manager.
    static Signals s;
    return s;
}

ChatManager::ChatManager() {
    recoverBlackName();
    loadWordsFilter();
}

// The partner and the channel are set before the signal, because an open chat window redraws from
// them inside it.
void ChatManager::startPrivateChat(uint64_t talkerId, const std::string& talkerName) {
    setTalkerId(talkerId);
    setTalkerName(talkerName);
    setCurrentChatType(Private);
    signals().privateChatStarted.emit();
}

void ChatManager::setHasUnreadPM(bool unread) {
    // Only a change is announced, so clicking the private tab again with nothing unread sends no
    // signal.
    if (_unreadPM == unread) {
        return;
    }
    _unreadPM = unread;
    signals().unreadChanged.emit(unread);
}

// False means a malformed record. A line from a blacklisted sender still returns true, although it
// is not stored.
bool ChatManager::receive(const void* record, size_t length) {
    ChatLine line;
    if (!line.read(record, length)) {
        return false;
    }
    receive(line);
    return true;
}

void ChatManager::receive(const ChatLine& line) {
    // Tested before storing: blacklisting stops new lines, while lines already in the history
    // stay.
    if (isInBlackName(line.talkerId)) {
        return;
    }
    const auto sameChannel = [&](const ChatLine& l) { return l.chatType == line.chatType; };
    // The limit holds per channel. A full channel loses its own oldest line, so a busy world
    // channel cannot push out private lines.
    if (static_cast<size_t>(std::count_if(_history.begin(), _history.end(), sameChannel)) >=
        kLinesPerChannel) {
        _history.erase(std::find_if(_history.begin(), _history.end(), sameChannel));
    }
    _history.push_back(line);
    // Sent after the line is stored, so that slots can already read it, and before the unread flag
    // changes.
    signals().lineAdded.emit(static_cast<int>(line.chatType));
    // A private line counts as read only if the window is open and on the private channel; an open
    // window on the world channel still raises the flag.
    if (line.chatType == Private && !(_panelOpen && _channel == Private)) {
        _unreadPM = true;
        // Every red point redraws, also when the flag was already set.
        signals().unreadChanged.emit(true);
    }
}

std::vector<const ChatLine*> ChatManager::currentLines() const {
    // Oldest first. The pointers lead into _history and hold only until it next changes, so
    // callers use them at once and do not keep them.
    std::vector<const ChatLine*> out;
    for (const ChatLine& l : _history) {
        if (static_cast<int>(l.chatType) == _channel) {
            out.push_back(&l);
        }
    }
    return out;
}

int ChatManager::getMsgNumOfChannel(int channel) const {
    return static_cast<int>(std::count_if(_history.begin(), _history.end(), [channel](const ChatLine& l) {
        return static_cast<int>(l.chatType) == channel;
    }));
}

ChatLine ChatManager::getChatDataByIndex(int index) const {
    const std::vector<const ChatLine*> lines = currentLines();
    // An index out of range gives a blank line instead of failing. The result is a copy, so it
    // outlives changes to the history.
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
        return ChatLine();
    }
    return *lines[static_cast<size_t>(index)];
}

// Lays the text out on a single line and turns its pixel width into a row count. The direct
// measurement stands in when no label can be made.
int ChatManager::getRowNum(const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kRowFont, kRowFontSize);
    const int width = label != nullptr
                          ? static_cast<int>(label->getContentSize().width)
                          : static_cast<int>(engine::TextMetric::measure(text, kRowFontSize).width);
    return rowsForWidth(width);
}

std::pair<int, int> ChatManager::getCellSizeByIndex(int index) const {
    return {kCellWidth, cellHeightForRows(getRowNum(getChatDataByIndex(index).content))};
}

// Gives the space left over when the current channel's rows do not fill the list, and 0 when they
// do. Each call measures every line of the channel again.
int ChatManager::getOffsetY() const {
    int height = 0;
    for (const ChatLine* l : currentLines()) {
        height += cellHeightForRows(getRowNum(l->content));
    }
    return kListHeight - height > 0 ? kListHeight - height : 0;
}

// Forgets the lines of all channels and the private partner. The blacklist and the filter words
// stay, and no signal is sent.
void ChatManager::clearHistory() {
    _history.clear();
    _talkerId = 0;
    _talkerName.clear();
}

bool ChatManager::sendMsgTooFast(int now) const {
    if (_sendTimes.size() < 4) {
        return false;
    }
    // Looks at the fourth-last send: a fifth must come more than 10 seconds after it. With sends
    // at 100, 101, 102 and 103, a line at 110 is refused and one at 111 passes.
    return now - _sendTimes[_sendTimes.size() - 4] <= 10;
}

// Walks at most n characters and returns how many were found and how many bytes they take. The
// lead byte gives each character's length. For a one-byte, a three-byte and a one-byte character
// with n = 2 the result is {2, 4}. A zero byte ends the walk.
std::pair<int, int> ChatManager::GetUtf8StrLen1(const std::string& text, int n) {
    int chars = 0;
    size_t i = 0;
    while (i < text.size() && text[i] != '\0' && chars < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            i += 1;
        } else if (c < 0xC0) {
            i += 1;  // a stray continuation byte is walked over, not counted
            continue;
        } else if (c < 0xE0) {
            i += 2;
        } else if (c < 0xF0) {
            i += 3;
        } else {
            i += 4;
        }
        ++chars;
    }
    // A lead byte at the end never takes bytes that are not there.
    return {chars, static_cast<int>(std::min(i, text.size()))};
}

int ChatManager::GetUtf8StrLen(const std::string& text) {
    // The limit is the largest int, so in practice only the end of the text or a zero byte stops
    // the count.
    return GetUtf8StrLen1(text, 0x7FFFFFFF).first;
}

std::string ChatManager::cutTooLongStr(const std::string& text, int n) {
    // The byte count ends on a character boundary, so no character is split. A limit of 0 or less
    // gives an empty string.
    return text.substr(0, static_cast<size_t>(GetUtf8StrLen1(text, n).second));
}

// Builds the notice as markup, with the dungeon's name as a button whose tag ChatCell::onNodeClick
// looks for. A row of any type but 1 and 2 gives an empty string.
std::string ChatManager::getRaidDesc(uint32_t raidId) {
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(raidId);
    std::string head;
    if (row.type() == 1) {
        head = "<p><text>我发现了副本</text>";
    } else if (row.type() == 2) {
        head = "<p><text >我发现了</text>";
    } else {
        return std::string();
    }
    return head + "<button tag='5' color='255,0,255,0' text='" + row.name() +
           "' normalImage='images/empty.png' clickImage='images/empty.png'/>" + "<text>,持续" +
           std::to_string(row.time()) + "分钟。</text>" + "</p>";
}

// The same sentence without tags. ChatCell measures its rows on this text, so its wording must
// stay equal to getRaidDesc.
std::string ChatManager::getRaidDescWithoutScript(uint32_t raidId) {
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(raidId);
    std::string head;
    if (row.type() == 1) {
        head = "我发现了副本";
    } else if (row.type() == 2) {
        head = "我发现了";
    } else {
        return std::string();
    }
    return head + row.name() + ",持续" + std::to_string(row.time()) + "分钟。";
}

// Sends a guild line with no text of its own; the receiving side builds the sentence from the
// dungeon's number.
void ChatManager::sendGuildRaidNotice(uint32_t raidId) {
    const uint32_t now = static_cast<uint32_t>(GameTime::getSystemTime());
    std::vector<uint8_t> line =
        Cmd::stChannelChatUserCmd::build(Guild, _talkerId, now, std::string(), std::string());
    // The built command is copied into a full record first, then the number is written over its
    // field.
    Zov::RecordWriter w(Cmd::stChannelChatUserCmd::kSize);
    w.bytes(0, line.data(), line.size()).u32(Cmd::stChannelChatUserCmd::kRaidAt, raidId);
    line = w.data();
    CmdHandler::instance()->sendcmd(line.data(), static_cast<int>(line.size()));
    // The notice counts towards the send rate, so it can delay the next typed line.
    addSendMsgTime(static_cast<int>(now));
}

namespace {

std::string escapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each source character is replaced once, so the "&" of a new entity is not escaped again.
    // Bytes of multi-byte characters match no case and pass unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string textElement(const std::string& text, const std::string& color, unsigned time) {
    std::string out = "<text ";
    // A time of 0 leaves the attribute out altogether.
    if (time != 0) {
        out += "time='" + std::to_string(time) + "' ";
    }
    return out + "color='" + color + "'>" + escapeMarkup(text) + "</text>";
}

}  // namespace

// Splits the text at emotion codes into text and image elements. With the code "/a", the text
// "hi/a!" becomes a text "hi", the image and a text "!". Without a layout, or with no code found,
// the whole text is one element.
std::string formatChatContent(const std::string& text, uint32_t color, unsigned time) {
    // The bytes are written from the highest to the lowest: 0xFF102030 gives "255,16,32,48".
    const std::string colour = std::to_string((color >> 24) & 0xFF) + "," +
                               std::to_string((color >> 16) & 0xFF) + "," +
                               std::to_string((color >> 8) & 0xFF) + "," + std::to_string(color & 0xFF);
    const config::layout_t* layout = config::layout();
    std::string result;
    std::string rest = text;
    while (!rest.empty()) {
        size_t at = std::string::npos;
        const config::layout_t::menu_t* found = nullptr;
        if (layout != nullptr) {
            for (const config::layout_t::menu_t& entry : layout->Emotion) {
                const std::string& code = entry.text.str();
                // An empty code would match at 0 and remove nothing, so the outer loop would never
                // end.
                if (code.empty()) {
                    continue;
                }
                const size_t p = rest.find(code);
                // At the same earliest place the later entry wins.
                if (p != std::string::npos && (found == nullptr || p <= at)) {
                    at = p;
                    found = &entry;
                }
            }
        }
        if (found == nullptr) {
            break;
        }
        if (at > 0) {
            result += textElement(rest.substr(0, at), colour, time);
        }
        result += "<image src='" + escapeMarkup(found->filename.str()) + "'/>";
        // Drops the text before the code and the code itself, so each turn shortens the rest.
        rest.erase(0, at + found->text.str().size());
    }
    if (!rest.empty()) {
        result += textElement(rest, colour, time);
    }
    return result;
}

void ChatManager::loadWordsFilter() {
    // Reset first, so that loading again starts afresh. If the file cannot be read or has no root,
    // the list stays empty and texts pass unfiltered.
    _words.clear();
    _shortestWord = 0;
    _longestWord = 0;
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(kFiltersFile, &text)) {
        return;
    }
    Zov::XMLParser doc;
    doc.load_from_memory(text.data(), text.size());
    const xmlNodePtr root = doc.root();
    if (root == nullptr) {
        return;
    }
    for (xmlNodePtr e = doc.child(root, "Text"); e != nullptr; e = doc.next(e, "Text")) {
        // Stored in upper case, because the search compares upper-cased text; the filter thus
        // ignores the case of ASCII letters.
        const std::string word = upperAscii(doc.node_attribute(e, "word").str());
        _words.insert(word);
        const uint8_t len = static_cast<uint8_t>(word.size());
        // A shortest length of 0 stands for "no word yet", so the first word sets it.
        if (len < _shortestWord || _shortestWord == 0) {
            _shortestWord = len;
        }
        if (len > _longestWord) {
            _longestWord = len;
        }
    }
}

std::string ChatManager::replaceFilterWordsWithStars(const std::string& text) const {
    std::string result = text;
    // Matching is done on the upper-cased copy and the result keeps the original case. Both get
    // the same replacements, so one byte position fits both.
    std::string upper = upperAscii(text);
    if (_words.empty() || _longestWord == 0) {
        return result;
    }
    // At least 1, so the unsigned length below ends the loop at 0 and never wraps round.
    const size_t shortest = std::max<size_t>(1, _shortestWord);
    // Longer words go first. With "AB" and "ABC" listed, "abc" becomes "***"; the other order
    // would leave "**c".
    for (size_t len = std::min<size_t>(_longestWord, upper.size()); len >= shortest; --len) {
        for (size_t j = 0; j + len <= upper.size(); ++j) {
            const std::string window = upper.substr(j, len);
            if (_words.count(window) != 0) {
                const std::string stars(starCount(window), '*');
                // The stars can be shorter than the word, so the text may shrink; the inner loop
                // reads the size afresh at each step.
                upper.replace(j, len, stars);
                result.replace(j, len, stars);
            }
        }
    }
    return result;
}

void ChatManager::addBlackName(uint64_t id, const std::string& name) {
    // An id already listed keeps its old name. The list is saved before the signal goes out.
    _blacklist.emplace(id, name);
    storeBlackName();
    signals().blacklistChanged.emit();
}

void ChatManager::removeBlcakName(uint64_t id) {
    _blacklist.erase(id);
    storeBlackName();
    signals().blacklistChanged.emit();
}

std::string ChatManager::getNameByThisId(uint64_t id) const {
    const auto it = _blacklist.find(id);
    return it == _blacklist.end() ? std::string() : it->second;
}

uint64_t ChatManager::getblackIdByIndex(int index) const {
    // The index is a place in the list's own order, so it can mean another player after an
    // addition or a removal. Out of range gives 0.
    if (index < 0 || static_cast<size_t>(index) >= _blacklist.size()) {
        return 0;
    }
    auto it = _blacklist.begin();
    std::advance(it, index);
    return it->first;
}

void ChatManager::storeBlackName() const {
    std::string stored;
    for (const auto& [id, name] : _blacklist) {
        // Players 7 and 9 are stored as "7-abc;9-de;". recoverBlackName splits by the same two
        // characters, so both must change together.
        stored += std::to_string(id) + "-" + name + ";";
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(kBlacklistKey, stored);
    settings->flush();
}

void ChatManager::recoverBlackName() {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kBlacklistKey);
    for (const std::string& part : pieces(stored, ';')) {
        const std::vector<std::string> fields = pieces(part, '-');
        // A piece without both an id and a name is skipped; the closing ";" adds no piece.
        if (fields.size() < 2) {
            continue;
        }
        _blacklist.emplace(std::strtoull(fields[0].c_str(), nullptr, 10), fields[1]);
    }
}
