/*
 * Turns texts and error codes into queued toasts, and keeps one centred tip on the running scene.
 * The error-code methods look up and fill a text, then hand it to showmsg, which may run on any
 * thread. The timer calls showMsgQueue, which takes one entry and passes it through showbulletin
 * to the action sequence that shows, moves and removes it. One mutex guards the manager's lifetime
 * and another its queue, while the tip bypasses the queue and touches the scene directly.
 */
#include "notifymanager.h"

#include <thread>

#include "GuiManager.h"
#include "SystemUtil.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "errorcode.pb.h"

namespace {

// Static initialisation runs on the process's main thread, the engine's.
const std::thread::id g_mainThread = std::this_thread::get_id();
// Held while the manager is created, destroyed or looked up by the posted scheduling work; the
// queue has its own lock.
std::mutex g_instanceMutex;

constexpr size_t kErrorTextLimit = 1023;  // the fixed 1,024-byte buffer, terminated
constexpr float kQueueInterval = 0.5f;
constexpr float kShownSeconds = 1.0f;
constexpr float kLeaveSeconds = 0.5f;
constexpr int kToastFontSize = 30;
const char* const kBulletinFrame = "warning_bg.png";
const char* const kBulletinFont = "HYb9gj.ttf";
const char* const kTipBackground = "images/biankuang.png";
const char* const kTipFont = "helvetica";
constexpr int kTipFontSize = 30;
constexpr float kTipMargin = 50.0f;

}  // namespace

notifymanager* notifymanager::instance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Read before the singleton creates the object, and under the lock, so just the call that
    // creates the manager schedules the timer.
    const bool made = !exists();
    notifymanager* manager = Zov::Singleton<notifymanager>::instance();
    if (made) {
        manager->scheduleQueue();
    }
    return manager;
}

// Shares the lock with the posted work, which therefore either finishes scheduling before the
// destructor unschedules or finds no instance.
void notifymanager::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    destroy();
}

notifymanager::notifymanager() = default;

notifymanager::~notifymanager() {
    // The timer holds this object: it must not fire once it is freed.
    if (engine::Director* director = engine::Director::getInstanceIfExists()) {
        director->getScheduler()->unschedule(&notifymanager::showMsgQueue, this);
    }
}

void notifymanager::scheduleQueue() {
    engine::Director* director = engine::Director::getInstance();
    if (std::this_thread::get_id() == g_mainThread) {
        director->getScheduler()->schedule(&notifymanager::showMsgQueue, this, kQueueInterval,
                                           engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
        return;
    }
    // The scheduler is the main thread's; the manager may be gone by the time
    // the posted work runs, so it looks the instance up again.
    director->getMainThreadQueue().post([] {
        // Held through the schedule call, so destroyInstance cannot free the manager between the
        // check and its use.
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        if (exists()) {
            notifymanager* manager = Zov::Singleton<notifymanager>::instance();
            engine::Director::getInstance()->getScheduler()->schedule(
                &notifymanager::showMsgQueue, manager, kQueueInterval, engine::Scheduler::REPEAT_FOREVER,
                0.0f, false);
        }
    });
}

void notifymanager::showmsg(const char* text, eNotifyType type, float delay) {
    if (text == nullptr) {
        return;
    }
    // The text is copied here, before the lock is taken, so the caller's buffer need not outlive
    // the call. A null text is refused, but an empty one is queued.
    MessageInfo info{text, type, delay};
    std::lock_guard<std::mutex> lock(_lock);
    _waiting.push_back(std::move(info));
    // Checked after the push, so the newest message stays: with three waiting, a fourth makes the
    // size 4 and the front one goes.
    if (_waiting.size() > kMaxWaiting) {
        _waiting.pop_front();
    }
}

void notifymanager::cutErrorText(std::string& text) {
    text.resize(Zov::SystemUtil::utf8PrefixLength(text, kErrorTextLimit));
}

// Walks the template once and copies arguments in whole, so a "%s" inside an argument is not
// expanded. For example, "%s: %s%%" with "HP" and "5" gives "HP: 5%". A "%s" left without an
// argument, a lone "%" and other directives stay as they are. The entries of args must not be
// null, since each is appended as a C string.
std::string notifymanager::fillPlaceholders(const std::string& text, const std::vector<const char*>& args) {
    std::string out;
    out.reserve(text.size());
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 's' && next < args.size()) {
                out += args[next++];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    // Cut after filling, so the limit counts the arguments' bytes as well.
    cutErrorText(out);
    return out;
}

void notifymanager::showMsgErrorCode(int code, const char* arg, eNotifyType type, float delay) {
    const std::string& stored = tbx::errorcode(static_cast<unsigned>(code)).alertcn();
    std::string text = stored;
    // A null arg queues the stored text as it is, with its placeholders and any "%%" unchanged.
    if (arg != nullptr) {
        text = fillPlaceholders(stored, {arg});
    }
    showmsg(text.c_str(), type, delay);
}

void notifymanager::showMsgErrorCode(int code, const char* arg1, const char* arg2, eNotifyType type,
                                     float delay) {
    const std::string& stored = tbx::errorcode(static_cast<unsigned>(code)).alertcn();
    std::string text = stored;
    // Both arguments are needed; if either is null, neither placeholder is filled.
    if (arg1 != nullptr && arg2 != nullptr) {
        text = fillPlaceholders(stored, {arg1, arg2});
    }
    showmsg(text.c_str(), type, delay);
}

void notifymanager::showErrorMsgByErrorState(int state) {
    static const char* const kTexts[] = {"金币不足", "英雄等级不足", "操作成功", "道具不足"};
    // States 0 to 3 index the table, so 3 gives the fourth text; any other state queues an empty
    // text.
    const char* text = state >= 0 && state < 4 ? kTexts[state] : "";
    showmsg(text, Notify2, 0.0f);
}

// White for every kind, so the notify type does not change how a toast looks.
engine::Color3B notifymanager::getColor(unsigned) const {
    return engine::Color3B(255, 255, 255);
}

// Builds the whole life of a bulletin as one sequence, lasting delay + shown + 0.5 seconds. With
// shown at 1 and delay at 2, it appears after 2 seconds, starts to leave at 3 and is removed at
// 3.5.
engine::FiniteTimeAction* notifymanager::CCMoveUpFadeOut(float shown, float delay) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0.0f) {
        steps.push_back(engine::Hide::create());
        steps.push_back(engine::DelayTime::create(delay));
    }
    // Needed even without a delay, because showbulletin hands the sprite over hidden.
    steps.push_back(engine::Show::create());
    steps.push_back(engine::DelayTime::create(shown));
    // Rise and fade run together. The target is absolute: on a visible height of 1000 the bulletin
    // goes from y 700, set in showbulletin, to 850.
    steps.push_back(engine::Spawn::create(
        {engine::MoveTo::create(kLeaveSeconds, engine::Vec2(visible.width * 0.5f, visible.height * 0.85f)),
         engine::FadeTo::fadeOut(kLeaveSeconds)}));
    steps.push_back(engine::RemoveSelf::create(true));
    return engine::Sequence::create(steps);
}

// Gives up silently when the frame or the label cannot be made. The label is a child of the
// sprite, placed at its centre, so it travels with it.
void notifymanager::showbulletin(const char* text, const engine::Color3B& color, int fontSize, float shown,
                                 float delay) {
    engine::Sprite* bulletin = engine::Sprite::createWithSpriteFrameName(kBulletinFrame);
    if (bulletin == nullptr) {
        return;
    }
    engine::LabelTTF* label =
        engine::LabelTTF::create(text != nullptr ? text : "", kBulletinFont, static_cast<float>(fontSize));
    if (label == nullptr) {
        return;
    }
    label->setColor(color);
    const engine::Size size = bulletin->getContentSize();
    label->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    label->enableStroke(engine::Color3B(0, 0, 0), 2.0f);
    bulletin->addChild(label);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bulletin->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.7f));
    // Kept hidden until the sequence reaches its Show step, so a delayed toast does not flash up
    // early.
    bulletin->setVisible(false);
    if (GuiManager::exists()) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(bulletin, kBulletinZ);
        }
    }
    bulletin->runAction(CCMoveUpFadeOut(shown, delay));
}

void notifymanager::removebulletin(engine::Node* node, void*) {
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
    }
}

void notifymanager::showMsgQueue(float) {
    MessageInfo info;
    {
        // Released before the bulletin is built, so threads calling showmsg wait just for the pop
        // and not for the drawing work.
        std::lock_guard<std::mutex> lock(_lock);
        if (_waiting.empty()) {
            return;
        }
        info = _waiting.front();
        _waiting.pop_front();
    }
    // The cast turns a negative type into a huge value, so one comparison rejects both ends. The
    // entry has already left the queue and is dropped.
    if (static_cast<unsigned>(info.type) > Notify4) {
        return;
    }
    showbulletin(info.text.c_str(), getColor(info.type), kToastFontSize, kShownSeconds, info.delay);
}

// Returns a copy made under the lock, which the caller can read while other threads go on
// queueing.
std::vector<notifymanager::MessageInfo> notifymanager::waiting() const {
    std::lock_guard<std::mutex> lock(_lock);
    return std::vector<MessageInfo>(_waiting.begin(), _waiting.end());
}

// Drops the waiting toasts only; bulletins already on screen play to their end.
void notifymanager::clear() {
    std::lock_guard<std::mutex> lock(_lock);
    _waiting.clear();
}

void notifymanager::showTip(const char* text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // The tag finds the tip of the running scene, so a repeated call rewrites its text instead of
    // stacking a second one. Another scene gets its own tip.
    if (tip* existing = dynamic_cast<tip*>(scene->getChildByTag(kTipTag))) {
        existing->setString(text);
        return;
    }
    tip* made = tip::create(text);
    if (made == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    made->setTag(kTipTag);
    made->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f - 30.0f));
    scene->addChild(made);
}

void notifymanager::removeTip() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    if (engine::Node* existing = scene->getChildByTag(kTipTag)) {
        existing->removeFromParentAndCleanup(true);
    }
}

tip* tip::create(const char* text) {
    return create(kTipBackground, text);
}

tip* tip::create(const char* background, const char* text) {
    tip* made = new tip();
    if (!made->init(background, text)) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

// The tip's own origin is the centre of both children, so positioning the node centres the whole
// tip there. Nothing is added until both children exist.
bool tip::init(const char* background, const char* text) {
    engine::Scale9Sprite* back = engine::Scale9Sprite::create(background != nullptr ? background : "");
    if (back == nullptr) {
        return false;
    }
    engine::LabelTTF* label =
        engine::LabelTTF::create(text != nullptr ? text : "", kTipFont, static_cast<float>(kTipFontSize));
    if (label == nullptr) {
        return false;
    }
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setPosition(engine::Vec2(0.0f, 0.0f));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(engine::Vec2(0.0f, 0.0f));
    const engine::Size text_size = label->getContentSize();
    // Adds 50 in total per axis, 25 on each side: a 200 x 36 text gets a 250 x 86 background.
    back->setPreferredSize(engine::Size(text_size.width + kTipMargin, text_size.height + kTipMargin));
    // Tags 1 and 2 are how setString finds the children again. Both share z-order 0, so the
    // background goes in first to lie beneath the label.
    addChild(back, 0, 1);
    addChild(label, 0, 2);
    return true;
}

void tip::setString(const char* text) {
    auto* back = dynamic_cast<engine::Scale9Sprite*>(getChildByTag(1));
    auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(2));
    if (back == nullptr || label == nullptr) {
        return;
    }
    label->setString(text != nullptr ? text : "");
    // Measured after the new text is set, so the background fits it and not the old one.
    const engine::Size text_size = label->getContentSize();
    back->setPreferredSize(engine::Size(text_size.width + kTipMargin, text_size.height + kTipMargin));
}
