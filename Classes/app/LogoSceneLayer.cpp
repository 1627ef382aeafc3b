/*
 * Holds the start-up screen's open flag, update reports and redirect address in file-level state
 * shared by all callers; the take calls hand data over once.
 */
#include "LogoSceneLayer.h"

#include <utility>

namespace {
bool g_open = false;
std::vector<LogoSceneLayer::UpdateReport> g_reports;
std::string g_locationUrl;
}  // namespace

bool LogoSceneLayer::isOpen() {
    return g_open;
}

void LogoSceneLayer::setOpen(bool open) {
    g_open = open;
    // Closing drops unread reports but keeps the address.
    if (!open) {
        g_reports.clear();
    }
}

void LogoSceneLayer::updateInfo(int state, const std::string& text) {
    g_reports.push_back(UpdateReport{state, text});
}

std::vector<LogoSceneLayer::UpdateReport> LogoSceneLayer::takeUpdateReports() {
    std::vector<UpdateReport> out;
    // The swap leaves the shared list empty for the next reports.
    out.swap(g_reports);
    return out;
}

void LogoSceneLayer::showLocationUrl(const std::string& url) {
    g_locationUrl = url;
}

std::string LogoSceneLayer::takeLocationUrl() {
    std::string url;
    url.swap(g_locationUrl);
    return url;
}
