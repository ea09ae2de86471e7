#pragma once
// Packs asset bundles (zip archives whose entries are the assets by lower-case name) and writes
// the file list "files.txt" of a folder, as the update server publishes them.
#include <string>
#include <utility>
#include <vector>

namespace tools {

class BundlePacker {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

    // Writes a zip at path with the entries (names lower-cased). False with a message on stderr.
    static bool Pack(const std::string& path, const Entries& entries);
    // The list text for every regular file below dir, sorted by path, "path|md5" a line, leaving
    // out files.txt itself. Writes it to dir/files.txt when write is set.
    static std::string FileListOf(const std::string& dir, bool write);
    // Copies the tree src to out; a folder holding a file named ".bundle" becomes one bundle of
    // the folder's name with the folder's other files as entries. Returns the bundles made, or -1.
    static int PackTree(const std::string& src, const std::string& out);
};

}  // namespace tools
