#pragma once
// The file updater: keeps the per-version data folder in step with the update server's file list.
// The first run copies the packaged files into the data folder; the check compares the server's
// list with the local files by MD5 and tells its listeners whether an update is needed; the update
// downloads every missing or changed file and the list.
//
// An update is all or nothing: every changed file downloads beside its target under a temporary
// name and is checked against its digest; only when all have arrived are they renamed into place
// with the new list, under a journal (SafeFiles::CommitStaged). A failure removes the temporaries
// and a kill leaves them for the next start, which finishes a journalled commit or removes them,
// so the folder holds the old version or the new one. A download slower than the minimum rate or
// past its deadline fails like any other. Any error ends the running step through
// updateFailNotify, so the updater never stays in "updating".
//
//   auto* up = UpdateMgr::Instance();
//   up->InitData();
//   up->CheckExtractResource();   // then canUpdateNotify(bool); StartLoadResource() on confirm
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "base/Delegate.h"
#include "base/Singleton.h"
#include "hotupdate/FileList.h"

namespace engine {
class WebRequest;
}

namespace FrameWork {

class UpdateMgr : public MonoSingleton<UpdateMgr> {
public:
    Delegate<void(bool canUpdate)> canUpdateNotify;
    Delegate<void(float progress, const std::string& file)> updateFileNotify;
    Delegate<void(const std::string& reason)> updateFailNotify;

    static inline bool initialize = false;
    std::shared_ptr<engine::WebRequest> downloadWWW;
    std::string dataPath;
    std::string url;
    std::string listUrl;
    bool CanUpdate = false;
    std::int64_t FileSize = 0;
    std::int64_t UpdateFileSize = 0;
    bool inUpdate = false;
    std::string curDownFile;

    void InitData();
    void CheckExtractResource();
    void StartLoadResource();
    void OnResourceInited();
    void OnUpdateFailed(const std::string& file, const std::string& reason, bool notify);

    // The data folder, "{persistent}/{product in lower case}/{version}/".
    static std::string DataPath();

    // Steps that are running (tests wait for them).
    bool busy() const { return *steps_ > 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine OnExtractResource();
    engine::Routine OnCheckResource();
    engine::Routine OnUpdateResource();
    // Downloads the list into text; false with why on failure.
    engine::Routine FetchList(std::string& text, std::vector<FileEntry>& entries, std::string& why);
    std::shared_ptr<int> steps_ = std::make_shared<int>(0);
};

}  // namespace FrameWork
