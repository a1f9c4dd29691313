// Saving over an existing file: the work file, the game file and the helper
// both go through keep the old file's permission bits, write through symbolic
// links, sync the new file before the rename and its folder after it, and
// leave alone what the user may not write or what is not a regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fighterdata/GameFileWriter.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/ReplaceFile.h"
#include "fighterdata/WorkFile.h"
#include "tests/support/ordinary_user.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The three ways a file is saved, each giving its bytes.
struct Saver {
    const char* name;
    std::function<bool(const std::string& path)> save;
    std::string bytes;
};

std::vector<Saver> Savers() {
    auto doc = std::make_shared<CNadriDoc>();
    doc->OnNewDocument();
    doc->AddAction("立ち");
    return {
        {"work file",
         [doc](const std::string& path) {
             return fighterdata::SaveWorkFile(*doc, path) == fighterdata::WorkFileStatus::OK;
         },
         *fighterdata::WorkFileBytes(*doc)},
        {"game file", [doc](const std::string& path) { return fighterdata::WriteGameFile(*doc, path); },
         fighterdata::GameFileBytes(*doc)},
        {"bytes", [](const std::string& path) { return fighterdata::ReplaceFile(path, "new bytes"); },
         "new bytes"},
    };
}

class ReplaceFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kyv_replace_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override {
        fighterdata::SetSyncForTest(nullptr);
        fs::remove_all(root_);
    }
    // Names left in a folder, to see that no temporary stays behind.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root_;
};

}  // namespace

TEST_F(ReplaceFileTest, AFileSavedOverKeepsItsPermissionBits) {
    for (const Saver& saver : Savers()) {
        for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0604), fs::perms(0755)}) {
            const fs::path path = root_ / "data" / "f";
            WriteFile(path, "previous");
            fs::permissions(path, mode);
            ASSERT_TRUE(saver.save(path.string())) << saver.name;
            EXPECT_TRUE(ReadFile(path) == saver.bytes) << saver.name;
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, mode)
                << saver.name << " " << static_cast<int>(mode);
            fs::remove(path);
        }
    }
    // A new file takes the usual mode, as any file made by the program.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(fighterdata::ReplaceFile((root_ / "new").string(), "x"));
    EXPECT_EQ(fs::status(root_ / "new").permissions() & fs::perms::mask, fs::perms(0666 & ~mask));
}

TEST_F(ReplaceFileTest, ASymbolicLinkStaysAndItsFileIsReplaced) {
    fs::create_directories(root_ / "elsewhere");
    struct Case {
        const char* name;
        fs::path link;       // what is saved to
        fs::path target;     // the file that must get the bytes
        fs::path linkValue;  // what the link must still say
    };
    const Case cases[] = {
        {"relative", root_ / "data" / "rel", root_ / "data" / "real", "real"},
        {"absolute, other folder", root_ / "data" / "abs", root_ / "elsewhere" / "real",
         root_ / "elsewhere" / "real"},
        {"chain", root_ / "data" / "chain", root_ / "data" / "real", "rel"},
        {"dangling", root_ / "data" / "dangling", root_ / "elsewhere" / "made", "../elsewhere/made"},
    };
    fs::create_symlink("real", root_ / "data" / "rel");
    fs::create_symlink(root_ / "elsewhere" / "real", root_ / "data" / "abs");
    fs::create_symlink("rel", root_ / "data" / "chain");
    fs::create_symlink("../elsewhere/made", root_ / "data" / "dangling");
    for (const Saver& saver : Savers()) {
        for (const Case& c : cases) {
            WriteFile(root_ / "data" / "real", "previous");
            WriteFile(root_ / "elsewhere" / "real", "previous");
            fs::remove(root_ / "elsewhere" / "made");
            ASSERT_TRUE(saver.save(c.link.string())) << saver.name << ", " << c.name;
            EXPECT_TRUE(fs::is_symlink(c.link)) << saver.name << ", " << c.name;
            EXPECT_EQ(fs::read_symlink(c.link), c.linkValue) << saver.name << ", " << c.name;
            EXPECT_TRUE(ReadFile(c.target) == saver.bytes) << saver.name << ", " << c.name;
        }
    }
    EXPECT_EQ(Names(root_ / "data"), (std::vector<std::string>{"abs", "chain", "dangling", "real", "rel"}));
    EXPECT_EQ(Names(root_ / "elsewhere"), (std::vector<std::string>{"made", "real"}));

    // Links that lead round in a loop lead to no file: the save fails and the links stay.
    fs::create_symlink("loop-b", root_ / "loop-a");
    fs::create_symlink("loop-a", root_ / "loop-b");
    EXPECT_FALSE(fighterdata::ReplaceFile((root_ / "loop-a").string(), "x"));
    EXPECT_TRUE(fs::is_symlink(root_ / "loop-a"));
    EXPECT_EQ(fs::read_symlink(root_ / "loop-a"), "loop-b");
}

// A read-only file is not replaced, though its folder may be written: the
// save fails as writing in place would, and the file, its mode and any link
// to it stay; a file the user may write is still saved.
TEST_F(ReplaceFileTest, AFileTheUserMayNotWriteStaysAsItWas) {
    const fs::path data = root_ / "data";
    ASSERT_EQ(::chown(data.c_str(), ordinary_user::OrdinaryUid(), ordinary_user::OrdinaryGid()), 0);
    fs::permissions(data, fs::perms(0777));
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        const char* saved;  // what is saved to: the file itself or a link to it
        bool replaced;
    };
    std::vector<Case> cases = {
        {"own file, mode 0444", 0444, ordinary_user::OrdinaryUid(), "f", false},
        {"own file, mode 0444, through a link", 0444, ordinary_user::OrdinaryUid(), "link", false},
        {"own file, mode 0644", 0644, ordinary_user::OrdinaryUid(), "f", true},
    };
    // Only root can give a file to another user.
    if (ordinary_user::RunningAsRoot())
        cases.push_back({"another user's file, mode 0644", 0644, 0, "f", false});
    fs::create_symlink("f", data / "link");
    for (const Saver& saver : Savers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(saver.name) + ", " + c.name);
            const fs::path file = data / "f";
            WriteFile(file, "previous");
            ASSERT_EQ(::chown(file.c_str(), c.owner, ordinary_user::OrdinaryGid()), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            const std::string saved = (data / c.saved).string();
            const std::optional<bool> result = ordinary_user::Run([&] { return saver.save(saved); });
            ASSERT_TRUE(result.has_value()) << "the save could not run as an ordinary user";
            EXPECT_EQ(*result, c.replaced);
            EXPECT_TRUE(ReadFile(file) == (c.replaced ? saver.bytes : "previous"));
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms(c.mode));
            EXPECT_EQ(fs::read_symlink(data / "link"), "f");
            EXPECT_EQ(Names(data), (std::vector<std::string>{"f", "link"})) << "no temporary is left";
            fs::remove(file);
        }
    }
}

// A pipe or a socket where the file should be, or at the end of a link, is
// not turned into a regular file: the save fails and leaves it in place.
TEST_F(ReplaceFileTest, WhatIsNotARegularFileIsNotReplaced) {
    const fs::path data = root_ / "data";
    const fs::path pipe = data / "pipe", socket = data / "socket";
    auto make = [&] {
        fs::remove(pipe);
        fs::remove(socket);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(socket.native().size(), sizeof address.sun_path);
        socket.native().copy(address.sun_path, socket.native().size());
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(listener);
    };
    fs::create_symlink("pipe", data / "to-pipe");
    fs::create_symlink("to-pipe", data / "to-link");
    for (const Saver& saver : Savers()) {
        for (const char* saved : {"pipe", "to-pipe", "to-link", "socket"}) {
            SCOPED_TRACE(std::string(saver.name) + ", " + saved);
            make();
            EXPECT_FALSE(saver.save((data / saved).string()));
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
            EXPECT_TRUE(fs::is_socket(fs::symlink_status(socket)));
            EXPECT_EQ(Names(data), (std::vector<std::string>{"pipe", "socket", "to-link", "to-pipe"}));
        }
    }
}

namespace {

// What each sync saw: a file with the new bytes while the old one was still in
// place, then the target's folder once the new file had taken its place.
struct SyncSeen {
    bool folder;
    std::string synced;  // a file's bytes
    std::string target;  // what the saved path held at the time
};
std::vector<SyncSeen> g_seen;
fs::path g_target;
bool g_failFiles = false;

int RecordingSync(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return -1;
    SyncSeen seen{S_ISDIR(info.st_mode), {}, ReadFile(g_target)};
    if (!seen.folder) {
        // The file is open for writing only; it is read through a second opening.
        seen.synced = ReadFile("/proc/self/fd/" + std::to_string(fd));
    } else {
        struct stat folder;
        if (::stat(g_target.parent_path().c_str(), &folder) != 0 || folder.st_ino != info.st_ino) return -1;
    }
    g_seen.push_back(seen);
    if (g_failFiles && !seen.folder) return -1;
    return ::fsync(fd);
}

}  // namespace

TEST_F(ReplaceFileTest, TheNewFileIsSyncedBeforeTheRenameAndItsFolderAfter) {
    fighterdata::SetSyncForTest(RecordingSync);
    g_target = root_ / "data" / "real";
    fs::create_symlink("real", root_ / "data" / "link");
    for (const Saver& saver : Savers()) {
        for (const char* saved : {"real", "link"}) {
            WriteFile(g_target, "previous");
            g_seen.clear();
            g_failFiles = false;
            ASSERT_TRUE(saver.save((root_ / "data" / saved).string())) << saver.name;
            ASSERT_EQ(g_seen.size(), 2u) << saver.name;
            EXPECT_FALSE(g_seen[0].folder);
            EXPECT_TRUE(g_seen[0].synced == saver.bytes) << saver.name;
            EXPECT_EQ(g_seen[0].target, "previous") << saver.name;
            EXPECT_TRUE(g_seen[1].folder);
            EXPECT_TRUE(g_seen[1].target == saver.bytes) << saver.name;
        }

        // A sync that fails fails the save, and the old file stays.
        WriteFile(g_target, "previous");
        g_seen.clear();
        g_failFiles = true;
        EXPECT_FALSE(saver.save(g_target.string())) << saver.name;
        EXPECT_EQ(ReadFile(g_target), "previous") << saver.name;
        EXPECT_EQ(Names(root_ / "data"), (std::vector<std::string>{"link", "real"})) << saver.name;
    }
}
