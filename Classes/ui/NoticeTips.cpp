/*
 * Runs a queue of notices from the draw call: visit asks for the next text whenever none is
 * current, then draws clipped. The current string doubles as the busy mark. checkCurrentMoveList
 * fills it, onActionEnd starts the stay once the text is in place, and hiddenLayer clears it so
 * that a later visit moves on.
 */
#include "NoticeTips.h"

#include <algorithm>
#include <cmath>

#include "CCMediaText.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/labels/LabelTTF.h"

namespace {
const char* const kHideKey = "NoticeTips.hiddenLayer";
}  // namespace

NoticeTips::NoticeTips() : _members{"NoticeTips.cpp", {ZOV_MEMBER("noticeLabel", _noticeLabel)}} {}

NoticeTips::~NoticeTips() {
    ui::releaseRetained(_text);
}

bool NoticeTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void NoticeTips::pushString(const std::string& text, bool front) {
    // Needed because onCreate hides the banner and visit does nothing while it is hidden, which
    // would leave the queue standing.
    setVisible(true);
    if (front) {
        // A front push waits for the text on show to finish. Several front pushes come out newest
        // first.
        _queue.push_front(LabelInfo{text, true});
    } else {
        _queue.push_back(LabelInfo{text, false});
    }
    _active = true;
}

void NoticeTips::onCreate() {
    CCBIPanel::onCreate();
    setVisible(false);
}

void NoticeTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void NoticeTips::refreshView() {
    if (_noticeLabel != nullptr) {
        _noticeLabel->setVisible(false);
    }
}

void NoticeTips::cleanup() {
    CCBIPanel::cleanup();
    _current.clear();
}

void NoticeTips::checkCurrentMoveList() {
    if (!_current.empty()) {
        return;
    }
    if (_queue.empty()) {
        // Turns visit off until pushString sets the flag again.
        _active = false;
        return;
    }
    _current = _queue.front().text;
    _queue.pop_front();
    const engine::Size& size = getContentSize();
    // Built on the first text and reused afterwards. Its layout width is far larger than the
    // banner, so a long notice can be measured and slid rather than fitted to the banner.
    if (_text == nullptr) {
        ui::setRetained(_text, CCMediaText::create(engine::Size(kRichTextWidth, size.height), 0));
        _text->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
        _text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        _text->setDefaultFont("HYb9gj", 24, 0xFFFFFFFFu);
        addChild(_text);
    }
    _text->removeAllParagraph();
    _text->pareseScript(_current);
    // With the anchor on the left edge, the text starts flush with the banner's left side.
    _text->setPosition(0.0f, size.height / 2.0f);
    runCCBAnimation("turn in", 0.0f);

    float textWidth = 0.0f;
    // The widest paragraph decides between sliding and standing still.
    for (const engine::Size& paragraph : _text->getTextSizeOfParagraphs()) {
        textWidth = std::max(textWidth, paragraph.width);
    }
    const engine::Vec2 end((size.width - textWidth) / 2.0f, size.height / 2.0f);
    if (textWidth >= size.width) {
        // A banner of 400 and a text of 840 give 440 / 44 = 10 seconds, in which x goes from 0 to
        // -220, half the excess width.
        const float seconds = (textWidth - size.width) / kSlidePointsPerSecond;
        _text->stopAllActions();
        _text->runAction(engine::Sequence::create(
            {engine::MoveTo::create(seconds, end), engine::CallFunc::create([this] { onActionEnd(); })}));
    } else {
        _text->setPosition(end);
        onActionEnd();
    }
}

void NoticeTips::onActionEnd() {
    scheduleOnce(
        kHideKey, [this](float) { hiddenLayer(); }, kShowSeconds);
}

void NoticeTips::hiddenLayer() {
    runCCBAnimation("turn out", 0.0f);
    // The next visit sees the empty string and takes the following text.
    _current.clear();
}

void NoticeTips::visit() {
    if (!_active || !isVisible()) {
        return;
    }
    checkCurrentMoveList();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        CCBIPanel::visit();
        return;
    }
    // Saved before the clip is changed, so that an enclosing clip can be put back after drawing.
    const bool wasOn = view->isScissorEnabled();
    const engine::Rect before = view->getScissorRect();
    const engine::AffineTransform t = nodeToWorldTransform();
    const engine::Vec2 a = t.apply(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = t.apply(engine::Vec2(getContentSize().width, getContentSize().height));
    view->enableScissorTest();
    // The corners may swap under a mirrored transform; the minimum and the absolute difference
    // keep the origin lower left and the size positive.
    view->setScissorInPoints(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y));
    CCBIPanel::visit();
    if (wasOn) {
        view->setScissorInPoints(before.origin.x, before.origin.y, before.size.width, before.size.height);
    } else {
        view->disableScissorTest();
    }
}
