#pragma once
// Adds the last handler (the city-robbing handler) during start-up, before the
// connection is first used, and keeps it. The handler's own area supplies its
// factory when its library loads.
#include <functional>
#include <memory>

#include "Singleton.h"
#include "SubCmdHandler.h"

class MainCmdHandlerRegisterMgr : public Zov::Singleton<MainCmdHandlerRegisterMgr> {
  public:
    using Factory = std::function<std::unique_ptr<SubCmdHandler>()>;

    ~MainCmdHandlerRegisterMgr() override;

    static void setRobHandlerFactory(Factory factory);
    // Creates the rob handler once and appends it at its place in the registry.
    void reg();
    SubCmdHandler* robHandler() const { return _rob.get(); }

  private:
    std::unique_ptr<SubCmdHandler> _rob;
};
