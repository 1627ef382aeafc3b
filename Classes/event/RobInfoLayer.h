#pragma once
// The rob main panel ("AnDuChenCang"), full screen in the main frame: the
// four target cities (`RobCityCell`, weakest first), the rob power with the
// countdown to its next point, the protection countdown and its button, the
// unread-report mark, the scouting badges and the treasure strip (rob mode).
// It is the only writer of the city list. Its two countdowns are its own
// (unsigned, never below 0), ticked once a second while it lives; while on
// screen it follows the rob state's time, power and report signals and the
// treasure store's fragment signal.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "RobCmds.h"
#include "Signal.h"

class TreasureListLayer;

class RobInfoLayer : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(RobInfoLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen().withBars(); }

  public:
    static constexpr int kCities = 4;
    static constexpr int kCellTag = 1;
    enum Button { kBack = 5, kNormalScout = 6, kHighScout = 7, kReports = 8, kProtect = 9 };

    RobInfoLayer();
    ~RobInfoLayer() override;
    // The city cells, the treasure strip, the two requests and the tick.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual bool getFromTask() const { return _fromTask; }
    virtual void setFromTask(bool value) { _fromTask = value; }
    virtual bool getFromCombine() const { return _fromCombine; }
    virtual void setFromCombine(bool value) { _fromCombine = value; }
    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int value) { _enterType = value; }
    virtual uint64_t getOriCardId() const { return _oriCardId; }
    virtual void setOriCardId(uint64_t value) { _oriCardId = value; }
    virtual bool getIsFormHeroInfo() const { return _isFormHeroInfo; }
    virtual void setIsFormHeroInfo(bool value) { _isFormHeroInfo = value; }

    // 2220: stores the record in the rob state and redraws the four cities.
    virtual void updateRobCityInfo(const Cmd::stRetRobCityInfo& info);
    // 2232: the protection countdown from the rob state.
    virtual void updateRobTimeInfo();
    // 2233: the power, its maximum and the refill countdown from the rob state.
    virtual void updateRobNumInfo();
    virtual void updateTreasure();
    virtual void updateReportTip();
    virtual void updateItemInfo();
    void updateInfoLayer();
    // The one-second tick of both countdowns.
    void updateTime(float dt);

    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void normalRobCall();
    void highRobCall();
    void showProtectHint();
    void showReportLayer();
    void goBackFrom();
    bool checkEnoughGold(uint32_t itemId) const;
    static bool sortRobCityInfo(const Cmd::stRetRobCityInfo::CityData& a,
                                const Cmd::stRetRobCityInfo::CityData& b);

    TreasureListLayer* getTreasureList() const { return _treasureList; }
    uint32_t getProtectSecs() const { return _protectSecs; }
    uint32_t getFreeSecs() const { return _freeSecs; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    engine::Node* getCityHolder(int position) const;

  private:
    // A scouting or protection action of one item: the popup of its kind,
    // or, with the kind's confirmation skipped, the request at once (gold
    // checked first when it pays with gold).
    void runAction(int kind, bool withGold, uint32_t itemId, std::vector<uint8_t> (*request)(bool));
    void showItemBadge(engine::Node* badge, engine::Node* label, uint32_t count);

    uint32_t _protectSecs = 0;
    uint32_t _freeSecs = 0;
    uint32_t _power = 0;
    uint32_t _maxPower = 0;
    bool _fromTask = false;
    bool _fromCombine = false;
    int _enterType = 0;
    uint64_t _oriCardId = 0;
    bool _isFormHeroInfo = false;
    TreasureListLayer* _treasureList = nullptr;   // retained
    engine::Node* _bkgLayers[kCities] = {};       // retained
    engine::Node* _bottomBkg = nullptr;           // retained
    engine::Node* _timeLabel = nullptr;           // retained
    engine::Node* _protectTime = nullptr;         // retained
    engine::Node* _openProtect = nullptr;         // retained
    engine::Node* _protectLabel = nullptr;        // retained
    engine::Node* _protectButton = nullptr;       // retained
    engine::Node* _tipSprite = nullptr;           // retained
    engine::Node* _msgNumLabel = nullptr;         // retained
    engine::Node* _tiliNumLabel = nullptr;        // retained
    engine::Node* _loadDataTip = nullptr;         // retained
    engine::Node* _normalFindTip = nullptr;       // retained
    engine::Node* _normalFindTipLabel = nullptr;  // retained
    engine::Node* _highFindTip = nullptr;         // retained
    engine::Node* _highFindTipLabel = nullptr;    // retained
    ui::PanelBinding _members;
    Zov::Connection _timeChanged;
    Zov::Connection _numChanged;
    Zov::Connection _reportsChanged;
    Zov::Connection _treasureChanged;
    Zov::Connection _citiesArrived;
};
