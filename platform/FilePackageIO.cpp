/*
 * Keeps the sound kit's device in step with the shared recorder: state changes happen under the
 * recorder's lock, and init publishes this object as the current device that term and the
 * destructor withdraw. Failures can be injected into init and setBasePath, and both then return
 * before changing the device. findBank is the one method that looks at the disk, joining the
 * stored base path with a bank name.
 */
#include "platform/FilePackageIO.h"

#include "engine/files/FileUtils.h"
#include "platform/SoundKitRecorder.h"

namespace soundkit {

FilePackageIO::FilePackageIO() {
    // A function-local static built first is destroyed last: a device that
    // lives until exit (the sound system's) must not outlive the recorder.
    SoundKitRecorder::instance();
}

FilePackageIO::~FilePackageIO() {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    // Another device may have called init since and taken the slot. After A.init and B.init,
    // destroying A leaves B registered.
    if (r.state().device == this) {
        r.state().device = nullptr;
    }
}

Result FilePackageIO::init(const DeviceSettings& settings, bool asyncOpen) {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    auto& s = r.state();
    if (s.refuse(s.streams, "io.init ioMemory=" + std::to_string(settings.ioMemorySize) +
                                " asyncOpen=" + (asyncOpen ? "1" : "0"))) {
        return NotInitialized;
    }
    // An injected failure returns before the flag and the device pointer are touched, so both keep
    // their earlier values.
    const Result result = s.injected("io.init", "");
    if (result != Success) {
        return result;
    }
    m_initialized = true;
    s.device = this;
    return Success;
}

void FilePackageIO::term() {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    auto& s = r.state();
    // Harmless on a device that never started, as the kit's own term is.
    s.log("io.term");
    m_initialized = false;
    if (s.device == this) {
        s.device = nullptr;
    }
}

void FilePackageIO::setAssetManager(void* manager) {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    r.state().log(std::string("io.setAssetManager ") + (manager ? "set" : "null"));
    m_assetManager = manager;
}

Result FilePackageIO::setBasePath(const char* path) {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    // Logged ahead of the null check so that a rejected call is recorded too, as "(null)".
    r.state().log(std::string("io.setBasePath ") + (path ? path : "(null)"));
    if (!path) {
        return InvalidParameter;
    }
    const Result result = r.state().injected("io.setBasePath", path);
    if (result == Success) {
        m_basePath = path;
    }
    return result;
}

void FilePackageIO::unloadAllFilePackages() {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    auto lock = r.lock();
    r.state().log("io.unloadAllFilePackages");
}

std::string FilePackageIO::findBank(const std::string& name) const {
    if (!engine::FileUtils::isSafeRelativeName(name)) {
        return std::string();  // bank names never leave the base path
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Plain concatenation, no separator added: base "sound/" with "a.bnk" gives "sound/a.bnk", but
    // base "sound" gives "sounda.bnk".
    const std::string relative = m_basePath + name;
    if (!files->isFileExist(relative)) {
        return std::string();
    }
    return files->fullPathForFilename(relative);
}

}  // namespace soundkit
