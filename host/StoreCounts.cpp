/*
 * Words the sizes of the game's stores as text lines and prints those that changed. The
 * constructor pairs each text function with the signals of its store, whose handlers only call
 * mark with the line's index. The counting waits for print, which rebuilds the flagged lines and
 * writes those whose text differs from the last one printed. Many signals between two calls of
 * print therefore cost one recount for a line.
 */
#include "StoreCounts.h"

#include <map>
#include <utility>

#include "ChatManager.h"
#include "FriendManager.h"
#include "GamePassInfo.h"
#include "LegionData.h"
#include "MailManager.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace host {

namespace {

std::string cardsLine() {
    const MonsterCardManager* cards = MonsterCardManager::instance();
    return "cards in MonsterCardManager: " + std::to_string(cards->getCardsVector().size()) + ", bag of " +
           std::to_string(cards->getMaxsize());
}

// Every item the bag holds, worn or not, counted by its row's type.
std::string itemsLine() {
    // The map keeps the types in ascending order, so the same bag gives the same text each time,
    // as the comparison in print needs. Items of types 2, 1 and 2 give "3 (type 1: 1, type 2: 2)";
    // an empty bag gives "0 ()".
    std::map<uint32_t, size_t> byType;
    const Package::ItemMap& items = Package::instance()->getItems();
    for (const auto& entry : items) {
        ++byType[entry.second->base().type()];
    }
    std::string types;
    for (const auto& [type, count] : byType) {
        types += (types.empty() ? "" : ", ") + std::string("type ") + std::to_string(type) + ": " +
                 std::to_string(count);
    }
    return "items in Package: " + std::to_string(items.size()) + " (" + types + ")";
}

std::string mailsLine() {
    MailManager* mails = MailManager::instance();
    int unread = 0;
    for (int i = 0; i < mails->getMailNum(); ++i) {
        const MailData* mail = mails->getMailByIndex(i);
        // An index that yields no mail adds nothing to the unread count but still belongs to the
        // total.
        unread += mail != nullptr && mail->getIsNewMail() ? 1 : 0;
    }
    return "mails in MailManager: " + std::to_string(mails->getMailNum()) + ", " + std::to_string(unread) +
           " unread";
}

std::string chatLine() {
    const ChatManager* chat = ChatManager::instance();
    std::string counts;
    // The first element spells out its type because the loop deduces the list's type from it; the
    // bare braces after it could not supply one.
    for (const auto& [channel, name] : {std::pair<int, const char*>{ChatManager::World, "world"},
                                        {ChatManager::Guild, "guild"},
                                        {ChatManager::Private, "private"}}) {
        counts += (counts.empty() ? "" : ", ") + std::string(name) + " " +
                  std::to_string(chat->getMsgNumOfChannel(channel));
    }
    return "chat lines in ChatManager: " + counts;
}

std::string friendsLine() {
    FriendManager* friends = FriendManager::instance();
    return "friends in FriendManager: " + std::to_string(friends->getfriendListInfo()->size()) + ", " +
           std::to_string(friends->getFriendSendList()->size()) + " stamina gift(s) waiting";
}

std::string guildLine() {
    const LegionData* guild = getLegionData();
    const Union::union_info& info = guild->getArmyInfo();
    return "guild in LegionData: " + (info.union_name().empty() ? std::string("(none)") : info.union_name()) +
           ", level " + std::to_string(info.union_level()) + ", " +
           std::to_string(guild->getUnionMembers().members_size()) + " member(s), " +
           std::to_string(guild->getUnionApplyList().infos_size()) + " application(s)";
}

// Each chapter the player has reached: its stages' stars, or open.
std::string chaptersLine() {
    const GamePassInfo* store = GamePassInfo::instance();
    std::string chapters;
    for (uint32_t chapter : store->getChapterOrder()) {
        std::string stages;
        uint32_t stars = 0;
        bool reached = false;
        for (int32_t stage : store->getallPassWithChapter(static_cast<int32_t>(chapter))) {
            const STPassInfo info = store->getPassInfoWithId(static_cast<uint32_t>(stage));
            // One stage with stars is enough to list the chapter; a chapter whose stages are
            // merely open is left out.
            reached = reached || info.star != 0;
            stars += info.star;
            // Stars win over the open flag. With stage 101 at 3 stars, 102 open and 103 closed,
            // chapter 1 reads "chapter 1 3 star(s), 101: 3 star(s), 102: open, 103: closed".
            stages += ", " + std::to_string(stage) + ": " +
                      (info.star != 0 ? std::to_string(info.star) + " star(s)"
                       : info.isOpen  ? "open"
                                      : "closed");
        }
        if (reached) {
            chapters += (chapters.empty() ? "" : "; ") + std::string("chapter ") + std::to_string(chapter) +
                        " " + std::to_string(stars) + " star(s)" + stages;
        }
    }
    return "chapters in GamePassInfo: " + (chapters.empty() ? std::string("none reached") : chapters);
}

}  // namespace

// The order of the add calls is the order in which print writes the lines. The handlers capture
// this, so the object must stay alive at the same address for as long as they are connected.
StoreCounts::StoreCounts() {
    const size_t cards = add(cardsLine);
    _connections.push_back(MonsterCardManager::signals().changed.connect([this, cards] { mark(cards); }));
    _connections.push_back(
        MonsterCardManager::signals().capacityChanged.connect([this, cards] { mark(cards); }));
    const size_t items = add(itemsLine);
    _connections.push_back(Package::signals().itemsChanged.connect([this, items] { mark(items); }));
    const size_t mails = add(mailsLine);
    // The signal's argument is ignored, since the whole line is counted anew.
    _connections.push_back(
        MailManager::signals().mailChanged.connect([this, mails](uint32_t) { mark(mails); }));
    _connections.push_back(
        MailManager::signals().mailRemoved.connect([this, mails](uint32_t) { mark(mails); }));
    const size_t chat = add(chatLine);
    _connections.push_back(ChatManager::signals().lineAdded.connect([this, chat](int) { mark(chat); }));
    const size_t friends = add(friendsLine);
    _connections.push_back(
        FriendManager::signals().friendsChanged.connect([this, friends] { mark(friends); }));
    _connections.push_back(FriendManager::signals().giftsChanged.connect([this, friends] { mark(friends); }));
    const size_t guild = add(guildLine);
    // Three signals feed one line, because guildLine takes its info, members and applications
    // together.
    LegionData::Signals& legion = LegionData::signals();
    _connections.push_back(legion.guildInfoChanged.connect([this, guild] { mark(guild); }));
    _connections.push_back(legion.membersChanged.connect([this, guild] { mark(guild); }));
    _connections.push_back(legion.applicantsChanged.connect([this, guild] { mark(guild); }));
    const size_t chapters = add(chaptersLine);
    _connections.push_back(
        GamePassInfo::signals().progressChanged.connect([this, chapters] { mark(chapters); }));
}

// Returns the new line's position, 0 for the first call. The handlers keep that index, so lines
// may be appended but not removed or reordered.
size_t StoreCounts::add(std::function<std::string()> text) {
    Line line;
    line.text = std::move(text);
    _lines.push_back(std::move(line));
    return _lines.size() - 1;
}

void StoreCounts::print(FILE* out) {
    for (Line& line : _lines) {
        if (!line.changed) {
            continue;
        }
        // Lowered before the text is built, so that a flag raised during the count is kept for the
        // next call.
        line.changed = false;
        std::string text = line.text();
        // A signal that leaves the numbers as they were, such as one item swapped for another of
        // its type, prints nothing.
        if (text != line.printed) {
            std::fprintf(out, "%s\n", text.c_str());
            // Flushed per line, so that what was printed has left the buffer even if the run ends
            // abruptly.
            std::fflush(out);
            line.printed = std::move(text);
        }
    }
}

}  // namespace host
