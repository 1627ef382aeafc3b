#include "ShareDelegate.h"

void ShareDelegate::downHeadPic(const std::string& url, const std::string& name) {
    _downloads.push_back(Download{_headPicType, url, name});
}
