#pragma once
// File operations for data that arrives from outside: relative paths checked before use, files
// resolved inside a root folder without passing a symbolic link, and writes that never leave a
// half-written target (a temporary file beside it, synced, then renamed over it).
//
//   std::string why;
//   if (!SafeFiles::IsSafeRelativePath("lua/main.asset", why)) Log::Error(why);
//   auto target = SafeFiles::ResolveInside(dataFolder, "lua/main.asset", why);
//   SafeFiles::WriteFileAtomic(*target, bytes, why);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SafeFiles {
public:
    // Longest relative path accepted from a list or an archive.
    static constexpr std::size_t kMaxPathLength = 512;
    // Suffix of the temporary files written beside their targets.
    static constexpr std::string_view kTempSuffix = ".part~";

    // Relative, "/"-separated, no empty, "." or ".." segment, no backslash, drive letter, colon or
    // control character, at most kMaxPathLength bytes. why says what is wrong otherwise.
    static bool IsSafeRelativePath(std::string_view path, std::string& why);

    // root + "/" + path when path is safe and no existing part of it below root (nor root's own
    // last segment) is a symbolic link. Parts that do not exist yet are fine.
    static std::optional<std::string> ResolveInside(const std::string& root, std::string_view path, std::string& why);

    // The temporary name used beside target.
    static std::string TempNameFor(const std::string& target);

    // Writes bytes to a temporary file beside target, syncs it, renames it over target and syncs
    // the folder. On failure target is as it was and no temporary file is left.
    static bool WriteFileAtomic(const std::string& target, std::string_view bytes, std::string& why);

    // Syncs a finished temporary file, renames it over target and syncs the folder. The temporary
    // file is removed when the rename fails.
    static bool CommitTempFile(const std::string& temp, const std::string& target, std::string& why);

    // Writes bytes to target's temporary file and syncs it, leaving target as it is.
    static bool WriteTempFile(const std::string& target, std::string_view bytes, std::string& why);

    // Several files replaced as one. Each new file lies finished under its temporary name (paths
    // relative to root); CommitStaged writes the journal naming them, renames each over its
    // target and removes the journal. RecoverStaged, at the next start, finishes a commit whose
    // journal was written (a kill while renaming) and removes every other temporary file (a kill
    // before), so root holds the old files or the new ones, never a mix.
    static bool CommitStaged(const std::string& root, const std::vector<std::string>& paths, const std::string& journal,
                             std::string& why);
    static void RecoverStaged(const std::string& root, const std::string& journal);

    // Removes every leftover temporary file below root (an update that was cut short). Symbolic
    // links are not followed. Returns how many went.
    static int RemoveLeftovers(const std::string& root);

    // Reads a whole regular file of at most maxBytes. None when missing, unreadable or too large.
    static std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes, std::string& why);

    // Copies a regular file to target through WriteFileAtomic.
    static bool CopyFileAtomic(const std::string& source, const std::string& target, std::size_t maxBytes, std::string& why);
};

}  // namespace engine
