#pragma once
// The launch's application-update check. The installation counts as
// unchanged only when the stored "app_version" and "app_code" and the
// installed version name and code are all non-empty and equal; otherwise (a
// first start included) the writable path is emptied of the old
// installation's files, the cached login data is cleared, and in every case
// the current name and code are stored. Main thread only.
#include <string>

namespace app {

// Answers true when the writable path was emptied.
bool versionCompare();

// Removes every regular file and every symbolic link under `directory`
// whose lower-cased full path does not contain "trel" (the publisher SDK keeps
// its own files in a folder of that name). Folders stay; no link is followed
// (a link goes as a link, its target untouched) and nothing but a regular
// file or a link is removed. A file that cannot be removed is logged
// "Error: %s \r\n" with its path and the walk goes on.
void removeInstalledFiles(const std::string& directory);

}  // namespace app
