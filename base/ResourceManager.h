#pragma once
// The single place where the game finds a file by its relative name. Files
// come from two resource groups: "Update" (the writable update directory and
// the packs listed for it) and "General" (packs copied to "Root", the
// application package's "assets/data/" tree and the base directory). The
// update group is asked first, so a downloaded file replaces a packaged one.
// The engine reaches it through its resource hook (installed by the engine
// side of ResourceEngine); the manager also keeps the deferred texture
// release, the default images of images still to be downloaded, and the set
// of tables handed to the Lua side.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "DownloadQuery.h"
#include "MemStream.h"
#include "PackageReader.h"
#include "ResourceEngine.h"
#include "Singleton.h"
#include "ZovUtil.h"

namespace Zov {

class Archive;

class ResourceManager : public Singleton<ResourceManager>, public DownloadNotice {
  public:
    static const char* const DEFAULT_RESOURCE_GROUP_NAME;  // "General"
    static const char* const UPDATE_RESOURCE_GROUP_NAME;   // "Update"
    // "Root", also the folder below the update path where cacheFile copies
    // the packaged packs.
    static const char* const ROOT_RESOURCE_GROUP_NAME;
    static const char* const PACK_EXTENSIONS;         // ".fo"
    static const char* const PROJECT_NAME;            // "zov.app"
    static const char* const RESOURCE_TYPE_PATHS[2];  // "others", "uirolepic"
    static constexpr uint32_t WHOLE_FILE = 0xFFFFFFFF;

    struct ResourceGroup {
        std::string name;
        std::map<std::string, Archive*> archives;  // by pack name without ".fo"; not owned
    };

    ResourceManager();
    ~ResourceManager() override;

    // The engine side; taken before init. Without one, paths are empty and
    // nothing is installed (enough for a manager used on its own).
    void setEngine(std::unique_ptr<ResourceEngine> engine);
    ResourceEngine* engine() const { return mEngine.get(); }

    // Fixes the paths, installs the hook, reads "resources.xml" and loads its
    // archives. Once, on the main thread, before any read. Always true.
    bool init(const std::string& unused1 = std::string(), const std::string& unused2 = std::string());

    // Throws the integer 0 when the group exists.
    ResourceGroup* createResourceGroup(const std::string& name);
    ResourceGroup* getResourceGroup(const std::string& name) const;
    void deleteGroup(ResourceGroup* group);
    Archive* getArchive(const std::string& archiveName, const std::string& groupName) const;
    // Loads an archive into a group (created when missing). Throws the integer
    // 0 for an archive type without factory.
    void addLocation(const std::string& archiveName, const std::string& type, const std::string& group);
    // Copies a packaged pack to the "Root" directory (group "General" only).
    void cacheFile(const std::string& archiveName, const std::string& group);

    // The file as a memory stream the caller owns, or null. Order: update
    // pack, update directory, general pack, package, base directory.
    std::unique_ptr<MemStream> open(const std::string& name, const char* mode, uint32_t offset,
                                    uint32_t length);

    // Hook operations. getFileData returns new[] bytes the caller frees with
    // delete[]; *flag is 0 for the file itself, 2 or 3 for a default image.
    virtual unsigned char* getFileData(const std::string& name, const char* mode, size_t* size, int* flag,
                                       uint32_t offset, uint32_t length);
    virtual uint32_t getFileSize(const std::string& name);
    virtual std::string getPlistByFramename(const std::string& frameName);
    virtual std::string getFilePahtByFilename(const std::string& name);
    virtual void onSetSoundID(int /*id*/) {}

    bool isExist(const std::string& name);
    // Sorted, each once: pack members, update-directory files and package entries under path
    // (installed as a directory, without a package: the base directory's files there).
    void getAllFiles(const std::string& path, std::vector<std::string>& list);
    std::string getDefaultImage(const std::string& name) const;
    std::string getResourcePathByType(const std::string& group) const;
    static std::string formatFileDir(const std::string& path);
    // 100 pvr, 1 png, 0 jpg/jpeg, 2 tif/tiff, 7 not an image.
    static int getImageType(const std::string& name);

    // Texture life.
    void run();
    void releaseSpriteFramesAndTextures();
    void notifyImageFileDownloaded(const std::string& name) override;
    void UpdateTexture();

    // Tables whose bytes also go to the Lua side.
    void pushLuaTbxLoad(const std::string& name, bool clear);
    bool isLuaTbxNeedLoad(const std::string& name) const;

    // "a,b,c" picture identifiers to frame-list and frame names.
    static std::string getPlistFilePath(int index, const std::string& text);
    static std::string getFullFilePath(int index, const std::string& text);
    static std::string getPlistFileName(int index, const std::string& text);  // by name: "%s/%s/%s.plist"
    static std::string getFullFileName(int index, const std::string& text);   // by name: "%s/%s/%s/%s.tga"

    const std::string& baseResourcePath() const { return mBaseResourcePath; }
    const std::string& updateResourcePath() const { return mUpdateResourcePath; }
    const std::string& rootResourcePath() const { return mRootResourcePath; }
    bool releaseRequested() const { return mReleaseRequested; }
    std::set<std::string> placeholderFiles() const;
    std::set<std::string> texturesToReload() const;

    void logLine(const char* format, ...) ZOV_PRINTF(2, 3);

  private:
    std::unique_ptr<MemStream> readFile(const std::string& path, const char* mode, uint32_t offset,
                                        uint32_t length) const;
    std::unique_ptr<MemStream> readPackage(const std::string& entry, uint32_t offset, uint32_t length) const;
    bool findInGroups(const std::string& name, Archive** archive, std::string* member, std::string* file);

    std::map<std::string, ResourceGroup*> mResourceGroups;
    std::set<std::string> mPlaceholderFiles;
    std::set<std::string> mTexturesToReload;
    mutable std::mutex mTextureMutex;
    std::mutex mFileDataMutex;
    bool mReleaseRequested = false;
    std::string mBaseResourcePath;
    std::string mUpdateResourcePath;
    std::string mRootResourcePath;
    std::map<std::string, std::string> mDefaultImages;
    std::vector<std::string> mZipFileList;
    std::unique_ptr<PackageReader> mZipFile;
    std::set<std::string> mLuaTbxList;
    std::unique_ptr<ResourceEngine> mEngine;
};

}  // namespace Zov
