#pragma once
// The update server's file list, "files.txt": one entry a line, "path|md5", where path is relative
// to the data folder with "/" between folders and md5 is 32 lowercase hexadecimal digits. Blank
// lines are skipped and each part is trimmed of surrounding white space. Any line that does not
// read so (or names an unsafe path) rejects the whole list, with its line number.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FrameWork {

struct FileEntry {
    std::string path;
    std::string md5;
};

class FileList {
public:
    static constexpr std::size_t kMaxEntries = 20000;

    static std::optional<std::vector<FileEntry>> Parse(std::string_view text, std::string& error);
    static bool IsMd5(std::string_view s);
};

}  // namespace FrameWork
