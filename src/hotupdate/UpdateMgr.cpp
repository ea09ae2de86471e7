/*
 * Runs the update as coroutine steps that share this object's fields. CheckExtractResource unpacks
 * the packaged files and then checks, or checks at once; the check tells the listeners and ends
 * start-up itself when there is nothing to fetch; StartLoadResource runs the download. InitData
 * has to come first, since the steps use the folder and addresses it sets. Each step gathers its
 * errors in a failure text and reports them after its try block, through OnUpdateFailed.
 */
#include "hotupdate/UpdateMgr.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/net/SafeFiles.h"
#include "engine/net/WebRequest.h"
#include "engine/text/AsciiText.h"
#include "base/Utils.h"
#include "hotupdate/AppConst.h"
#include "hotupdate/RunningCount.h"

namespace FrameWork {

using engine::Log;
using engine::SafeFiles;
namespace fs = std::filesystem;

namespace {

// Names the updater keeps for itself; a list entry that takes one would clash with its own files.
bool ReservedName(const std::string& path) {
    std::string_view temp = SafeFiles::kTempSuffix;
    // The length is tested first, because the subtraction would wrap round for a path shorter than
    // the suffix.
    return path == AppConst::CommitJournal ||
           (path.size() >= temp.size() && path.compare(path.size() - temp.size(), temp.size(), temp) == 0);
}

}  // namespace

std::string UpdateMgr::DataPath() {
    std::string product = engine::AsciiLower(engine::Application::productName());
    // With the version in the path, a new version of the program finds no folder of its own and
    // unpacks afresh.
    return engine::Application::persistentDataPath() + "/" + product + "/" + engine::Application::version() + "/";
}

void UpdateMgr::Start() {
    inUpdate = false;
    initialize = true;
}

void UpdateMgr::OnDestroy() {
    Log::Debug("GameManager was destroyed");
    MonoSingleton<UpdateMgr>::OnDestroy();
}

void UpdateMgr::Update() {
    // The check also fetches its list through downloadWWW, but with inUpdate false, so progress is
    // reported only during an update.
    if (inUpdate && downloadWWW && updateFileNotify) updateFileNotify.Invoke(downloadWWW->progress(), curDownFile);
}

void UpdateMgr::InitData() {
    CanUpdate = false;
    inUpdate = false;
    FileSize = 0;
    UpdateFileSize = 0;
    dataPath = DataPath();
    url = AppConst::WebUrl() + "/";
    listUrl = AppConst::WebUrl() + "/" + AppConst::FileName;
}

void UpdateMgr::CheckExtractResource() {
    // An update cut short by a kill is finished or undone before anything reads the folder.
    SafeFiles::RecoverStaged(dataPath, AppConst::CommitJournal);
    std::error_code ec;
    // All three must exist for the folder to count as unpacked. Extraction makes the lua folder
    // even when no entry lies in it, because this test asks for it. The error code overloads turn
    // a missing path into false instead of an exception.
    bool ready = fs::is_directory(dataPath, ec) && fs::is_directory(dataPath + "lua/", ec) &&
                 fs::is_regular_file(dataPath + AppConst::FileName, ec);
    if (ready) StartCoroutine(OnCheckResource());
    else StartCoroutine(OnExtractResource());
}

// The flag tested here is set by OnUpdateResource and cleared by OnResourceInited or
// OnUpdateFailed.
void UpdateMgr::StartLoadResource() {
    if (inUpdate) return;  // one update at a time
    StartCoroutine(OnUpdateResource());
}

// The common end of a finished update, a check that found nothing to fetch, and a cancelled prompt
// or notice.
void UpdateMgr::OnResourceInited() {
    inUpdate = false;
    initialize = true;
}

// The file goes to the log only; listeners get just the reason, and nothing at all when notify is
// false. inUpdate is cleared before they are called, so a retry can start at once.
void UpdateMgr::OnUpdateFailed(const std::string& file, const std::string& reason, bool notify) {
    inUpdate = false;
    Log::Error("============", "更新失败!>", file, " (", reason, ")");
    if (notify && updateFailNotify) updateFailNotify.Invoke(reason);
}

engine::Routine UpdateMgr::OnExtractResource() {
    RunningCount step(steps_);
    std::string failure;
    try {
        // Only the versioned data folder goes; the preference store lives above it.
        std::error_code ec;
        // dataPath ends in a slash and parent_path() only drops it: "/p/game/1.0/" becomes
        // "/p/game/1.0". With the slash, the test would look at a link's target and not at the
        // link.
        if (fs::is_symlink(fs::path(dataPath).parent_path(), ec)) throw std::runtime_error("the data folder is a symbolic link");
        fs::remove_all(dataPath, ec);
        if (ec) throw std::runtime_error("cannot clear " + dataPath + ": " + ec.message());
        fs::create_directories(dataPath, ec);
        if (ec) throw std::runtime_error("cannot make " + dataPath + ": " + ec.message());

        std::string resPath = AppConst::StreamingAssetsPath();
        std::string infile = resPath + "/" + AppConst::FileName;
        std::string outfile = dataPath + AppConst::FileName;
        Log::Debug(infile);
        Log::Debug(outfile);
        std::string why;
        auto listText = SafeFiles::ReadFile(infile, AppConst::MaxListBytes, why);
        if (!listText) throw std::runtime_error("packaged file list: " + why);
        auto entries = FileList::Parse(*listText, why);
        if (!entries) throw std::runtime_error("packaged " + why);
        co_await engine::WaitForEndOfFrame();

        for (const auto& e : *entries) {
            std::string source = resPath + "/" + e.path;
            auto target = SafeFiles::ResolveInside(std::string(engine::TrimSpace(dataPath)), e.path, why);
            // An entry that does not resolve inside the data folder stops the whole extraction; it
            // is not skipped.
            if (!target) throw std::runtime_error(e.path + ": " + why);
            Log::Debug("=====正在解包文件:>====", e.path);
            Log::Debug("正在解包文件:>", source);
            fs::create_directories(fs::path(*target).parent_path(), ec);
            if (!SafeFiles::CopyFileAtomic(source, *target, AppConst::MaxFileBytes, why))
                throw std::runtime_error("cannot unpack " + e.path + ": " + why);
            // One file per frame: copying them all in one go would hold up the screen until the
            // last was done.
            co_await engine::WaitForEndOfFrame();
        }
        // The list goes last: an extraction cut short has none, so the next start extracts again.
        fs::create_directories(dataPath + "lua/", ec);
        if (!SafeFiles::WriteFileAtomic(outfile, *listText, why)) throw std::runtime_error(outfile + ": " + why);
        Log::Debug("=====解包完成!!!====");
    } catch (const std::exception& e) {
        // Copied into a string, as the exception object is gone once the handler ends.
        failure = e.what();
    }
    if (!failure.empty()) {
        // A retry from the notice runs OnUpdateResource, not this step, so missing files then come
        // from the server.
        OnUpdateFailed("", failure, true);
        co_return;
    }
    co_await engine::WaitForSeconds(0.1f);
    StartCoroutine(OnCheckResource());
}

// The result comes back through the references, which stay valid because the caller's frame waits
// for this routine. Callers test why after the wait: any text in it means failure. entries is
// filled only once the whole list has passed, while text may be set even if parsing fails.
engine::Routine UpdateMgr::FetchList(std::string& text, std::vector<FileEntry>& entries, std::string& why) {
    downloadWWW = engine::WebRequest::Get(listUrl, AppConst::Download(AppConst::MaxListBytes, AppConst::ListDeadlineMs));
    // A second owner: the wait below holds a bare pointer, so the request must live on even if
    // downloadWWW is reset or replaced.
    auto www = downloadWWW;
    // A named awaiter: temporaries inside a co_await expression are not safe with every compiler.
    engine::WaitUntil arrived([r = www.get()] { return r->isDone(); });
    co_await arrived;
    if (!www->error().empty()) {
        why = www->error();
        co_return;
    }
    text = www->text();
    auto parsed = FileList::Parse(text, why);
    if (!parsed) co_return;
    for (const auto& e : *parsed)
        if (ReservedName(e.path)) {
            // One reserved name rejects the whole list, not just that entry.
            why = "file list names a file the updater keeps for itself: " + e.path;
            co_return;
        }
    entries = std::move(*parsed);
}

engine::Routine UpdateMgr::OnCheckResource() {
    RunningCount step(steps_);
    std::string failure;
    try {
        std::string text, why;
        std::vector<FileEntry> entries;
        co_await FetchList(text, entries, why);
        downloadWWW.reset();
        if (!why.empty()) {
            Log::Error("===www.error===", why);
            // Logged without notifying: an unreachable server is no reason to show the failure
            // notice, and start-up goes on with the local files.
            OnUpdateFailed("", why, false);
        } else {
            for (const auto& e : entries) {
                auto local = SafeFiles::ResolveInside(std::string(engine::TrimSpace(dataPath)), e.path, why);
                std::error_code ec;
                // A missing, changed or unresolvable file asks for an update, and the first one
                // settles it: if the third of 200 entries differs, the other 197 are not hashed.
                if (!local || !fs::is_regular_file(*local, ec) || Utils::md5file(*local) != e.md5) {
                    CanUpdate = true;
                    break;
                }
            }
        }
        // Sent after a failed fetch too, when CanUpdate still has the false that InitData gave it.
        if (canUpdateNotify) canUpdateNotify.Invoke(CanUpdate);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        OnUpdateFailed("", failure, true);
        co_return;
    }
    co_await engine::NextFrame();
    // When an update is needed, start-up stays open until the prompt is answered.
    if (!CanUpdate) OnResourceInited();
}

// Works in stages: fetch the list, download changed files to temporary names, stage the new list,
// commit. Once failure has text, the later stages are skipped, so every error meets the same
// cleanup at the end.
engine::Routine UpdateMgr::OnUpdateResource() {
    RunningCount step(steps_);
    // Set before the first wait, so another StartLoadResource call in the meantime returns at
    // once.
    inUpdate = true;
    std::string failFile, failure;
    // Relative paths whose new bytes lie finished and checked under their temporary names. Nothing
    // replaces an old file until every changed file has arrived; a failure removes them all.
    std::vector<std::string> staged;
    std::string root(engine::TrimSpace(dataPath));
    try {
        std::error_code ec;
        fs::create_directories(dataPath, ec);
        // Settles what an earlier attempt left behind before new files are staged under the same
        // journal.
        SafeFiles::RecoverStaged(dataPath, AppConst::CommitJournal);
        std::string text, why;
        std::vector<FileEntry> entries;
        co_await FetchList(text, entries, why);
        if (!why.empty()) {
            Log::Error("===www.error===", why);
            failure = why;
        }
        for (std::size_t i = 0; failure.empty() && i < entries.size(); ++i) {
            const FileEntry& e = entries[i];
            auto local = SafeFiles::ResolveInside(root, e.path, why);
            if (!local) {
                failFile = e.path;
                failure = why;
                break;
            }
            std::string folder = fs::path(*local).parent_path().string();
            fs::create_directories(folder, ec);
            if (ec) {
                failFile = folder;
                failure = ec.message();
                break;
            }
            // A file that already matches is neither fetched nor staged: with 2 of 50 entries
            // changed, staged ends up with those 2 and the list.
            if (fs::is_regular_file(*local, ec) && Utils::md5file(*local) == e.md5) continue;
            std::string remote = url + e.path;
            Log::Debug(remote);
            curDownFile = engine::LastPathSegment(e.path);
            std::string temp = SafeFiles::TempNameFor(*local);
            auto options = AppConst::Download(AppConst::MaxFileBytes, AppConst::FileDeadlineMs);
            options.toFile = temp;
            downloadWWW = engine::WebRequest::Get(remote, options);
            auto www = downloadWWW;
            co_await engine::NextFrame();  // every file shows on the progress line, however fast it comes
            // A named awaiter: temporaries inside a co_await expression are not safe with every compiler.
            engine::WaitUntil arrived([r = www.get()] { return r->isDone(); });
            co_await arrived;
            if (!www->error().empty()) {
                failFile = folder;
                failure = www->error();
                break;
            }
            // Recorded before the digest test, so a download that fails it is among the files the
            // cleanup removes.
            staged.push_back(e.path);
            if (Utils::md5file(temp) != e.md5) {
                failFile = *local;
                failure = "downloaded bytes of " + e.path + " do not match their digest";
                break;
            }
            UpdateFileSize += std::int64_t(www->bytes());
        }
        if (failure.empty()) {
            std::string list = root + "/" + AppConst::FileName;
            // Writes the text as it was received, not rebuilt from the entries.
            if (SafeFiles::WriteTempFile(list, text, why)) {
                staged.push_back(AppConst::FileName);
            } else {
                failFile = list;
                failure = why;
            }
        }
        if (failure.empty() && !SafeFiles::CommitStaged(root, staged, AppConst::CommitJournal, why)) {
            failFile = root;
            failure = why;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Update() reads this request, so it is dropped before the outcome is reported.
    downloadWWW.reset();
    if (!failure.empty()) {
        // The old version stays whole: every new file goes, unless the renaming had begun (its
        // journal then finishes it at the next start).
        std::error_code ec;
        if (!fs::exists(root + "/" + AppConst::CommitJournal, ec))
            for (const auto& p : staged) fs::remove(SafeFiles::TempNameFor(root + "/" + p), ec);
        OnUpdateFailed(failFile, failure, true);
        co_return;
    }
    co_await engine::NextFrame();
    Log::Debug("=========更新完成===");
    // Reached only after a successful commit.
    OnResourceInited();
}

}  // namespace FrameWork
