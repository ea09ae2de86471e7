/*
 * Turns a source tree into the tree to publish. PackTree walks the folders, hands each marked one
 * to Pack as a single archive and copies loose files, and FileListOf hashes whatever lies in a
 * folder at that moment, so it has to run after the packing. Entries are sorted and carry a fixed
 * date, so unchanged assets give the same archive and the same MD5 in the list. No state is kept
 * between calls.
 */
#include "BundlePacker.h"

#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/text/AsciiText.h"
#include "base/Utils.h"

namespace tools {

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

bool BundlePacker::Pack(const std::string& path, const Entries& entries) {
    fs::create_directories(fs::path(path).parent_path());
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) {
        std::cerr << "cannot create " << path << "\n";
        return false;
    }
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_mday = 1;  // 1980-01-01: a fixed date keeps the archive's bytes, so its digest, the same every run
        info.tmz_date.tm_year = 1980;
        std::string n = engine::AsciiLower(name);
        if (zipOpenNewFileInZip64(z, n.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(z, bytes.data(), unsigned(bytes.size())) != ZIP_OK || zipCloseFileInZip(z) != ZIP_OK) {
            std::cerr << "cannot write " << n << " into " << path << "\n";
            ok = false;
            break;
        }
    }
    // Closing writes the archive's central directory and frees the handle, so it also runs after a
    // failed entry, and its own failure counts too.
    if (zipClose(z, nullptr) != ZIP_OK) ok = false;
    return ok;
}

std::string BundlePacker::FileListOf(const std::string& dir, bool write) {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), dir).generic_string();
        // The list can't hold its own hash. Only the one directly in dir is left out; a files.txt
        // in a subfolder is listed.
        if (rel == "files.txt") continue;
        paths.push_back(rel);
    }
    // Directory iteration has no set order; sorting keeps the text the same on every machine.
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const auto& p : paths) text += p + "|" + FrameWork::Utils::md5file(dir + "/" + p) + "\n";
    if (write) std::ofstream(dir + "/files.txt", std::ios::binary) << text;
    return text;
}

int BundlePacker::PackTree(const std::string& src, const std::string& out) {
    int made = 0;
    fs::create_directories(out);
    for (const auto& e : fs::directory_iterator(src)) {
        fs::path target = fs::path(out) / e.path().filename();
        if (e.is_directory()) {
            // The whole subtree goes into this bundle, with subfolders kept in the entry names, so
            // a marker deeper down starts no bundle of its own and is left out.
            if (fs::exists(e.path() / ".bundle")) {
                Entries entries;
                for (const auto& f : fs::recursive_directory_iterator(e.path()))
                    if (f.is_regular_file() && f.path().filename() != ".bundle")
                        entries.emplace_back(fs::relative(f.path(), e.path()).generic_string(), ReadAll(f.path()));
                std::sort(entries.begin(), entries.end());
                if (!Pack(target.string(), entries)) return -1;
                ++made;
            } else {
                int n = PackTree(e.path().string(), target.string());
                // A failure anywhere below ends the whole walk; what was already written stays in
                // out.
                if (n < 0) return -1;
                made += n;
            }
        } else if (e.is_regular_file()) {
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
        }
    }
    return made;
}

}  // namespace tools
