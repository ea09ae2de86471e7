/*
 * Checks relative paths, resolves them inside a root folder and replaces files by way of a synced
 * temporary file beside each target. WriteFileAtomic is WriteTempFile followed by CommitTempFile,
 * and the temporary's name, made by TempNameFor, is what links the two steps. For a group of files
 * the caller writes the temporaries first, then CommitStaged records their paths in a journal and
 * renames them; RecoverStaged reads that journal at a later start. No state is kept in memory
 * between calls: all of it lies in the files.
 */
#include "engine/net/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Must be called before any other system call, such as the unlink in a failure path, because that
// may overwrite errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// why = text + detail, built by appending (GCC 12 warns falsely on "literal" + string).
std::string Say(std::string text, std::string_view detail) {
    text.append(detail);
    return text;
}

// A rename changes the folder, not the file, so the folder needs its own fsync before the new name
// is sure to survive a power cut. A bare file name has no parent part, so the current folder is
// used.
bool SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// write may take only part of the bytes, so p and left move on by what it took: 10 bytes with 4
// written leaves 6 for the next round. A signal that interrupts it is no failure.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

bool SafeFiles::IsSafeRelativePath(std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "empty path";
        return false;
    }
    if (path.size() > kMaxPathLength) {
        why = "path longer than " + std::to_string(kMaxPathLength) + " bytes";
        return false;
    }
    if (path.front() == '/') {
        why = "absolute path";
        return false;
    }
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7F) {
            why = "control character in path";
            return false;
        }
        if (c == '\\') {
            why = "backslash in path";
            return false;
        }
        if (c == ':') {
            why = "drive or colon in path";
            return false;
        }
    }
    std::size_t start = 0;
    // The loop also runs with start equal to the size, which catches a trailing slash: for "a/"
    // start becomes 2 and the last segment comes out empty.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty()) {
            why = "empty path segment";
            return false;
        }
        if (seg == "." || seg == "..") {
            why = "\".\" or \"..\" segment in path";
            return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> SafeFiles::ResolveInside(const std::string& root, std::string_view path, std::string& why) {
    if (!IsSafeRelativePath(path, why)) return std::nullopt;
    // lstat on a name that ends in a slash follows a link, so the slashes go first; otherwise the
    // check below would look at the link's destination. A root of "/" keeps its one slash.
    std::string base = root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    struct stat st {};
    if (::lstat(base.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        why = "data folder is a symbolic link";
        return std::nullopt;
    }
    std::string walk = base;
    std::size_t start = 0;
    // Walks the path one part at a time, since lstat only reports on the last part of a name: for
    // "lua/main.asset" it checks root/lua, then root/lua/main.asset.
    while (true) {
        std::size_t slash = path.find('/', start);
        walk += '/';
        walk.append(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (::lstat(walk.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                why = Say("path passes a symbolic link: ", walk);
                return std::nullopt;
            }
            if (slash != std::string_view::npos && !S_ISDIR(st.st_mode)) {
                why = Say("path passes a file that is not a folder: ", walk);
                return std::nullopt;
            }
        } else if (errno != ENOENT) {
            why = Errno(walk.c_str());
            return std::nullopt;
        } else {
            break;  // nothing below a missing part can be a link
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    base.push_back('/');
    base.append(path);
    return base;
}

std::string SafeFiles::TempNameFor(const std::string& target) { return target + std::string(kTempSuffix); }

bool SafeFiles::CommitTempFile(const std::string& temp, const std::string& target, std::string& why) {
    // The contents have to be on disk before the name points to them, or a power cut after the
    // rename could leave target empty or cut short. O_NOFOLLOW makes the open fail if temp is a
    // symbolic link.
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = Errno(temp.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        why = Errno("fsync");
        ::unlink(temp.c_str());
        return false;
    }
    struct stat st {};
    // A target that does not exist yet passes, since lstat fails; a folder, link or device there
    // is refused.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = Say("target is not a regular file: ", target);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        why = Errno("rename");
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

// The folder of target has to exist, since open creates only the file. Any older temporary is
// unlinked first because O_EXCL refuses a name that is in use.
bool SafeFiles::WriteTempFile(const std::string& target, std::string_view bytes, std::string& why) {
    std::string temp = TempNameFor(target);
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = Errno(temp.c_str());
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) why = Errno("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = Errno("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Errno("close");
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool SafeFiles::WriteFileAtomic(const std::string& target, std::string_view bytes, std::string& why) {
    return WriteTempFile(target, bytes, why) && CommitTempFile(TempNameFor(target), target, why);
}

bool SafeFiles::CommitStaged(const std::string& root, const std::vector<std::string>& paths, const std::string& journal,
                             std::string& why) {
    std::string base = root;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    std::string text;
    // One path per line; a path that passed IsSafeRelativePath has no newline, as control
    // characters are refused there.
    for (const auto& p : paths) text += p + "\n";
    // The journal is the point of no return: once it is there every temporary is whole and checked.
    if (!WriteFileAtomic(base + journal, text, why)) return false;
    for (const auto& p : paths) {
        std::string target = base + p;
        std::string temp = TempNameFor(target);
        if (::access(temp.c_str(), F_OK) != 0) continue;  // named twice, and already in place
        if (!CommitTempFile(temp, target, why)) return false;  // the journal stays for the next start
    }
    ::unlink((base + journal).c_str());
    SyncFolderOf(base + journal);
    return true;
}

void SafeFiles::RecoverStaged(const std::string& root, const std::string& journal) {
    if (root.empty()) return;
    std::string base = root;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    std::string why;
    if (auto text = ReadFile(base + journal, 4u << 20, why)) {
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            std::string line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? text->size() : end + 1;
            // The journal is read back from disk, so each line is checked again like a path from
            // outside; one that fails is skipped.
            auto target = ResolveInside(root, line, why);
            if (!target) continue;
            std::string temp = TempNameFor(*target);
            struct stat st {};
            // A missing temporary is what a rename finished before the interruption leaves, so
            // that line is passed over.
            if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && CommitTempFile(temp, *target, why))
                Log::Info("finished an interrupted update: ", line);
        }
        ::unlink((base + journal).c_str());
        SyncFolderOf(base + journal);
    }
    // Has to come after the journal is worked through, because it deletes temporaries that the
    // journal still needs.
    RemoveLeftovers(root);
}

int SafeFiles::RemoveLeftovers(const std::string& root) {
    int removed = 0;
    std::error_code ec;
    // symlink_status does not follow a link, so a root that is itself a link is left alone, as is
    // a missing one.
    if (!fs::is_directory(fs::symlink_status(root, ec))) return 0;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        std::string name = entry.path().filename().string();
        // The name must be longer than the suffix: "a.part~" goes, a file named just ".part~"
        // stays.
        if (name.size() > kTempSuffix.size() && name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) == 0 &&
            !entry.is_symlink(ec) && entry.is_regular_file(ec)) {
            if (fs::remove(entry.path(), ec)) {
                Log::Info("removed a leftover of an interrupted update: ", entry.path().string());
                ++removed;
            }
        }
    }
    return removed;
}

std::optional<std::string> SafeFiles::ReadFile(const std::string& path, std::size_t maxBytes, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = Errno(path.c_str());
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = Say("not a regular file: ", path);
        ::close(fd);
        return std::nullopt;
    }
    if (std::size_t(st.st_size) > maxBytes) {
        why = "file larger than " + std::to_string(maxBytes) + " bytes: " + path;
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = Errno("read");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size was checked above, but the file can grow while it is being read, so the limit
        // is held against the bytes in hand too.
        if (out.size() + std::size_t(n) > maxBytes) {
            why = "file larger than " + std::to_string(maxBytes) + " bytes: " + path;
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return out;
}

bool SafeFiles::CopyFileAtomic(const std::string& source, const std::string& target, std::size_t maxBytes, std::string& why) {
    auto bytes = ReadFile(source, maxBytes, why);
    if (!bytes) return false;
    return WriteFileAtomic(target, *bytes, why);
}

}  // namespace engine
