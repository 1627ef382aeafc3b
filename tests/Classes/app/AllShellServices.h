#pragma once
// The shell's answers to the main screen as one test object, so a test can
// override a few of them and keep the shell's others (install it with
// MainTest::installMainServices).
#include "Classes/main/MainServicesFakes.h"
#include "ShellMainServices.h"

namespace app::test {

class AllShellServices : public ShellMainServices,
                         public ShellDeviceServices,
                         public ShellBattleCalls,
                         public ShellPlayerQueries,
                         public ShellCardScreens,
                         public ShellItemScreens,
                         public ShellFeatureScreens,
                         public ShellPublisherServices {};

}  // namespace app::test
