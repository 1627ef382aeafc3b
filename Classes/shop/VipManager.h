#pragma once
// The VIP levels as the game-design table gives them, and the VIP information
// panel's page. Least form: the highest level (the rows of vipRight_base
// less one, VIP 0 having the first row), read from the table on first use,
// and the page. Main thread only.
#include "Singleton.h"

class VipManager : public Zov::Singleton<VipManager, Zov::SingletonFactory<VipManager>> {
  public:
    VipManager() = default;
    ~VipManager() override = default;

    // The page the VIP information panel shows (the level shown less one).
    virtual int getCurrentPage() const { return _currentPage; }
    virtual void setCurrentPage(int page) { _currentPage = page; }

    // Whether a reward of the reward hall waits (none yet).
    virtual bool haveRewardToGain() const { return false; }

    // The highest VIP level; -1 for an empty table.
    int getMaxVip();

  private:
    int _currentPage = 0;
    int _maxVip = 0;  // 0: not read yet
};
