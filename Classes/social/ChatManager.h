#pragma once
// The chat's client state: the channel the chat window shows, the delivered
// lines of every channel (at most 50 a channel, oldest dropped first), the
// private-chat partner, the unread-private-message flag, the times of the
// player's own sends (the sending-rate limit), the blacklist (stored under
// "BLACKNAME" in the settings, flushed at every change) and the word list of
// "datas/config/filters.xml". It says what changed through its signals; the
// chat window, the bubbles and the red points connect while on screen.
// Main thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Signal.h"
#include "Singleton.h"

// One delivered line, read from its 2030 record: the texts stop at their NUL
// or at their field's end.
struct ChatLine {
    static constexpr uint64_t kSystemTalker = ~uint64_t(0);

    uint32_t chatType = 0;
    uint64_t talkerId = 0;
    uint64_t targetId = 0;
    uint32_t sendTime = 0;
    uint32_t level = 0;
    uint32_t raidId = 0;
    std::string talkerName;
    std::string targetName;
    std::string content;

    bool isSystem() const { return talkerId == kSystemTalker; }
    // The line of a whole 2030 record; false (line untouched) when `length`
    // is shorter than the record.
    bool read(const void* record, size_t length);
};

// A text with emoticon codes (the layout configuration's "Emotion" menu) as
// rich-text markup: the text between codes in "<text>" elements of that
// colour (and time, when nonzero), each code as its picture. The text is
// escaped, so it can never become markup of its own.
std::string formatChatContent(const std::string& text, uint32_t color, unsigned time);

class ChatManager : public Zov::Singleton<ChatManager> {
  public:
    enum Channel : int { Private = 1, Extra = 2, World = 3, Guild = 4 };
    static constexpr size_t kLinesPerChannel = 50;
    static constexpr int kListHeight = 670;
    static constexpr int kCellWidth = 546;
    static constexpr int kCellHeight = 95;
    static constexpr int kRowHeight = 30;
    static constexpr int kRowWidth = 400;

    struct Signals {
        // A line was stored (its channel).
        Zov::Signal<int> lineAdded;
        // The unread-private-message flag was set or cleared (its value).
        Zov::Signal<bool> unreadChanged;
        // The blacklist changed.
        Zov::Signal<> blacklistChanged;
        // A private partner was chosen (startPrivateChat): the open chat
        // window turns to its private tab.
        Zov::Signal<> privateChatStarted;
    };
    static Signals& signals();

    ChatManager();
    ~ChatManager() override = default;

    virtual int getCurrentChatType() const { return _channel; }
    virtual void setCurrentChatType(int channel) { _channel = channel; }
    virtual uint64_t getTalkerId() const { return _talkerId; }
    virtual void setTalkerId(uint64_t id) { _talkerId = id; }
    virtual const std::string& getTalkerName() const { return _talkerName; }
    virtual void setTalkerName(const std::string& name) { _talkerName = name; }
    // The partner set and the private channel chosen; emits privateChatStarted.
    void startPrivateChat(uint64_t talkerId, const std::string& talkerName);
    virtual bool getHasUnreadPM() const { return _unreadPM; }
    // Emits unreadChanged when the value changes.
    virtual void setHasUnreadPM(bool unread);

    // The chat window says whether it is on screen: a private line that
    // arrives while it shows the private channel is read at once.
    void setChatPanelOpen(bool open) { _panelOpen = open; }
    bool isChatPanelOpen() const { return _panelOpen; }

    // A delivered line: a blocked sender's line is dropped; otherwise the
    // oldest line of its channel goes when the channel is full, the line is
    // appended, lineAdded is emitted, and a private line sets the unread flag
    // unless the window shows the private channel. False for a record shorter
    // than a whole line (nothing stored).
    bool receive(const void* record, size_t length);
    void receive(const ChatLine& line);

    // Lines of the current channel, in arrival order.
    int getMsgNumByType() const { return getMsgNumOfChannel(_channel); }
    int getMsgNumOfChannel(int channel) const;
    // The i-th line of the current channel; an empty line past the end.
    ChatLine getChatDataByIndex(int index) const;
    // Rows a text takes in the list: its label width in "HYb9gj" at 30, in
    // rows of 400 points (an empty text takes one).
    static int getRowNum(const std::string& text);
    static int rowsForWidth(int width) { return (width - 1) / kRowWidth + 1; }
    static int cellHeightForRows(int rows) { return kCellHeight + kRowHeight * (rows - 1); }
    // Width 546, height by the line's rows.
    std::pair<int, int> getCellSizeByIndex(int index) const;
    // 670 less the current channel's lines' heights, never below 0.
    int getOffsetY() const;
    // Every line and the partner go; the flag, send times and blacklist stay.
    void clearHistory();

    // At least four sends stored and the fourth-latest at most 10 s before `now`.
    bool sendMsgTooFast(int now) const;
    // Records a line sent at `seconds` (device seconds since 1970-01-01 UTC).
    void addSendMsgTime(int seconds) { _sendTimes.push_back(seconds); }
    const std::vector<int>& getSendMsgTimes() const { return _sendTimes; }

    // UTF-8 counting: a byte below 0x80 is a character of one byte, a
    // continuation byte is skipped, a lead byte 0xC0-0xDF spans two, 0xE0-0xEF
    // three, 0xF0-0xFF four. (characters, bytes) up to n characters.
    static std::pair<int, int> GetUtf8StrLen1(const std::string& text, int n);
    static int GetUtf8StrLen(const std::string& text);
    // The text's n leading characters (the whole text when shorter).
    static std::string cutTooLongStr(const std::string& text, int n);

    // A guild-dungeon notice's markup (a clickable dungeon name, tag 5) and
    // its plain text; empty for a dungeon type other than 1 and 2.
    static std::string getRaidDesc(uint32_t raidId);
    static std::string getRaidDescWithoutScript(uint32_t raidId);

    // Posts a guild line carrying that guild dungeon (its id in `raidId`,
    // the partner id as sender, the device time), then records the send.
    void sendGuildRaidNotice(uint32_t raidId);

    // The word list: (re)read from "datas/config/filters.xml" (empty when it
    // cannot be read); list words are matched case-blind (ASCII) and starred.
    void loadWordsFilter();
    std::string replaceFilterWordsWithStars(const std::string& text) const;
    const std::set<std::string>& getWords() const { return _words; }

    // The blacklist: ascending by id; an id already present keeps its name.
    // Every change is stored at once.
    void addBlackName(uint64_t id, const std::string& name);
    void removeBlcakName(uint64_t id);
    bool isInBlackName(uint64_t id) const { return _blacklist.count(id) != 0; }
    std::string getNameByThisId(uint64_t id) const;
    int getBlackNameNum() const { return static_cast<int>(_blacklist.size()); }
    uint64_t getblackIdByIndex(int index) const;
    // "id-name;" per entry, ascending by id, under "BLACKNAME", flushed.
    void storeBlackName() const;
    // Reads "BLACKNAME": parts at ";", each "id-name" (more pieces dropped,
    // fewer skipped), the earliest part of an id wins.
    void recoverBlackName();

  private:
    std::vector<const ChatLine*> currentLines() const;

    int _channel = World;
    std::set<std::string> _words;
    uint8_t _shortestWord = 0;
    uint8_t _longestWord = 0;
    std::vector<ChatLine> _history;
    uint64_t _talkerId = 0;
    std::string _talkerName;
    std::map<uint64_t, std::string> _blacklist;
    std::vector<int> _sendTimes;
    bool _unreadPM = false;
    bool _panelOpen = false;
};
