/*
 * Shows one hero in a pop-up: a fixed head part drawn here and a scrolling `CardInfoGunDong` body.
 * `onCreate` builds the scroll view once, and `updateBaseInfo` then redraws everything from the
 * hero's `unitdata` row, with the mode deciding which extras appear. The buttons all report to
 * `buttonCallback`, which closes the panel, moves on to the shard exchange, opens the share panel
 * or plays a voice. Closing also advances the new-hero queue in that mode and tells listeners
 * through a signal and a script event.
 */
#include "CardInfoLayer.h"

#include <cstdio>

#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardInfoGunDong.h"
#include "CardRows.h"
#include "CardUiServices.h"
#include "DataPool.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "NewCardData.h"
#include "NumberCast.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitwuxing.pb.h"

namespace {

constexpr const char* kShareOk = "GAME_SHARE_OK";

// Output is cut to 63 characters. The growth figures are held to the int range first, so even
// -2147483648.0, at 13 characters, fits.
std::string printed(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// One set for the whole class, made on first use, so a listener can connect before any panel
// exists and hears whichever one closes.
CardInfoLayer::Signals& CardInfoLayer::signals() {
    static Signals all;
    return all;
}

CardInfoLayer::CardInfoLayer()
    : _members{"CardInfoLayer.cpp",
               {ZOV_MEMBER("_starLevel_bkg", _starLevelBkg), ZOV_MEMBER("_hero_img", _heroImg),
                ZOV_MEMBER("_new_heroIcon", _newHeroIcon), ZOV_MEMBER("_hero_name_", _heroName),
                ZOV_MEMBER("_exchange_btn", _exchangeBtn), ZOV_MEMBER("_confirm_btn", _confirmBtn),
                ZOV_MEMBER("_info_bkg_node", _infoBkgNode), ZOV_MEMBER("pageIconBkg", _pageIconBkg),
                ZOV_MEMBER("wuxingIcon", _wuxingIcon), ZOV_MEMBER("_atkgrow_label", _atkGrow),
                ZOV_MEMBER("_defgrow_label", _defGrow), ZOV_MEMBER("_lifegrow_label", _lifeGrow),
                ZOV_MEMBER("atksegment", _atkSegment), ZOV_MEMBER("ziZhi", _ziZhi),
                ZOV_MEMBER("countryImg", _countryImg), ZOV_MEMBER("m_pOkBtnLabel", _okBtnLabel),
                ZOV_MEMBER("m_pShareNode", _shareNode), ZOV_MEMBER("m_pShareBtn", _shareBtn)}} {
    // Registered for the panel's whole life rather than per entry. The callback captures this
    // panel, so the destructor has to remove it.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

// Asking only for an existing centre avoids creating a new one during shutdown just to remove an
// observer from it.
CardInfoLayer::~CardInfoLayer() {
    if (engine::NotificationCenter* centre = engine::NotificationCenter::getInstanceIfExists()) {
        centre->removeObserver(this, kShareOk);
    }
    // The scroll view points back here as its delegate, so that link is cut before the reference
    // is released.
    if (_scroll != nullptr) {
        _scroll->setDelegate(nullptr);
    }
    ui::releaseRetained(_scroll);
    ui::releaseRetained(_body);
}

bool CardInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardInfoLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CardInfoLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardInfoLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_scroll == nullptr && _infoBkgNode != nullptr) {
        if (auto* body = ZovGuiManager::createPanelOnly<CardInfoGunDong>()) {
            ui::setRetained(_body, body);
            // Read before the body's own size is set to zero below; the container and the scroll
            // range both depend on the full size.
            const engine::Size bodySize = body->getContentSize();
            engine::Layer* container = engine::Layer::create();
            container->setContentSize(bodySize);
            container->addChild(body);
            body->setContentSize(engine::Size(0.0f, 0.0f));
            // The start offset is view height minus body height: a body 900 high in a view of 500
            // starts at y = -400, which brings its upper edge level with the view's.
            const engine::Size viewSize = _infoBkgNode->getContentSize();
            if (engine::ScrollView* scroll = engine::ScrollView::create(viewSize, container)) {
                scroll->setContentSize(bodySize);
                scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
                scroll->setDelegate(this);
                // The top of the body shows first.
                scroll->setContentOffset(engine::Vec2(0.0f, -(bodySize.height - viewSize.height)));
                _infoBkgNode->addChild(scroll);
                ui::setRetained(_scroll, scroll);
            }
        }
    }
    // Sharing starts hidden, so `setShareMode` has an effect only when called after this.
    ui::setShown(_shareNode, false);
}

float CardInfoLayer::getBaseValue(int base, float growth, int star, int level) {
    return DataPool::instance()->getBaseValue(base, growth, star, level);
}

// May be called again for another hero on the same panel, so each optional part is set both ways,
// shown or hidden, rather than only switched on.
void CardInfoLayer::updateBaseInfo(unsigned int baseId, int infoMode) {
    _baseId = baseId;
    _infoMode = infoMode;
    engine::EngineLog::log("new CardId %d", static_cast<int>(baseId));
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), baseId);
    // An unknown id yields a row whose own id is 0. The player gets a message, and drawing carries
    // on with that row's values.
    if (row.id() == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "武将未找到，id %d", static_cast<int>(baseId));
        notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
    }
    ui::setText(_ziZhi, std::to_string(row.naturalgift()));
    // Star marks of the hero shown before do not stay over this one.
    if (_starLevelBkg != nullptr) {
        for (int tag = 1; tag <= kStars; ++tag) {
            ui::setShown(_starLevelBkg->getChildByTag(tag), false);
        }
    }
    ui::showFrame(_heroImg, row.artres() + "_DT.png");
    ui::setText(_heroName, row.name());
    ui::setQualityColours(_heroName, card::rowOf(tbx::itemlistquality(), row.quality()).txtcolour(),
                          std::string());
    // An exchange id of 0 means the hero has no exchange, so the button needs both catalogue mode
    // and a nonzero id.
    ui::setShown(_exchangeBtn, infoMode == kCatalogueMode && getHandBookData()->getExchangeCardIDbyBaseID(
                                                                 static_cast<int>(baseId), true) != 0);
    if (_body != nullptr) {
        _body->updateBaseInfo(static_cast<int>(baseId), infoMode);
    }
    ui::setShown(_newHeroIcon, infoMode == kNewHeroMode);
    // A hero without an element (no unitwuxing row) shows no element icon
    // rather than asking the frame cache for a nameless frame.
    const std::string& element = card::rowOf(tbx::unitwuxing(), row.wuxing()).icon();
    ui::setShown(_wuxingIcon, !element.empty());
    if (!element.empty()) {
        ui::showFrame(_wuxingIcon, element);
    }
    // Growth is shown as what one level adds: the value at level 2 less the value at level 1, both
    // from base 0 with the hero's own star. If those are 42 and 30, the label reads "12.0".
    const int star = static_cast<int>(row.starlevel());
    const struct {
        engine::Node* label;
        float growth;
    } growths[] = {
        {_lifeGrow, row.maxhpgrowth()}, {_atkGrow, row.attackgrowth()}, {_defGrow, row.defencegrowth()}};
    for (const auto& g : growths) {
        // A gain that is no number shows 0 and one past int its bound, as the
        // attribute page's figures do, never "nan" or a run of digits.
        const float gain = getBaseValue(0, g.growth, star, 2) - getBaseValue(0, g.growth, star, 1);
        ui::setText(g.label, printed("%.1f", Zov::heldWithin<int>(gain)));
    }
    ui::setText(_atkSegment, std::to_string(row.attcktimes()));
    // The order of the names is the nationality number itself, so 2 picks "guojia_wu.png". The
    // value 4 has no emblem and hides the image; one of 0 to 3 shows it again for the next hero.
    static const char* const kCountries[] = {"guojia_qun.png", "guojia_wei.png", "guojia_wu.png",
                                             "guojia_shu.png"};
    const uint32_t country = row.nationality();
    if (country < 4) {
        ui::showFrame(_countryImg, kCountries[country]);
        ui::setShown(_countryImg, true);
    } else if (country == 4) {
        ui::setShown(_countryImg, false);
    }
}

// The share node takes the place of the confirm button and its label. Nothing here switches back.
void CardInfoLayer::setShareMode() {
    _shareMode = true;
    ui::setShown(_confirmBtn, false);
    ui::setShown(_okBtnLabel, false);
    ui::setShown(_shareNode, true);
}

// Disabling the button after a successful share keeps it from being pressed again on this panel.
void CardInfoLayer::shareSuccCallBack() {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

void CardInfoLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : -1;
    // Kept alive through its own removal while its button reports.
    retain();
    // The extra reference is given back only when the autorelease pool drains, after this handler
    // has returned, so members may still be used once the panel is popped.
    autorelease();
    switch (tag) {
        case 1:
        case 4:
            close();
            break;
        case 2: {
            // The exchange id is fetched while the panel is still up, then the panel goes and the
            // handbook shows the exchange on itself. This path pops directly instead of using
            // `close`, so neither the closed signal nor the script event is sent.
            const int exchangeId = static_cast<int>(
                getHandBookData()->getExchangeCardIDbyBaseID(static_cast<int>(_baseId), false));
            ZovGuiManager::registry()->popPanel(this);
            if (auto* book = dynamic_cast<CardHandbookLayer*>(
                    ZovGuiManager::registry()->getOrCreatePanel(CardHandbookLayer::msClassTypeName))) {
                book->showExchangeCardInfo(exchangeId);
            }
            break;
        }
        case 3:
            // The share panel is filled with the hero before it is added to the stage.
            if (Panel* share = ZovGuiManager::createPanelOnly("ShareHero")) {
                card::cardUiServices().shareHero(share, _baseId);
                addChild(share);
            }
            break;
        case 5:
            playVoice();
            break;
        default:
            break;
    }
}

// The order matters to listeners: the shown hero leaves the new-card queue before the
// notifications go out, and the signal and script event follow once the panel has been popped.
void CardInfoLayer::close() {
    if (_infoMode == kNewHeroMode) {
        NewCardData* queue = NewCardData::instance();
        queue->cleanCard(queue->getCardID());
        engine::NotificationCenter::getInstance()->postNotification("play_effect");
        engine::NotificationCenter::getInstance()->postNotification("GachaPanel_resumeSchedule");
    }
    ZovGuiManager::registry()->popPanel(this);
    signals().closed.emit();
    LuaHandleMsg::executeLuaScript(kCardClosedEvent);
}

// Successive presses go round the normal, death and skill voices: indexes 0, 1, 2 and 3 play
// normal, death, skill and normal again. `updateBaseInfo` does not reset the index, so the round
// carries on with the next hero.
void CardInfoLayer::playVoice() {
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), _baseId);
    const std::string* voices[] = {&row.normalvoice(), &row.deathvoice(), &row.skillvoice()};
    const std::string& text = *voices[_voiceIndex % 3];
    // The sound id is the leading number, before the first ":".
    const int soundId = tbx::itemInt(text);
    card::cardUiServices().playVoice(soundId);
    ++_voiceIndex;
}
