#pragma once
// The recycling confirmation (layout "HuishouTips"), of a `RECOVERTYPE`:
// heroes of good quality, hero souls or equipment of good quality. Heroes
// and equipment show their warning, and confirming opens the returns
// preview; souls show the purple warning when n is above 0, else the total
// sale value of the selected fragment stacks the bag still holds, and the
// confirm on the total sends `card::SaleCardSoul` (never while the warning is
// pending). Tags 1 and 2 cancel, 3 confirms. Takes every touch while shown.
// Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

enum RECOVERTYPE { RECOVER_HERO = 1, RECOVER_HUNPO = 2, RECOVER_EQUIP = 3 };

class RecoverComfirm : public CCBIPanel {
    ZOV_PANEL(RecoverComfirm, CCBIPanel)

  public:
    static constexpr const char* kHeroText =
        "已选择的武将中包含蓝色以上品质的武将，分解后100%返还魂魄和资源，是否继续解雇？";
    static constexpr const char* kHunPoText = "已选择魂魄中包含紫色及以上品质的武将魂魄,是否继续分解?";
    static constexpr const char* kEquipText = "已选择蓝色及以上品质的装备,是否继续分解?";

    RecoverComfirm();
    ~RecoverComfirm() override;

    // A new confirmation of that type, shown centred on the top UI layer;
    // null when it cannot be built or there is no top layer.
    static RecoverComfirm* showWithType(RECOVERTYPE type, int n);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override {}

    void RecoverWithType(RECOVERTYPE type, int n);
    // The total of the selected fragment stacks the bag holds.
    void hunPoDisplay();
    // card::SaleCardSoul with the item ids of those stacks.
    void hunPoRecover();
    void buttonCallback(int tag);

    RECOVERTYPE getRecoverType() const { return _recoverType; }
    int getPurpleCount() const { return _purpleCount; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    using Panel::close;
    void close();
    void showWarning(const char* text);

    engine::Node* _comfirmTTF = nullptr;
    engine::Node* _typeNode = nullptr;
    engine::Node* _numTTF = nullptr;
    RECOVERTYPE _recoverType = RECOVER_HERO;
    int _purpleCount = 0;
    ui::PanelBinding _members;
};
