/*
 * Gives a test a uniquely named directory under the system temp path that goes away with its
 * object, plus helpers that read and write whole files as raw bytes.
 */
#pragma once
// A fresh directory per test, removed afterwards, so tests can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace prefs_test {

class TempDir {
public:
    TempDir() {
        // mkdtemp rewrites the X's in place, so it needs a writable buffer, and path_ can be set
        // only after the call.
        std::string tmpl = (std::filesystem::temp_directory_path() / "arena-prefs-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = tmpl;
    }
    ~TempDir() {
        // With an error_code, remove_all reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Names of entries in the directory that start with prefix.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_)) {
            std::string n = e.path().filename().string();
            // Searching back from position 0 can match only at the start.
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

}  // namespace prefs_test
