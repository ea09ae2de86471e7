/*
 * Checks the rules around downloaded files: which relative paths are accepted, that a write
 * replaces a file as a whole, how a file list is parsed, and which addresses a request may use.
 * The disk tests work in real folders under the test temp directory, named with the process id so
 * that parallel runs do not collide, and they delete them before and after. The rule tests are
 * tables whose failure messages name the case. The request tests need no outside server: one
 * address is refused before connecting and the other is a local port.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <chrono>
#include <thread>

#include "engine/net/SafeFiles.h"
#include "engine/net/WebRequest.h"
#include "hotupdate/FileList.h"
#include "support/FullBacklog.h"

using engine::SafeFiles;
namespace fs = std::filesystem;

TEST(SafeFiles, RelativePathRules) {
    // The path is a std::string because one case holds a zero byte, which is also why that case
    // passes its length of 3; a plain C string would end at "a" and be accepted.
    struct Case {
        std::string path;
        bool ok;
    } cases[] = {
        {"lua/main.asset", true},
        {"a/b/c/d.txt", true},
        {"files.txt", true},
        {"..", false},
        {"../x", false},
        {"a/../x", false},
        {"a/./x", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"", false},
        {"a\\b", false},
        {"c:/x", false},
        {"C:x", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"a\x7f", false},
        {std::string(SafeFiles::kMaxPathLength, 'a'), true},
        {std::string(SafeFiles::kMaxPathLength + 1, 'a'), false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(SafeFiles::IsSafeRelativePath(c.path, why), c.ok) << "\"" << c.path << "\" " << why;
        if (!c.ok) {
            // A refusal must come with a reason for the caller to report.
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(SafeFiles, ResolveRefusesPathsThroughSymbolicLinks) {
    fs::path root = fs::path(::testing::TempDir()) / ("safefiles_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "lua");
    fs::create_directories(root / "elsewhere");
    fs::create_symlink(root / "elsewhere", root / "data" / "link");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // checks use it as if it were a folder.
    std::ofstream(root / "data" / "plain") << "x";
    std::string why;
    // Folders that do not exist yet are no obstacle: only "lua" is there, and "new" is still to be
    // made.
    EXPECT_TRUE(SafeFiles::ResolveInside((root / "data").string(), "lua/new/file.bin", why));
    // A link is refused even though it points to a real folder, both on the way to the file and,
    // in the next check, as the last segment.
    EXPECT_FALSE(SafeFiles::ResolveInside((root / "data").string(), "link/file.bin", why));
    EXPECT_FALSE(SafeFiles::ResolveInside((root / "data").string(), "link", why));
    EXPECT_FALSE(SafeFiles::ResolveInside((root / "data").string(), "plain/under/a/file", why));
    // The base folder itself may not be a link either, even when the path below it would be fine.
    fs::create_symlink(root / "data", root / "datalink");
    EXPECT_FALSE(SafeFiles::ResolveInside((root / "datalink").string(), "lua/x", why));
    fs::remove_all(root);
}

TEST(SafeFiles, AtomicWriteReplacesWholeOrNotAtAll) {
    fs::path root = fs::path(::testing::TempDir()) / ("atomic_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::string target = (root / "t.bin").string();
    std::string why;
    ASSERT_TRUE(SafeFiles::WriteFileAtomic(target, "first", why)) << why;
    // The second write goes over an existing file, so the target must end up with just the new
    // text and no temporary file beside it.
    ASSERT_TRUE(SafeFiles::WriteFileAtomic(target, "second", why)) << why;
    std::ifstream in(target);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "second");
    EXPECT_FALSE(fs::exists(SafeFiles::TempNameFor(target)));
    // A target that is a folder is not replaced, and no temporary file stays.
    fs::create_directories(root / "dir");
    EXPECT_FALSE(SafeFiles::WriteFileAtomic((root / "dir").string(), "x", why));
    EXPECT_TRUE(fs::is_directory(root / "dir"));
    EXPECT_FALSE(fs::exists(SafeFiles::TempNameFor((root / "dir").string())));
    fs::remove_all(root);
}

TEST(FileListParse, MalformedLinesRejectTheWholeListWithTheirNumber) {
    const std::string d = "0123456789abcdef0123456789abcdef";
    std::string error;
    // Blank lines are skipped, and spaces and the carriage return around the fields are trimmed,
    // which leaves two entries.
    auto ok = FrameWork::FileList::Parse("\n  lua/a.asset | " + d + " \r\n\nb.txt|" + d, error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[0].path, "lua/a.asset");
    EXPECT_EQ((*ok)[0].md5, d);
    struct Case {
        std::string line;
        const char* says;
    } bad[] = {
        {"no-bar", "no \"|\""},
        {"a|b|" + d, "more than one"},
        {"a|0123", "digest"},
        {"a|0123456789ABCDEF0123456789ABCDEF", "digest"},
        {"a|0123456789abcdef0123456789abcdeg", "digest"},
        {"../a|" + d, "segment"},
        {"/a|" + d, "absolute"},
        {"|" + d, "empty"},
    };
    for (const auto& c : bad) {
        auto r = FrameWork::FileList::Parse("ok.txt|" + d + "\n\n" + c.line + "\n", error);
        EXPECT_FALSE(r) << c.line;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind("file list line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(WebRequestPolicy, HttpsAnywherePlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://update.example.com/files.txt", true},
        {"http://127.0.0.1:8080/files.txt", true},
        {"http://127.3.4.5/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:99/x", true},
        {"http://update.example.com/files.txt", false},
        {"http://192.168.1.10/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(engine::WebRequest::IsAllowedUrl(c.url, why), c.ok) << c.url << " " << why;
    }
    // A refused address ends as a failure at once, without a connection.
    auto r = engine::WebRequest::Get("http://198.51.100.7/files.txt");
    // Checked straight after Get with no waiting, so the failure has to be set before the call
    // returns.
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("refused"), std::string::npos);
}

TEST(WebRequestPolicy, ConnectTimeoutEndsTheRequestAsAFailure) {
    // Declared before the request, so it is destroyed after it and the port stays held for the
    // request's whole life.
    FullBacklog hang;
    engine::WebRequestOptions o;
    // The two limits are far apart on purpose. Ending within 3 seconds fits the 300 ms connect
    // limit and rules out the 5000 ms stall limit.
    o.connectTimeoutMs = 300;
    o.stallTimeoutMs = 5000;
    auto start = std::chrono::steady_clock::now();
    auto r = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(hang.port()) + "/files.txt", o);
    // The loop has its own 5 second cap, so a request that never ends fails the assertion below
    // instead of hanging the run.
    while (!r->isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("imeout"), std::string::npos) << r->error();  // curl's "Timeout was reached"
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}
