/*
 * Turns the text of the file list into entries, checking each line in full before its entry is
 * added. The first bad line ends the parse with no list and a message in error, so a caller does
 * not get a partial result. Empty text gives an empty list, not a failure.
 */
#include "hotupdate/FileList.h"

#include "engine/net/SafeFiles.h"
#include "engine/text/AsciiText.h"

namespace FrameWork {

// Upper-case digits are refused, so digests can be compared as plain strings.
bool FileList::IsMd5(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::vector<FileEntry>> FileList::Parse(std::string_view text, std::string& error) {
    std::vector<FileEntry> out;
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moved on before any continue, so blank lines cannot stall the loop. A last line without
        // a newline sets start to the text's size and ends it.
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Blank lines count too, so the reported number matches the file.
        ++number;
        std::string_view trimmed = engine::TrimSpace(line);
        if (trimmed.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "file list line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::size_t bar = trimmed.find('|');
        if (bar == std::string_view::npos) return fail("no \"|\" between path and digest");
        if (trimmed.find('|', bar + 1) != std::string_view::npos) return fail("more than one \"|\"");
        std::string_view path = engine::TrimSpace(trimmed.substr(0, bar));
        std::string_view md5 = engine::TrimSpace(trimmed.substr(bar + 1));
        std::string why;
        if (!engine::SafeFiles::IsSafeRelativePath(path, why)) return fail(why);
        if (!IsMd5(md5)) return fail("digest is not 32 lowercase hexadecimal digits");
        // Tested before adding: entry 20000 is accepted and the next one fails.
        if (out.size() >= kMaxEntries) return fail("more than " + std::to_string(kMaxEntries) + " entries");
        out.push_back({std::string(path), std::string(md5)});
    }
    return out;
}

}  // namespace FrameWork
