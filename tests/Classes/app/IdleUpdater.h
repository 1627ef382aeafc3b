#pragma once
// The start-up scene's download, idle: for tests of the launch, not of the update.
#include "LogoSceneLayer.h"

class IdleUpdater : public LogoSceneLayer::Updater {
  public:
    void redownloadZovxml() override {}
    Zov::DownloadingState getDownloadingState() override { return Zov::DownloadingState(); }
    bool isMustDataDone() override { return false; }
    void pauseDownloadThread() override {}
    void wakeupDownloadThread() override {}
    void stopDownloadThread() override {}
    void confirmDownload() override {}
};
