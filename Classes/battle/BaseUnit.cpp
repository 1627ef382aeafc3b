/*
 * Shows a fighter on the battle field: body, arrows, blood bar, buff icons and the animations of
 * its actions. The body sits in _bodyHolder, normally a child of the view, which lendBody() hands
 * to an animation node so that the animation carries it; completedAnimationSequenceNamed() or
 * stopLockTarget() fetches it back through takeBodyBack(). The create() functions pick the class
 * by kind, and initBloodBar() comes later because it needs the unit id and the matching unit of
 * the battle rules. The slides of moveToPos() release the action queue when they end.
 */
#include "BaseUnit.h"

#include <cstdlib>
#include <string>

#include "AnimateActionManager.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "DataPool.h"
#include "GDController.h"
#include "GamePlayerBloodBar.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "UnitArrowLayer.h"
#include "ZovGuiManager.h"
#include "animatedata.pb.h"
#include "buffdata.pb.h"
#include "bufftype.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "feature.pb.h"
#include "rules/GameScene.h"
#include "rules/ScenePlayerCharacter.h"
#include "rules/SceneUnit.h"
#include "unitdata.pb.h"

namespace {

// Attack directions 1-8: the turn of the attack animation; the body holder
// takes the opposite turn so the body stays upright.
constexpr float kAttackTurns[8] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, -135.0f, -90.0f, -45.0f};

constexpr float kFireRise = 30.0f;
constexpr int kFireZ = -1;
constexpr int kMarkZ = 2;
constexpr float kFeatureIconX = -53.0f;
constexpr float kArrowInset = 10.0f;
constexpr float kBigBody = 1.2f;
constexpr float kBigBodySeconds = 0.2f;
constexpr float kNormalBodySeconds = 0.15f;
constexpr int kBodyScaleTag = 11;  // the body holder's scaling, replaced by the next
constexpr float kBuffStep = 30.0f;
constexpr float kBuffTipRise = 80.0f;
constexpr float kBuffTipSeconds = 1.0f;
constexpr float kBuffTipFontSize = 28.0f;
constexpr float kBuffTipOutline = 2.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideEaseRate = 4.0f;
constexpr float kBossHitScale = 2.0f;

const char* const kBuffTipFont = "HYb9gj.ttf";

const pb::unitdata_data& rowOf(int baseUnitId) {
    return tbx::unitdata(static_cast<unsigned int>(baseUnitId));
}

BattleScene* battleScene() {
    // Asks exists() before instance(), so that outside a battle callers get null and skip their
    // effect.
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

void playEffect(int soundId) {
    ZovGuiManager::registry()->getServices()->playEffect(soundId);
}

AnimateActionManager* animations() {
    return AnimateActionManager::instance();
}

// Whole points of a view, which its bar keeps as a signed 32-bit number.
int wholePoints(uint64_t value) {
    // 0x7fffffff is the largest signed 32-bit number: 3,000,000,000 points become 2,147,483,647
    // instead of turning negative.
    return value > 0x7fffffffu ? 0x7fffffff : static_cast<int>(value);
}

// The leading decimal digits of a table text (0 without any).
int leadingNumber(const std::string& text) {
    long value = 0;
    // Reading stops at the first character that is no digit, so "21005;2" gives 21005 and ";5"
    // gives 0.
    for (char c : text) {
        if (c < '0' || c > '9' || value > 0x7fffffff / 10) {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<int>(value);
}

}  // namespace

// --- creation -----------------------------------------------------------------------

BaseUnit* BaseUnit::create(int baseUnitId, int kind) {
    // The kind alone decides the class; a kind other than the three named ones gives a plain
    // BaseUnit.
    switch (kind) {
        case kPlayerKind:
            return made(new PlayerUnit(), baseUnitId, kind);
        case kEnemyKind:
            return made(new EnemyUnit(), baseUnitId, kind);
        case kBossKind:
            return made(new BossUnit(), baseUnitId, kind);
        default:
            return made(new BaseUnit(), baseUnitId, kind);
    }
}

BaseUnit* BaseUnit::create(int baseUnitId, int unitId, int kind) {
    BaseUnit* unit = create(baseUnitId, kind);
    if (unit != nullptr) {
        unit->setUnitId(unitId);
        // The unit id doubles as the node's tag, so a parent can find the view with
        // getChildByTag().
        unit->setTag(unitId);
    }
    return unit;
}

BaseUnit::~BaseUnit() {
    if (_bodyHolder != nullptr) {
        // Gives up the reference taken in initBaseUnit(); the holder is null when the setup failed
        // before making it.
        _bodyHolder->release();
    }
}

// Builds the view in an order its parts rely on: the body holder exists before the flip, the
// feature icon, the body and the arrows, which all use it, and the content size is set before buff
// places and animation centres are worked out from it. Returns false when the body cannot be made,
// while a missing icon or arrow layer is tolerated.
bool BaseUnit::initBaseUnit(int baseUnitId, int kind) {
    if (!engine::Node::init()) {
        return false;
    }
    _baseUnitId = baseUnitId;
    _unitType = kind;
    const pb::unitdata_data& row = rowOf(baseUnitId);

    _bodyHolder = engine::Node::create();
    // A reference of the view's own beside the parent's: lendBody() takes the holder out of this
    // node, and without it the holder could be destroyed between two parents.
    _bodyHolder->retain();
    addChild(_bodyHolder, kBodyHolderZ);
    if (kind == kPlayerKind) {
        setFlipX(true);  // heroes face the other way than their art
    }
    _buffHolder = engine::Node::create();
    addChild(_buffHolder, kBuffHolderZ);

    // Laid out in the base geometry; a boss covers two cells each way.
    engine::Size cell = BattleControl::instance()->getTileCellSize(false);
    // The icon is for ordinary units whose feature names a loaded frame. It is visible at first;
    // initBloodBar() hides it while the unit's star is below the row's featureunlock.
    if (row.isboss() == 0 && row.feature() != 0) {
        const std::string& icon = tbx::feature(row.feature()).featureicon();
        engine::SpriteFrame* frame =
            icon.empty() ? nullptr : engine::SpriteFrameCache::getInstance()->spriteFrameByName(icon);
        if (frame != nullptr) {
            _featureIcon = engine::Sprite::createWithSpriteFrame(frame);
            _featureIcon->setPosition(engine::Vec2(kFeatureIconX, -cell.height / 4.0f));
            _bodyHolder->addChild(_featureIcon, kFeatureIconZ);
        }
    }
    if (row.isboss() != 0) {
        // With a cell of 100 by 80 a boss view measures 200 by 160 and its centre is (100, 80).
        cell = engine::Size(cell.width * 2.0f, cell.height * 2.0f);
    }
    setContentSize(cell);
    const engine::Vec2 centre(cell.width / 2.0f, cell.height / 2.0f);
    // Both holders have their origin in the middle of the view, so a child at (0, 0) is centred
    // and offsets to the left or downwards are negative.
    _buffHolder->setPosition(centre);
    _bodyHolder->setPosition(centre);

    if (!initBody()) {
        return false;
    }
    _arrowLayer = UnitArrowLayer::create(kind);
    if (_arrowLayer != nullptr) {
        // Holder coordinates start at the view's centre, so taking the centre off leads to a point
        // 10 in from the lower left corner: for a width of 100, x is 10 - 50 = -40.
        _arrowLayer->setPosition(engine::Vec2(kArrowInset - centre.x, kArrowInset - centre.y));
        _bodyHolder->addChild(_arrowLayer);
        // The own direction and the shown one start equal; a scope seal later changes the shown
        // one through setArrowDir().
        _arrowLayer->setOwnArrowDir(static_cast<int>(row.actiontype()));
        _arrowLayer->setArrowDir(static_cast<int>(row.actiontype()));
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

bool BaseUnit::initBody() {
    const pb::unitdata_data& row = rowOf(_baseUnitId);
    std::string name = row.artres();
    if (row.isboss() != 0) {
        // A boss row whose artres is "ogre" loads the animation "ogre22".
        name += "22";
    }
    _body = animations()->createAnimateNode(name.c_str());
    if (_body == nullptr) {
        engine::EngineLog::log("create Unit body error %s", name.c_str());
        return false;
    }
    // The body stays for the view's life, whatever its timelines are.
    _body->setAnimateAutoRemove(false);
    _body->setPosition(engine::Vec2(0.0f, 0.0f));
    _bodyHolder->addChild(_body);
    return true;
}

// Needs the unit id set and the rules unit already in the battle, otherwise it returns without a
// bar. It may be called again: the old bar is removed only after the new one has been made, so a
// failed creation leaves the old one in place.
void BaseUnit::initBloodBar() {
    GameScene* battle = BattleControl::instance()->getGameScene();
    SceneUnit* unit =
        battle != nullptr ? battle->findEntryBaseByIdAll(static_cast<uint32_t>(_unitId)) : nullptr;
    if (unit == nullptr) {
        return;
    }
    const pb::unitdata_data& row = rowOf(_baseUnitId);
    // The feature counts as unlocked from the star named in the row; that decides both the icon on
    // the body and the feature flag given to the bar.
    const bool unlocked = unit->getStar() >= row.featureunlock();
    if (_featureIcon != nullptr) {
        _featureIcon->setVisible(unlocked);
    }
    // The rules keep hit points in thousandths, and the division cuts the rest off: a maximum of
    // 12,500 is shown as 12.
    GamePlayerBloodBar* bar = GamePlayerBloodBar::createBloodBar(
        row.wuxing(), row.quality(), wholePoints(unit->getMaxHp() / 1000), _unitType == kPlayerKind,
        unlocked && row.feature() != 0, row.isboss() != 0);
    if (bar == nullptr) {
        return;
    }
    if (_bloodBar != nullptr) {
        _bloodBar->removeFromParent();
    }
    _bloodBar = bar;
    _bodyHolder->addChild(bar);
    bar->setBlood(wholePoints(unit->getCurrentHp() / 1000));
    bar->setPosition(engine::Vec2(0.0f, -getContentSize().height / 4.0f));
}

// The value goes to the bar undivided, so it must already be in the bar's whole points and not in
// the thousandths that initBloodBar() converts. Before the bar exists the call does nothing.
void BaseUnit::setUnitBlood(uint32_t hp) {
    if (_bloodBar != nullptr) {
        _bloodBar->setBloodAndRun(wholePoints(hp), 0.0f);
    }
}

void BaseUnit::setFlipX(bool flip) {
    if (flip) {
        const engine::Node::CameraEye& eye = _bodyHolder->getCameraEye();
        // The body is mirrored by looking at it from behind (eye z of -1) and not by a negative
        // scale, which the scaling actions of bodyScaleBig() and bodyScaleNormal() on the same
        // holder would overwrite.
        _bodyHolder->setCameraEye(eye.x, eye.y, -1.0f);
    }
}

// Snaps to the tile under the view, so a view halfway through a slide still answers the centre of
// a tile and not its own position.
engine::Vec2 BaseUnit::tileCentre() const {
    BattleControl* control = BattleControl::instance();
    return control->tileCenterPoint(control->unitPosToTile(getPosition()), false);
}

// --- arrows ----------------------------------------------------------------------------

void BaseUnit::setArrowVisible(bool visible) {
    if (_arrowLayer != nullptr) {
        _arrowLayer->setVisible(visible);
    }
}

void BaseUnit::setArrowDir(int scope, bool animated) {
    if (_arrowLayer == nullptr) {
        return;
    }
    if (animated) {
        _arrowLayer->showDirChangeAni(scope);
    } else {
        _arrowLayer->setArrowDir(scope);
    }
}

// The offset depends on the direction alone and not on this unit's arrow layer; AttackArrow adds
// it to the view's position to find where the sword starts.
engine::Vec2 BaseUnit::getArrowPosition(int direction) const {
    return UnitArrowLayer::getArrowPosition(direction);
}

// --- lending the body -------------------------------------------------------------------------

void BaseUnit::lendBody(AnimateNode* node, bool listen) {
    // An earlier lending ends unheard: its timeline's end must not take the
    // body from the new one.
    if (_lentTo != nullptr && _lentTo != node && _lentTo->getAniDelegate() == this) {
        _lentTo->setAniDelegate(nullptr);
    }
    // Removal without cleanup keeps the holder's running actions, such as a body scaling, alive
    // while it changes parents.
    _bodyHolder->removeFromParentAndCleanup(false);
    node->setDefaultNode(_bodyHolder);
    // At (0, 0) the holder sits on the animation node's own origin. The caller places that node
    // and adds it to the view or the scene afterwards; until then the body is not on screen.
    _bodyHolder->setPosition(engine::Vec2(0.0f, 0.0f));
    // Without listening, the end of the animation does not bring the body back: somebody must call
    // takeBodyBack(), as stopLockTarget() does for lockTarget().
    if (listen) {
        node->setAniDelegate(this);
    }
    _lentTo = node;
}

void BaseUnit::takeBodyBack(AnimateNode* node) {
    // Only the latest borrower can return the body. If hurt() has borrowed it during an attack, a
    // return asked for the attack's node ends here and the body stays with the hit animation.
    if (node == nullptr || node != _lentTo) {
        return;
    }
    _lentTo = nullptr;
    // Undoes the opposite turn that attack() gave the holder, which would leave the body slanted
    // once the turned animation node is gone.
    _bodyHolder->setRotation(0.0f);
    _bodyHolder->removeFromParentAndCleanup(false);
    const engine::Size& size = getContentSize();
    // Back to the view's centre, where initBaseUnit() had put it; while lent, its place was (0,
    // 0).
    _bodyHolder->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(_bodyHolder, kBodyHolderZ);
    node->setDefaultNode(nullptr);
    if (node->getAniDelegate() == this) {
        node->setAniDelegate(nullptr);
    }
}

void BaseUnit::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool /*isList*/,
                                               bool /*isLoop*/) {
    // Kept to the frame's end: giving up the animation's hold may be the
    // view's last reference.
    retain();
    autorelease();
    const std::string sequence = name != nullptr ? name : "";
    // These sequences return the body when they end. The one of lockTarget() is not among them
    // because it lends without listening, and BossUnit adds "boss_show" and "win" in its override.
    if (sequence == "demage" || sequence == "jump" || sequence == "attack" || sequence == "areajump") {
        takeBodyBack(node);
    }
}

void BaseUnit::onExit() {
    // The borrowing node can outlive this view, as the boss's show does by being a child of the
    // scene. Cutting the link here keeps it from reporting its end to a view that is gone.
    if (_lentTo != nullptr && _lentTo->getAniDelegate() == this) {
        _lentTo->setAniDelegate(nullptr);
    }
    engine::Node::onExit();
}

// --- presentation ----------------------------------------------------------------------------

void BaseUnit::appear() {
    // Without a scene nothing happens, not even setVisible(true). A missing mark animation,
    // however, does not keep the view hidden.
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    playEffect(_unitType == kPlayerKind ? 22000 : 21000);
    if (AnimateNode* mark = animations()->createAnimateNode("monster_show")) {
        mark->setPosition(getPosition());
        scene->addEffectToScene(mark, BattleScene::kUnitEffectLayer);
    }
    setVisible(true);
}

void BaseUnit::delayAppear(float seconds) {
    // The wait is an action of this view, so stopping all its actions, as exchangeToPos() does,
    // also cancels the appearance.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { appear(); })}));
}

// Returns the animation's running time, by which a caller can time what follows; 0 means that
// there was no animation, and then neither the sound nor the lending has taken place.
float BaseUnit::attack(int direction) {
    auto* node = animations()->createBattleAnimateNode(_unitType == kBossKind ? "attack_boss" : "attack");
    if (node == nullptr) {
        return 0.0f;
    }
    playEffect(31000);
    lendBody(node, true);
    // Direction 6 reads entry 5: the node turns by -135 and the holder by 135, which cancel out
    // for the body. A direction outside 1-8 gets no turn.
    const float turn = direction >= 1 && direction <= 8 ? kAttackTurns[direction - 1] : 0.0f;
    node->setRotation(turn);
    _bodyHolder->setRotation(-turn);
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(node);
    return node->getDefaultRunTime();
}

float BaseUnit::hurt() {
    auto* node = animations()->createBattleAnimateNode(_unitType == kBossKind ? "behit_boss" : "behit");
    if (node == nullptr) {
        return 0.0f;
    }
    // If an attack still holds the body, lendBody() first unhooks this view from it, so that the
    // end of the attack goes unheard and cannot disturb the hit animation.
    lendBody(node, true);
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(node);
    return node->getDefaultRunTime();
}

// Plays a skill's hit effect at the view's position without lending the body. The effect belongs
// to the scene, on the layer given by the row's order; an id of 0 stands for no effect.
void BaseUnit::hurt(int animationId) {
    BattleScene* scene = battleScene();
    if (scene == nullptr || animationId == 0) {
        return;
    }
    const pb::animatedata_skillanimate& row = tbx::animatedata(static_cast<unsigned int>(animationId));
    if (auto* node = animations()->createAniNode<SkillActionAnimate>(row.filename().c_str())) {
        node->setPosition(getPosition());
        scene->addEffectToScene(node, static_cast<int>(row.order()));
    }
}

float BaseUnit::jump() {
    auto* node = animations()->createBattleAnimateNode("combojump");
    if (node == nullptr) {
        return 0.0f;
    }
    lendBody(node, true);
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(node);
    // The fire is a child of the view and stays on the spot, while the growth runs on the lent
    // holder and travels with the body. The end of the jump undoes neither: that takes hideFire()
    // and bodyScaleNormal().
    showFire();
    bodyScaleBig();
    return node->getDefaultRunTime();
}

void BaseUnit::moveArea() {
    // Played before the animation is made, so the sound is heard even when "areajump" is missing;
    // attack() does it the other way round.
    playEffect(22004);
    AnimateNode* node = animations()->createAnimateNode("areajump");
    if (node == nullptr) {
        return;
    }
    lendBody(node, true);
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(node);
}

void BaseUnit::lockTarget() {
    // The tag marks a lock already shown; a second call leaves the first node in possession of the
    // body.
    if (getChildByTag(kLockTargetTag) != nullptr) {
        return;
    }
    auto* node = animations()->createBattleAnimateNode("attackscale");
    if (node == nullptr) {
        return;
    }
    lendBody(node, false);
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(node, 0, kLockTargetTag);
}

void BaseUnit::stopLockTarget() {
    auto* node = dynamic_cast<AnimateNode*>(getChildByTag(kLockTargetTag));
    if (node == nullptr) {
        return;
    }
    // The body must leave the node before the node is removed, or it would disappear along with
    // it. If another animation has borrowed the body since, this call changes nothing and only the
    // lock's node goes.
    takeBodyBack(node);
    node->removeFromParent();
}

void BaseUnit::showFire() {
    // Clears an earlier fire first, so repeated jumps leave a single node under kFireTag.
    hideFire();
    AnimateNode* fire = animations()->createAnimateNode("combo_fire");
    if (fire == nullptr) {
        return;
    }
    const engine::Size& size = getContentSize();
    fire->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f + kFireRise));
    // Keeps the fire burning after its timeline ends, until hideFire() removes it by tag.
    fire->setAnimateAutoRemove(false);
    addChild(fire, kFireZ, kFireTag);
}

void BaseUnit::hideFire() {
    if (engine::Node* fire = getChildByTag(kFireTag)) {
        fire->removeFromParent();
    }
}

void BaseUnit::bodyScaleBig() {
    // Stops just the scaling, since two scalings at once would fight over the holder's size, and
    // leaves its other actions running. The new one starts from the present scale, so an
    // interrupted change goes on without a jump.
    _bodyHolder->stopActionByTag(kBodyScaleTag);
    engine::Action* grow = engine::ScaleTo::create(kBigBodySeconds, kBigBody);
    grow->setTag(kBodyScaleTag);
    _bodyHolder->runAction(grow);
}

void BaseUnit::bodyScaleNormal() {
    _bodyHolder->stopActionByTag(kBodyScaleTag);
    engine::Action* shrink = engine::ScaleTo::create(kNormalBodySeconds, 1.0f);
    shrink->setTag(kBodyScaleTag);
    _bodyHolder->runAction(shrink);
}

void BaseUnit::showAttackLight() {
    BattleScene* scene = battleScene();
    const std::string& name = rowOf(_baseUnitId).attackshow();
    // An empty attackshow in the unit's row means that this unit has no attack light.
    if (scene == nullptr || name.empty()) {
        return;
    }
    if (AnimateNode* light = animations()->createAnimateNode(name.c_str())) {
        light->setPosition(getPosition());
        scene->addEffectToScene(light, BattleScene::kUnitEffectLayer);
    }
}

void BaseUnit::showExchangeIcon(int feature) {
    // An icon already shown stays, even for another feature; hidenExchangeIcon() has to come first
    // to change the picture.
    if (dynamic_cast<engine::Sprite*>(getChildByTag(kExchangeIconTag)) != nullptr) {
        return;
    }
    engine::Sprite* icon = engine::Sprite::create(feature == 2 ? "images/help.png" : "images/attract.png");
    if (icon == nullptr) {
        return;
    }
    const engine::Size& size = getContentSize();
    icon->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    addChild(icon, kMarkZ, kExchangeIconTag);
}

void BaseUnit::hidenExchangeIcon() {
    if (auto* icon = dynamic_cast<engine::Sprite*>(getChildByTag(kExchangeIconTag))) {
        icon->removeFromParent();
    }
}

void BaseUnit::BulletTimeStart() {
    BattleControl::instance()->BulletTimeStart();
}

void BaseUnit::BulletTimeEnd() {
    BattleControl::instance()->BulletTimeEnd();
}

// --- buffs ------------------------------------------------------------------------------------------

namespace {

bool isLeftBuff(uint32_t buffId) {
    // Takes two table steps, from the buff to its type and from the type to its side: 2 goes to
    // the left column, any other value to the right.
    return tbx::bufftype(tbx::buffdata(buffId).type()).buffordebuff() == 2;
}

bool isScopeSeal(uint32_t buffId) {
    return tbx::buffdata(buffId).type() == BaseUnit::kScopeSealBuffType;
}

// A buff icon's round counter.
engine::LabelBMFont* counterOf(engine::Node* icon) {
    // Null has two causes, no icon or an icon whose counter could not be made; callers skip the
    // text in both cases.
    return icon != nullptr
               ? dynamic_cast<engine::LabelBMFont*>(icon->getChildByTag(BaseUnit::kBuffCounterTag))
               : nullptr;
}

}  // namespace

// The place of the n-th icon in its column, counted from 1, relative to the view's centre. In a
// view of 100 by 100 the first left icon is at (-20, 20), the second at (-20, -10) and the first
// right one at (20, 20).
engine::Vec2 BaseUnit::buffPosition(bool left, int n) const {
    const engine::Size& size = getContentSize();
    const float y = size.height / 2.0f - kBuffStep * static_cast<float>(n);
    return left ? engine::Vec2(kBuffStep - size.width / 2.0f, y)
                : engine::Vec2(size.width / 2.0f - kBuffStep, y);
}

// Adds a buff or renews one. A buff whose icon is already there gets only its new number of
// rounds, and value and delay go unused; the tip is shown either way.
void BaseUnit::addPlayerBuff(uint32_t buffId, int rounds, int value, float delay) {
    const pb::bufftype_type& type = tbx::bufftype(tbx::buffdata(buffId).type());
    const std::string iconName = type.icon() + ".png";
    const bool left = type.buffordebuff() == 2;
    const auto found = _buffs.find(buffId);
    if (found == _buffs.end()) {
        _buffs.emplace(buffId, rounds);
        // _leftBuffCount has to match the left buffs in _buffs, so it grows only for a new id,
        // just as removeBuff() lowers it only for an id it found. The right column is the rest of
        // the map.
        if (left) {
            ++_leftBuffCount;
        }
    } else {
        found->second = rounds;
    }
    // The buff id is the icon's tag, by which removeBuff() and relayoutBuff() find it again.
    const int tag = static_cast<int>(buffId);
    if (engine::Node* icon = _buffHolder->getChildByTag(tag)) {
        if (engine::LabelBMFont* counter = counterOf(icon)) {
            counter->setString(std::to_string(rounds));
        }
    } else {
        if (isScopeSeal(buffId) && _arrowLayer != nullptr) {
            // For a scope seal, value is the set of arrows to show while it lasts; removeBuff()
            // restores those of the unit's row.
            _arrowLayer->setArrowDir(value);
        }
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(iconName)) {
            // Hidden until the delay has passed and Show reveals it; the tip started at the end of
            // this method does not wait.
            sprite->setVisible(false);
            // The counter's font is a file named by the table: a name that
            // would leave the resources is no font.
            const std::string& font = type.round_num();
            engine::LabelBMFont* counter = engine::FileUtils::isSafeRelativeName(font)
                                               ? engine::LabelBMFont::create(std::to_string(rounds), font)
                                               : nullptr;
            if (counter != nullptr) {
                counter->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
                sprite->addChild(counter, 0, kBuffCounterTag);
            }
            sprite->runAction(
                engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create()}));
            const int count = static_cast<int>(_buffs.size());
            // The new buff is already counted, so the count is its own place: with 5 buffs, 2 of
            // them on the left, a new right one takes place 5 - 2 = 3.
            sprite->setPosition(buffPosition(left, left ? _leftBuffCount : count - _leftBuffCount));
            _buffHolder->addChild(sprite, 0, tag);
        }
    }
    showBuffTipAni(buffId);
}

// An id that is not held changes neither the map nor the left count. The other icons keep their
// places, so a gap remains until relayoutBuff() is called, as reduceBuffRound() does after its
// removals.
void BaseUnit::removeBuff(uint32_t buffId) {
    _buffHolder->removeChildByTag(static_cast<int>(buffId));
    const auto found = _buffs.find(buffId);
    if (found != _buffs.end()) {
        if (isLeftBuff(buffId)) {
            --_leftBuffCount;
        }
        _buffs.erase(found);
    }
    if (isScopeSeal(buffId) && _arrowLayer != nullptr) {
        _arrowLayer->setArrowDir(static_cast<int>(rowOf(_baseUnitId).actiontype()));
    }
}

void BaseUnit::relayoutBuff() {
    // Numbers both columns anew from 1 in the map's order, which need not be the order of arrival.
    // A buff without an icon still takes a number, so its place stays empty.
    int left = 0;
    int right = 0;
    for (const auto& [buffId, rounds] : _buffs) {
        const bool isLeft = isLeftBuff(buffId);
        const int n = isLeft ? ++left : ++right;
        engine::Node* icon = _buffHolder->getChildByTag(static_cast<int>(buffId));
        if (icon == nullptr) {
            continue;
        }
        icon->setPosition(buffPosition(isLeft, n));
        if (engine::LabelBMFont* counter = counterOf(icon)) {
            counter->setString(std::to_string(rounds));
        }
    }
}

void BaseUnit::reduceBuffRound() {
    // Ended buffs are collected first because removeBuff() erases from _buffs, which would break
    // the loop running over it.
    std::vector<uint32_t> ended;
    for (auto& [buffId, rounds] : _buffs) {
        // A count of 2 drops to 1 and the buff stays; a count of 1 was its last round, so it ends
        // now.
        if (rounds > 1) {
            --rounds;
        } else {
            ended.push_back(buffId);
        }
    }
    for (uint32_t buffId : ended) {
        removeBuff(buffId);
    }
    relayoutBuff();
}

void BaseUnit::clearBuff() {
    _buffHolder->removeAllChildren();
    _buffs.clear();
    // Reset together with the map: a leftover count would push the next left icon too far down and
    // give right ones a wrong place.
    _leftBuffCount = 0;
}

void BaseUnit::showBuffTipAni(uint32_t buffId) {
    engine::EngineLog::log("show buff tip :%d", static_cast<int>(buffId));
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    const pb::buffdata_data& buff = tbx::buffdata(buffId);
    engine::LabelTTF* tip = engine::LabelTTF::create(buff.name(), kBuffTipFont, kBuffTipFontSize);
    if (tip == nullptr) {
        return;
    }
    tip->enableStroke(engine::Color3B(0, 0, 0), kBuffTipOutline);
    const bool good = tbx::bufftype(buff.type()).buffordebuff() == 1;
    // Green for types marked 1, red for everything else.
    tip->setColor(good ? engine::Color3B(108, 234, 45) : engine::Color3B(255, 0, 0));
    tip->setPosition(getPosition());
    // Rises 80 in the first second at full strength and another 80 in the next while fading, then
    // removes itself: 160 in 2 seconds. As a child of the scene it does not follow the unit.
    tip->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kBuffTipSeconds, engine::Vec2(0.0f, kBuffTipRise)),
         engine::Spawn::create({engine::MoveBy::create(kBuffTipSeconds, engine::Vec2(0.0f, kBuffTipRise)),
                                engine::FadeTo::fadeOut(kBuffTipSeconds)}),
         engine::RemoveSelf::create()}));
    scene->addEffectToScene(tip, BattleScene::kUnitEffectLayer);
}

// --- moves -----------------------------------------------------------------------------------------

void BaseUnit::delayUnLockMoveArea() {
    if (BattleScene* scene = battleScene()) {
        scene->hidenMoveArea();
    }
    // The unlock does not depend on the scene: the queue must be released in any case, or it would
    // go on waiting for this move.
    BattleControl::instance()->unLockActionQueue(ACTION_TYPE_MOVE);
}

namespace {

engine::FiniteTimeAction* slideTo(const engine::Vec2& point, std::function<void()> then) {
    // The callback is the last step of the sequence, so it runs with the view at its target.
    // Stopping the view's actions during the slide drops the callback too, and with it whatever it
    // was to unlock.
    return engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, point), kSlideEaseRate),
         engine::CallFunc::create(std::move(then))});
}

}  // namespace

void EnemyUnit::moveToPos(const engine::Vec2& point) {
    // The tiles are compared before the slide starts, while the position is still the old one. A
    // slide that stays within one tile makes no sound.
    BattleControl* control = BattleControl::instance();
    // Both tiles in the view's geometry: the base cells on the area's rows.
    const bool newTile = control->unitPosToTile(getPosition()) != control->unitPosToTile(point);
    runAction(slideTo(point, [this] { delayUnLockMoveArea(); }));
    if (newTile) {
        playEffect(21002);
    }
}

void EnemyUnit::hideMoveAreaDelayCall(float seconds) {
    runAction(engine::Sequence::create({engine::DelayTime::create(seconds),
                                        engine::CallFunc::create([this] { delayCallAndCleanMoveArea(); })}));
}

// The counterpart of delayUnLockMoveArea() for a timed wait: it hides the same area but releases
// ACTION_TYPE_DELAY, so it belongs to a queue entry of that type.
void EnemyUnit::delayCallAndCleanMoveArea() {
    if (BattleScene* scene = battleScene()) {
        scene->hidenMoveArea();
    }
    BattleControl::instance()->unLockActionQueue(ACTION_TYPE_DELAY);
}

void BaseUnit::exchangeToPos(const engine::Vec2& point) {
    // Earlier slides end here, so the newest target wins when exchanges follow quickly; two slides
    // at once would pull the view both ways. This slide unlocks nothing when it ends.
    stopAllActions();
    runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, point), kSlideEaseRate));
}

// --- the boss ------------------------------------------------------------------------------------------

BossUnit* BossUnit::create(int baseUnitId, int unitId) {
    // The cast fits because kBossKind makes BaseUnit::create() build a BossUnit; a null result
    // stays null.
    return static_cast<BossUnit*>(BaseUnit::create(baseUnitId, unitId, kBossKind));
}

BossUnit::~BossUnit() {
    if (_warning != nullptr) {
        // Matches the retain() in warningSkill(); there is nothing to release if no warning was
        // ever shown.
        _warning->release();
    }
}

void BossUnit::appear() {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    const int voice = leadingNumber(rowOf(getBaseUnitId()).normalvoice());
    // A row without leading digits in normalvoice gives 0, which means no voice.
    if (voice != 0) {
        playEffect(voice);
    }
    if (auto* show = animations()->createBattleAnimateNode("boss_show")) {
        lendBody(show, true);
        // This node goes into the scene and so takes the view's position, unlike the animations
        // added to the view itself, which use the middle of its content size. The body comes back
        // when "boss_show" ends.
        show->setPosition(getPosition());
        scene->addEffectToScene(show, BattleScene::kUnitEffectLayer);
    }
    setVisible(true);
}

void BossUnit::hurt(int animationId) {
    BattleScene* scene = battleScene();
    if (scene == nullptr || animationId == 0 || _inHurt) {
        return;
    }
    const pb::animatedata_skillanimate& row = tbx::animatedata(static_cast<unsigned int>(animationId));
    auto* node = animations()->createAniNode<SkillActionAnimate>(row.filename().c_str());
    if (node == nullptr) {
        return;
    }
    scene->addEffectToScene(node, static_cast<int>(row.order()));
    // Doubled to suit a boss view, which is two cells wide and two high.
    node->setScale(kBossHitScale);
    // The boss's centre.
    node->setPosition(getPosition());
    runAction(engine::Sequence::create({engine::DelayTime::create(node->getDefaultRunTime()),
                                        engine::CallFunc::create([this] { resetHurtState(); })}));
}

void BossUnit::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                               bool isLoop) {
    // The base class goes first: besides handling its own sequences it holds the view until the
    // frame's end, so the view is still alive below even if returning the body gives up another
    // reference.
    BaseUnit::completedAnimationSequenceNamed(node, name, isList, isLoop);
    const std::string sequence = name != nullptr ? name : "";
    if (sequence != "boss_show" && sequence != "win") {
        return;
    }
    takeBodyBack(node);
    if (sequence == "win") {
        // Not inside the animation's report: the view goes on the next frame.
        runAction(engine::RemoveSelf::create());
    }
}

// Shows two animations: "E_bossreadyB" is made anew for each call and its length sets when
// actionDelayCall() runs, while "E_bossready" is made once, kept in _warning and shown until
// hideWarning().
void BossUnit::warningSkill() {
    playEffect(1108);
    const engine::Size& size = getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    if (AnimateNode* ready = animations()->createAnimateNode("E_bossreadyB")) {
        ready->setPosition(centre);
        addChild(ready, kMarkZ);
        runAction(engine::Sequence::create({engine::DelayTime::create(ready->getDefaultRunTime()),
                                            engine::CallFunc::create([this] { actionDelayCall(); })}));
    }
    if (_warning != nullptr) {
        // Starts the kept animation again, since hideWarning() stopped its actions as well as
        // hiding it.
        _warning->runAutoAnimate(0.0f);
        _warning->setVisible(true);
        return;
    }
    _warning = animations()->createAnimateNode("E_bossready");
    if (_warning == nullptr) {
        return;
    }
    // The view's own reference keeps the pointer valid apart from the child list; the destructor
    // releases it.
    _warning->retain();
    _warning->setAnimateAutoRemove(false);  // hidden and shown again, never gone
    _warning->setPosition(centre);
    addChild(_warning);
}

void BossUnit::hideWarning() {
    // Null until the first warningSkill(), in which case there is nothing to hide.
    if (_warning != nullptr) {
        _warning->setVisible(false);
        _warning->stopAllActions();
    }
}

// --- the hero ------------------------------------------------------------------------------------------

PlayerUnit* PlayerUnit::create(int baseUnitId, int unitId) {
    // kPlayerKind makes BaseUnit::create() build a PlayerUnit, which is what the cast relies on.
    return static_cast<PlayerUnit*>(BaseUnit::create(baseUnitId, unitId, kPlayerKind));
}

void PlayerUnit::moveToPos(const engine::Vec2& point) {
    // The same slide and queue release as an enemy's, but without the tile comparison and the step
    // sound.
    runAction(slideTo(point, [this] { delayUnLockMoveArea(); }));
}
