/*
 * Loads a zip archive into memory as named assets and works out which bundles depend on which.
 * LoadFromFile walks the archive twice: first over the directory, adding up announced sizes, then
 * over the contents, inflating each entry. Between the walks the bundle's total is reserved in
 * gHeld, a count shared by the open bundles, and Release gives it back. The archive itself is
 * closed when loading ends, so later look-ups use memory alone. Keys, bundle names and look-ups
 * pass through Lower, which makes matching ignore ASCII case.
 */
#include "engine/bundle/AssetBundle.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/AsciiText.h"

namespace engine {

namespace {

std::atomic<int> gOpened{0};
// Raised in LoadFromFile before inflating and lowered by Release. It counts announced sizes, not
// the real memory use of strings and map nodes.
std::atomic<std::size_t> gHeld{0};  // announced bytes of the bundles open now

std::string Lower(std::string s) { return AsciiLower(std::move(s)); }
std::string Trim(const std::string& s) { return std::string(TrimSpace(s)); }

// Closes the archive on whichever return LoadFromFile takes, so the error paths need no close of
// their own.
struct UnzipFile {
    unzFile f = nullptr;
    ~UnzipFile() {
        if (f) unzClose(f);
    }
};

}  // namespace

// The line "UI: Fonts common" gives direct_["ui"] = {"fonts", "common"}. A bundle named on two
// lines gathers the dependencies of both, and one with nothing after the colon is still listed,
// with no dependencies.
AssetBundleManifest AssetBundleManifest::Parse(const std::string& text) {
    AssetBundleManifest m;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || Trim(line.substr(0, colon)).empty()) {
            Log::Warn("bundle manifest line ", number, " does not read as \"bundle: dependencies\"");
            continue;
        }
        auto& deps = m.direct_[Lower(Trim(line.substr(0, colon)))];
        std::istringstream rest(line.substr(colon + 1));
        std::string dep;
        while (rest >> dep) deps.push_back(Lower(dep));
    }
    return m;
}

// Searches breadth first, one frontier per distance. With "a: b c", "b: d" and "c: d a", asking
// for a gives b, c, d. The name itself starts in seen, so a cycle ends and the bundle is not
// listed as its own dependency. A dependency without a manifest line is listed but leads no
// further.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> out;
    std::set<std::string> seen{Lower(bundle)};
    std::vector<std::string> frontier{Lower(bundle)};
    while (!frontier.empty()) {
        std::vector<std::string> next;
        for (const auto& b : frontier) {
            auto it = direct_.find(b);
            if (it == direct_.end()) continue;
            for (const auto& d : it->second)
                if (seen.insert(d).second) {
                    out.push_back(d);
                    next.push_back(d);
                }
        }
        frontier = std::move(next);
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : direct_) out.push_back(k);
    return out;
}

int AssetBundle::openCount() { return gOpened.load(); }

std::size_t AssetBundle::heldBytes() { return gHeld.load(); }

AssetBundle::~AssetBundle() { Release(); }

// Zeroing held_ lets this run twice, as it does when Unload(true) is followed by the destructor,
// without giving the same bytes back again.
void AssetBundle::Release() {
    gHeld -= held_;
    held_ = 0;
}

namespace {

// The current entry's name at its real size; none when the directory record is damaged or the
// name is empty or holds a zero byte.
std::optional<std::string> EntryName(unzFile f, unz_file_info64& info) {
    // The first call passes no buffers and only learns the name's length; the second fills a
    // string of exactly that size.
    if (unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    std::string name(std::size_t(info.size_filename), '\0');
    if (name.empty() || unzGetCurrentFileInfo64(f, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    UnzipFile zip;
    zip.f = unzOpen64(path.c_str());
    if (!zip.f) {
        Log::Error("asset bundle: cannot open ", path, " as an archive");
        return nullptr;
    }
    // Counts each archive that opened, also one that is refused further down.
    ++gOpened;
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->path_ = path;

    // First the directory alone: the sizes it announces are checked against the limits, and held
    // against the total of every open bundle, before any entry is inflated.
    std::size_t total = 0, entries = 0;
    int rc = unzGoToFirstFile(zip.f);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        auto name = EntryName(zip.f, info);
        if (!name) {
            Log::Error("asset bundle: damaged directory in ", path);
            return nullptr;
        }
        if (++entries > kMaxEntries || info.uncompressed_size > kMaxEntryBytes || total + info.uncompressed_size > kMaxBundleBytes) {
            Log::Error("asset bundle: ", path, " is larger than allowed (entry ", *name, ")");
            return nullptr;
        }
        total += std::size_t(info.uncompressed_size);
        rc = unzGoToNextFile(zip.f);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        Log::Error("asset bundle: damaged directory in ", path);
        return nullptr;
    }
    // fetch_add returns the sum before the addition, hence the second + total. Reserving first and
    // testing afterwards lets loads on two threads see each other's share. With a limit of 256 MiB
    // and 200 held, a bundle of 100 reaches 300 and is taken back out.
    if (gHeld.fetch_add(total) + total > maxTotalBytes) {
        gHeld -= total;
        Log::Error("asset bundle: ", path, " would take the bundles open together past ", maxTotalBytes, " bytes");
        return nullptr;
    }
    // From here the bundle owns the reservation: the error returns below destroy it, and its
    // destructor gives the bytes back. The returns above leave held_ at 0.
    bundle->held_ = total;

    rc = unzGoToFirstFile(zip.f);
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        auto name = EntryName(zip.f, info);
        if (!name) {
            Log::Error("asset bundle: damaged directory in ", path);
            return nullptr;
        }
        const std::string& entry = *name;
        if (entry.back() == '/') {  // a folder entry
            rc = unzGoToNextFile(zip.f);
            continue;
        }
        if (unzOpenCurrentFile(zip.f) != UNZ_OK) {
            Log::Error("asset bundle: cannot read ", entry, " in ", path);
            return nullptr;
        }
        std::string bytes;
        bytes.resize(std::size_t(info.uncompressed_size));
        std::size_t got = 0;
        bool ok = true;
        while (got < bytes.size()) {
            // Asks for at most 1 MiB at a time. A result of 0 here means the data ended before the
            // announced size, and a negative one is a read error; both reject the bundle.
            int n = unzReadCurrentFile(zip.f, bytes.data() + got, unsigned(std::min<std::size_t>(bytes.size() - got, 1u << 20)));
            if (n <= 0) {
                ok = false;
                break;
            }
            got += std::size_t(n);
        }
        char extra;
        if (ok && unzReadCurrentFile(zip.f, &extra, 1) != 0) ok = false;  // more bytes than announced
        int closed = unzCloseCurrentFile(zip.f);  // checks the CRC once the entry was read whole
        if (!ok || closed != UNZ_OK) {
            Log::Error("asset bundle: ", entry, " in ", path, closed == UNZ_CRCERROR ? " fails its CRC check" : " is damaged");
            return nullptr;
        }
        std::string key = Lower(entry);
        // Entries whose names differ only in case share a key, and the later one replaces the
        // earlier. The asset keeps the name as stored.
        bundle->assets_[key] = TextAsset{entry, std::move(bytes)};
        rc = unzGoToNextFile(zip.f);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        Log::Error("asset bundle: damaged directory in ", path);
        return nullptr;
    }
    return bundle;
}

// The full name wins over a bare file name. The fallback scans in key order, so "x.txt" finds
// "a/x.txt" before "b/x.txt". The pointer leads into assets_ and is valid until Unload(true) or
// the bundle's end.
const TextAsset* AssetBundle::LoadAsset(const std::string& name) const {
    std::string key = Lower(name);
    auto it = assets_.find(key);
    if (it != assets_.end()) return &it->second;
    // A file name alone finds the entry of that name in any folder of the bundle.
    for (const auto& [k, v] : assets_) {
        std::size_t slash = k.rfind('/');
        if (slash != std::string::npos && k.compare(slash + 1, std::string::npos, key) == 0) return &v;
    }
    return nullptr;
}

std::unique_ptr<AssetBundleManifest> AssetBundle::LoadManifest() const {
    const TextAsset* a = LoadAsset("AssetBundleManifest");
    if (!a) return nullptr;
    return std::make_unique<AssetBundleManifest>(AssetBundleManifest::Parse(a->bytes));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : assets_) out.push_back(k);
    return out;
}

// With false nothing changes: assets and their reserved bytes stay until the bundle is destroyed.
// With true, pointers got from LoadAsset dangle.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!unloadAllLoadedObjects) return;
    assets_.clear();
    Release();
}

}  // namespace engine
