#include "HeroInfoPanel.h"

#include "CardPanels.h"
#include "CardQueries.h"
#include "EquipTips.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UpgradeDirectly.h"
#include "YiJianBuQuanConfirm.h"
#include "ZovGuiManager.h"
#include "vipRight_funcOn.pb.h"

namespace {

// The gear cells' places: two columns of three beside the hero.
constexpr float kGearLeft = 70.0f;
constexpr float kGearRight = 570.0f;
constexpr float kGearTop = 700.0f;
constexpr float kGearStep = 120.0f;

}  // namespace

HeroInfoPanel::~HeroInfoPanel() {
    for (EquipTipsCell*& cell : _gearCells) {
        if (cell != nullptr) {
            cell->release();
            cell = nullptr;
        }
    }
    if (_shengXing != nullptr) {
        _shengXing->release();
    }
    if (_levelUp != nullptr) {
        _levelUp->release();
    }
}

void HeroInfoPanel::openLevelUpLayer() {
    if (_levelUp == nullptr && (_levelUp = ZovGuiManager::createPanelOnly<HeroInfoLevelUp>()) != nullptr) {
        _levelUp->retain();
    }
}

MonEvoMainPanel* HeroInfoPanel::openShengXingPanel() {
    if (_shengXing == nullptr &&
        (_shengXing = ZovGuiManager::createPanelOnly<MonEvoMainPanel>()) != nullptr) {
        _shengXing->retain();
        addChild(_shengXing);
    }
    return _shengXing;
}

void HeroInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
            layer->updateLayer();
        }
    });
    _cardRecord = MonsterCardManager::signals().cardRecordApplied.connect([this](uint64_t id) {
        if (id == _myId) {
            updateFightPV();
        }
    });
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshBaseInfo(); });
    _gearChanged = Package::signals().heroGearChanged.connect([this] { refreshBaseInfo(); });
    _gearAdvanced = Package::signals().gearAdvanced.connect([this] { runCCBAnimation("jinjie", 0.f); });
    // The item sources it lists open the stage entry; its drops may have changed.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { refreshBaseInfo(); });
}

void HeroInfoPanel::BQbuttonCallBack() {
    const std::optional<item::CardFacts> card = item::cardQueries().card(_myId);
    if (!card) {
        return;
    }
    const std::vector<unsigned> ranks = gearRankItems(card->baseId);
    if (card->equipLevel >= ranks.size()) {
        return;
    }
    const SceneMainCharacter* player = getMainCharacter();
    const uint32_t vip = player != nullptr ? player->getUserVipLevel() : 0;
    const bool paid = vip >= tbx::vipRight_funcOn(UpgradeDirectly::kCompletionVipRow).unlockviplevel();
    GuiManager* gui = GuiManager::instance();
    if (paid && Package::instance()->checkItemNum(ranks[card->equipLevel]) == 0) {
        auto* confirm = ZovGuiManager::createPanelOnly<YiJianBuQuanConfirm>();
        if (confirm == nullptr) {
            return;
        }
        confirm->ignoreAnchorPointForPosition(false);
        confirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        confirm->setThisId(_myId);
        const engine::Size size = getContentSize();
        confirm->setPosition(size.width / 2, size.height / 2);
        addChild(confirm);
        return;
    }
    auto* upgrade = dynamic_cast<UpgradeDirectly*>(gui->createPanel(UpgradeDirectly::msClassTypeName));
    TopUILayerBase* top = gui->getTopUILayer();
    if (upgrade == nullptr || top == nullptr) {
        return;
    }
    if (upgrade->getParent() != top) {
        upgrade->removeFromParent();
        top->addChild(upgrade);
    }
    upgrade->setCardThisId(_myId);
    upgrade->refreshView();
}

void HeroInfoPanel::updateBaseInfo(uint64_t cardId, bool /*animate*/) {
    _myId = cardId;
    refreshBaseInfo();
}

void HeroInfoPanel::refreshBaseInfo() {
    for (int slot = 0; slot < kGearSlots; ++slot) {
        EquipTipsCell*& cell = _gearCells[static_cast<size_t>(slot)];
        if (cell == nullptr && (cell = ZovGuiManager::createPanelOnly<EquipTipsCell>()) != nullptr) {
            cell->retain();
            const float x = slot < 3 ? kGearLeft : kGearRight;
            cell->setPosition(engine::Vec2(x, kGearTop - kGearStep * static_cast<float>(slot % 3)));
            addChild(cell);
        }
    }
    const std::vector<stGridXZBData> slots = Package::instance()->getXZBAllPosData(_myId);
    for (size_t slot = 0; slot < _gearCells.size() && slot < slots.size(); ++slot) {
        if (EquipTipsCell* cell = _gearCells[slot]) {
            cell->setDelegate(this);
            cell->updateEquipInfo(slots[slot], _myId, static_cast<int>(slot));
        }
    }
}

void HeroInfoPanel::cellTouchDown(int position) {
    auto* tips =
        dynamic_cast<EquipTips*>(GuiManager::instance()->getOrCreatePanel(EquipTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    tips->setData(position, _myId, false);
    tips->setVisible(true);
    if (tips->getParent() != this) {
        if (tips->getParent() != nullptr) {
            tips->removeFromParent();
        }
        const engine::Size size = getContentSize();
        tips->ignoreAnchorPointForPosition(false);
        tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tips->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        addChild(tips);
    }
}

void HeroInfoPanel::onExit() {
    _stageEntryClosed.disconnect();
    _gearAdvanced.disconnect();
    _gearChanged.disconnect();
    _itemsChanged.disconnect();
    _cardRecord.disconnect();
    _mainData.disconnect();
    CCBIPanel::onExit();
}
