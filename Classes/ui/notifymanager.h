#pragma once
// Toasts: short feedback texts shown one at a time above every panel.
//
// `showmsg` may be called from any thread: it queues the text under the toast
// lock, at most three waiting (a fourth drops the oldest). The queue timer
// runs on the main thread every half second and shows the front toast as a
// bulletin on the top UI layer: shown for a second, then rising and fading.
// Error codes from the server become texts through the table `errorcode`.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Singleton.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Node.h"

namespace engine {
class FiniteTimeAction;
}

class notifymanager : public engine::Ref, public Zov::Singleton<notifymanager> {
  public:
    enum eNotifyType { Notify0 = 0, Notify1 = 1, Notify2 = 2, Notify3 = 3, Notify4 = 4 };
    static constexpr size_t kMaxWaiting = 3;
    static constexpr int kTipTag = 9999;
    static constexpr int kBulletinZ = 999999;

    struct MessageInfo {
        std::string text;
        eNotifyType type;
        float delay;
    };

    // Created on first use, from any thread; the queue timer is scheduled on
    // the main thread (posted there when the first call comes from another).
    static notifymanager* instance();
    static void destroyInstance();

    notifymanager();
    ~notifymanager() override;

    void showmsg(const char* text, eNotifyType type, float delay);
    void showMsgErrorCode(int code, const char* arg, eNotifyType type, float delay);
    void showMsgErrorCode(int code, const char* arg1, const char* arg2, eNotifyType type, float delay);
    void showErrorMsgByErrorState(int state);

    void showbulletin(const char* text, const engine::Color3B& color, int fontSize, float shown, float delay);
    engine::FiniteTimeAction* CCMoveUpFadeOut(float shown, float delay);
    engine::Color3B getColor(unsigned kind) const;
    void removebulletin(engine::Node* node, void* data);
    void showMsgQueue(float dt);

    void showTip(const char* text);
    void removeTip();

    void showDebugMessage(const char*) {}
    void pushMsg(const char*) {}
    void clean() {}

    // Waiting toasts, oldest first.
    std::vector<MessageInfo> waiting() const;
    void clear();

    // An error text with its "%s" placeholders filled in order from args
    // ("%%" becomes "%"; nothing else is read as a directive), cut to 1,023
    // bytes at a character boundary. The text is downloaded data, never a
    // printf format.
    static std::string fillPlaceholders(const std::string& text, const std::vector<const char*>& args);
    // The first 1,023 bytes of an error text, never half a UTF-8 character:
    // what the toast keeps of one.
    static void cutErrorText(std::string& text);

  private:
    void scheduleQueue();

    mutable std::mutex _lock;
    std::deque<MessageInfo> _waiting;
};

// The lasting centre tip: a nine-slice background (tag 1) behind a label
// (tag 2), the background 50 larger than the text each way.
class tip : public engine::Node {
  public:
    static tip* create(const char* text);
    static tip* create(const char* background, const char* text);
    using engine::Node::init;
    bool init(const char* background, const char* text);
    void setString(const char* text);
};
