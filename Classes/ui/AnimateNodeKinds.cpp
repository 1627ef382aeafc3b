/*
 * Implements several kinds of animated scene nodes: some extend AnimateNode with bound labels, a
 * panel callback or a scrolling notice, while the others drive animation by themselves. The
 * AnimateNode kinds first take the member names they know, then hand the rest to the base.
 * BoneAnimation keeps a timeline going by restarting it from its own delegate's end report.
 * AnimationContainer needs no timeline and loops sprite frames loaded from a frame file.
 */
#include "AnimateNodeKinds.h"

#include <cstdio>
#include <vector>

#include "Panel.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "channels_main.pb.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"

namespace {

// Binds a member of type T: a wrong or empty value is logged and leaves the
// field empty; a new value is retained, the old released.
template <class T>
void bindTyped(T*& field, engine::Node* node, int line) {
    // The line comes from the caller, so the log entry points to the member that failed to bind
    // rather than to this template.
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::EngineLog::assertion("AnimateNodeKinds.cpp", "onAssignCCBMemberVariable", line);
    }
    // Also covers an empty field that gets a wrong value: both are null and there is nothing to
    // release.
    if (typed == field) {
        return;
    }
    if (typed != nullptr) {
        typed->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = typed;
}

const unsigned int kDefaultChannel = 10000;
const char* const kNoticeFont = "HYb9gj.ttf";
const float kNoticeFontSize = 25.0f;

}  // namespace

// --- LabelAnimateNode -------------------------------------------------------------

LabelAnimateNode::~LabelAnimateNode() {
    // The casts give the list a single element type, which the loop over labels of different
    // classes needs.
    for (engine::Node* label :
         {static_cast<engine::Node*>(_labelBMFont), static_cast<engine::Node*>(_labelBMFont1),
          static_cast<engine::Node*>(_labelTTF)}) {
        if (label != nullptr) {
            label->release();
        }
    }
}

void LabelAnimateNode::setBMFontString(const char* text, int index) {
    // Index 0 picks the first bitmap label and 1 the second; any other index gives null and the
    // text is ignored.
    engine::LabelBMFont* label = index == 0 ? _labelBMFont : index == 1 ? _labelBMFont1 : nullptr;
    if (label != nullptr && text != nullptr) {
        label->setString(text);
    }
}

void LabelAnimateNode::setTTFString(const char* text, int index) {
    if (index == 0 && _labelTTF != nullptr && text != nullptr) {
        _labelTTF->setString(text);
    }
}

engine::LabelBMFont* LabelAnimateNode::getLabelBMFont(int index) const {
    // Only index 0 is answered; the text of the second bitmap label is set through setBMFontString
    // with index 1.
    return index == 0 ? _labelBMFont : nullptr;
}

engine::LabelTTF* LabelAnimateNode::getLabelTTF(int index) const {
    return index == 0 ? _labelTTF : nullptr;
}

bool LabelAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this) {
        if (memberName == "_LabelTTF") {
            bindTyped(_labelTTF, node, __LINE__);
            return true;
        }
        if (memberName == "_LabelBMFont") {
            bindTyped(_labelBMFont, node, __LINE__);
            return true;
        }
        if (memberName == "_LabelBMFont1") {
            bindTyped(_labelBMFont1, node, __LINE__);
            return true;
        }
    }
    // Unknown names and other targets go to the base, which still binds "defaultNode" and
    // "defaultSprite".
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

// --- DurationAnimateNode ------------------------------------------------------------

engine::CallFuncHandler DurationAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                            const std::string& selectorName) {
    if (target == this && selectorName == "Key_ShowPanel") {
        // The handler captures this node, so it may be called only while the node lives.
        return [this](engine::Node*) { showPanel(); };
    }
    return engine::CallFuncHandler();
}

void DurationAnimateNode::showPanel() {
    engine::NotificationCenter::getInstance()->postNotification("show_panel");
    // The battle-result panel lives above the UI framework: the shell looks
    // it up in the registry and opens its card detail when it is open.
    ZovGuiManager::registry()->getServices()->showBattleEndCardDetail();
}

// --- ActiveAnimateNode -------------------------------------------------------------

ActiveAnimateNode::~ActiveAnimateNode() {
    if (_bkgLayer != nullptr) {
        _bkgLayer->release();
    }
}

bool ActiveAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && memberName == "bkgLayer") {
        bindTyped(_bkgLayer, node, __LINE__);
        return true;
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

// Relies on the layout being complete: the title is found by its tags and _bkgLayer must be bound.
// A further call refreshes the title but does not build a second scroll view.
void ActiveAnimateNode::onCreate() {
    AnimateNode::onCreate();
    const int channel = ZovGuiManager::registry()->getServices()->getChannelID();
    // Channel 0 stands for no channel of its own and reads row 10000; channel 12 would read row
    // 12.
    const unsigned int row = channel == 0 ? kDefaultChannel : static_cast<unsigned int>(channel);
    const pb::channels_main_main& notice = tbx::channels_main(row);

    if (engine::Node* holder = getChildByTag(TITLE_HOLDER_TAG)) {
        if (auto* title = dynamic_cast<engine::LabelTTF*>(holder->getChildByTag(TITLE_TAG))) {
            title->setString(notice.title());
        }
    }
    if (_bkgLayer == nullptr || _scrollView != nullptr) {
        return;
    }
    engine::ScrollView* scroll = engine::ScrollView::create(_bkgLayer->getContentSize());
    scroll->setDirection(engine::ScrollView::VERTICAL);
    // A provisional height, replaced below once the text has been laid out and measured.
    scroll->setContentSize(engine::Size(TEXT_WIDTH, 1650.0f));
    _bkgLayer->addChild(scroll);
    // Not retained here: the background layer owns the scroll view as its child, and this node
    // retains the layer.
    _scrollView = scroll;

    // The fixed width wraps the lines, while height 0 leaves the label free to grow with its text.
    engine::LabelTTF* text =
        engine::LabelTTF::create(notice.content(), kNoticeFont, kNoticeFontSize,
                                 engine::Size(TEXT_WIDTH, 0.0f), engine::TextAlignment::LEFT);
    text->enableStroke(engine::Color3B(0, 0, 0), 2.0f);
    // Measured after the stroke is set, so the height is that of the finished label.
    const float textHeight = text->getContentSize().height;
    scroll->setContentSize(engine::Size(TEXT_WIDTH, textHeight));
    // The content's origin is at its bottom, so the offset moves its top edge to the top of the
    // view. A view 400 high with text 1000 high gives -600; text only 300 high gives 100 and still
    // starts at the top.
    scroll->setContentOffset(engine::Vec2(0.0f, scroll->getViewSize().height - textHeight), false);
    scroll->getContainer()->addChild(text);  // the scrolled content
}

// --- BoneAnimation -------------------------------------------------------------

BoneAnimationDelegate::BoneAnimationDelegate(engine::AnimationManager* manager, BoneAnimation* owner)
    : _manager(manager), _owner(owner) {
    // The manager is retained so that the destructor can still reach it to unhook itself, whatever
    // its other holders do.
    if (_manager != nullptr) {
        _manager->retain();
    }
}

BoneAnimationDelegate::~BoneAnimationDelegate() {
    if (_manager != nullptr) {
        // Clears the hook only if it is still this object, so a delegate installed since then
        // stays.
        if (_manager->getDelegate() == this) {
            _manager->setDelegate(nullptr);
        }
        _manager->release();
    }
}

void BoneAnimationDelegate::completedAnimationSequenceNamed(const char*) {
    if (_owner != nullptr) {
        _owner->animationFinished();
    }
}

BoneAnimation::~BoneAnimation() {
    delete _delegate;
}

void BoneAnimation::setAnimationManager(engine::AnimationManager* manager) {
    // The new delegate is made before the old one is deleted. If the same manager is set again, it
    // is retained once more before the old delegate lets go of it, so it cannot be destroyed in
    // between.
    auto* next = new BoneAnimationDelegate(manager, this);
    delete _delegate;
    _delegate = next;
    if (manager != nullptr) {
        manager->setDelegate(next);
    }
}

void BoneAnimation::setAction(const char* name) {
    // Before a manager is set, or after null was set, the request is dropped.
    if (_delegate != nullptr && _delegate->getManager() != nullptr && name != nullptr) {
        _delegate->getManager()->runAnimationsForSequenceNamed(name);
    }
}

void BoneAnimation::onEnter() {
    engine::Node::onEnter();
    // Starts the cycle at each entry to the stage; animationFinished keeps it going from there.
    setAction("wave");
}

void BoneAnimation::animationFinished() {
    // The name of the finished timeline is not considered, so any other action also falls back to
    // "wave" when it ends. Off the stage nothing is restarted, which ends the cycle until the next
    // onEnter.
    if (isRunning()) {
        setAction("wave");
    }
}

// --- AnimationContainer -----------------------------------------------------------

AnimationContainer* AnimationContainer::createAniContainer() {
    auto* container = new AnimationContainer();
    if (!container->init()) {
        // Deleted directly, because the object has not yet been handed to the autorelease pool.
        delete container;
        return nullptr;
    }
    container->autorelease();
    return container;
}

AnimationContainer::~AnimationContainer() {
    if (_sprite != nullptr) {
        _sprite->release();
    }
}

void AnimationContainer::addAnimationWithFrame(const char* name, int count, float delay) {
    if (name == nullptr) {
        return;
    }
    char file[32];
    const int length = std::snprintf(file, sizeof file, "%s.plist", name);
    // The name may come from a script: the file must stay below the resource
    // folders, as the layout reader's file names must, and a name cut to fit
    // the buffer would name another file.
    if (length < 0 || static_cast<size_t>(length) >= sizeof file ||
        !engine::FileUtils::isSafeRelativeName(file)) {
        engine::EngineLog::log("AnimationContainer: frame file of %s refused", name);
        return;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(engine::FileUtils::getInstance()->fullPathForFilename(file));
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        char frameName[32];
        // The number is padded to four digits: "fire" with index 7 gives "fire/0007.tga". Indexes
        // run from 0 to count - 1, so a count of 0 or less yields no frames.
        std::snprintf(frameName, sizeof frameName, "%s/%.4u.tga", name, static_cast<unsigned>(i));
        // Frames the cache does not know are left out, so gaps in the numbering shorten the
        // animation instead of stopping it.
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(frameName)) {
            frames.push_back(frame);
        }
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    // The sprite is created once, from the last frame found, and later calls reuse it.
    if (_sprite == nullptr) {
        if (frames.empty()) {
            return;  // nothing to show the frames on
        }
        _sprite = engine::Sprite::createWithSpriteFrame(frames.back());
        // Held by this node in addition to the child list, so the pointer stays valid until the
        // destructor releases it.
        _sprite->retain();
        addChild(_sprite);
    }
    // The container takes over the sprite's size, so code that measures this node sees the size of
    // the picture.
    setContentSize(_sprite->getContentSize());
    _sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
