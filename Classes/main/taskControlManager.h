#pragma once
// The features the server has switched off: two lists of forbid entries (one
// from the "all functions" message, one from the single-function message),
// each replaced whole by its message and kept for the rest of the run. An
// entry point asks the all list and then the single list before it opens its
// feature; a forbidding answer has already put the tip on the top UI layer.
#include <cstdint>
#include <string>
#include <vector>

#include "Singleton.h"
#include "newmassive.pb.h"

// One forbid entry as the server sent it.
struct FuncFibdenData {
    uint32_t funcid = 0;    // 99 matches every function id
    uint32_t funcmark = 0;  // 0 forbidden, 1 allowed (the search stops), other values skipped
    uint32_t functime = 0;  // end of the forbid in server seconds; past (or 0) still forbids
    std::string functip;    // the tip shown when the entry forbids
};

class taskControlManager
    : public Zov::Singleton<taskControlManager, Zov::SingletonFactory<taskControlManager>> {
  public:
    static constexpr uint32_t kEveryFunction = 99;
    static constexpr uint32_t kForbidden = 0;
    static constexpr uint32_t kAllowed = 1;

    ~taskControlManager() override = default;

    void setForbidAllInfo(const newmassive::FuncAllForbidInfo& message);
    // The single-function list (the name is the game's own).
    void setForbidSigleInfo(const newmassive::FuncForbidInfo& message);

    // True when the function is forbidden now; the tip is then on screen.
    bool getForbidAllFuncDataById(int funcId);
    bool getForbidSingleFuncDataById(int funcId);

    const std::vector<FuncFibdenData>& allList() const { return _all; }
    const std::vector<FuncFibdenData>& singleList() const { return _single; }

  private:
    static bool forbidden(const std::vector<FuncFibdenData>& list, int funcId);

    std::vector<FuncFibdenData> _all;
    std::vector<FuncFibdenData> _single;
};
