// Battery and clock files: the staged write with each of its steps failing,
// a writer killed half-way, the folder that refuses files, reading exactly
// the file's size, and the paths of the persistence folder.
#include "host/app/persistence_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine_fixture.h"
#include "runtime/staged_file.h"
#include "tests/support/scoped_switch.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened also reads as no bytes, so a test that must tell a missing file
// from an empty one checks for its existence separately.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary: it is destroyed at the end of the statement, which flushes and closes
// the file before the caller goes on to use it.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The system's calls with the step `failing` made to fail with `error`; a
// failing write writes half of what it was given.
GBStageStep g_failing = GBStageStep::none;
// The step, the error and the count are globals because the replacement calls are plain function
// pointers, and a lambda that captures something cannot become one.
int g_error = 0;
int g_folder_syncs = 0;

// A true result tells the replacement to return its own failure value (a null stream, EOF or -1)
// without making the real call; close is the exception. errno is set last, so the code under test
// finds g_error in it.
bool fails(GBStageStep step) {
    if (g_failing != step) return false;
    errno = g_error;
    return true;
}

// The entries are matched to the members by position: inspect, remove, open, write, flush, sync,
// close, replace, sync_folder. Inspecting and removing are the system's own, so the clean-up after
// a failed step really happens on disk.
const GBStagedFileCalls kFailingCalls = {
    gbrt_system_staged_file_calls.inspect,
    gbrt_system_staged_file_calls.remove,
    [](const char* path, int mode) -> FILE* {
        return fails(GBStageStep::open) ? nullptr : gbrt_system_staged_file_calls.open(path, mode);
    },
    [](const void* data, size_t size, FILE* file) {
        if (g_failing != GBStageStep::write) return std::fwrite(data, 1, size, file);
        // Half of the bytes do reach the stream, so 8 bytes give a count of 4 and a real partial
        // stage. errno is set after fwrite, which could change it.
        size_t wrote = std::fwrite(data, 1, size / 2, file);
        errno = g_error;
        return wrote;
    },
    [](FILE* file) { return fails(GBStageStep::flush) ? EOF : std::fflush(file); },
    [](FILE* file) { return fails(GBStageStep::sync) ? -1 : gbrt_system_staged_file_calls.sync(file); },
    [](FILE* file) {
        int closed = std::fclose(file);  // the stream is released either way
        return fails(GBStageStep::close) ? EOF : closed;
    },
    [](const char* stage, const char* target) { return fails(GBStageStep::replace) ? -1 : std::rename(stage, target); },
    [](const char* folder) {
        // The folder sync is counted and then carried out. The count shows whether a transaction
        // got past its rename.
        ++g_folder_syncs;
        return gbrt_system_staged_file_calls.sync_folder(folder);
    },
};

class StagedWrite : public testing::Test {
  protected:
    // The globals outlive a test, so a step left failing by one would break the next. They are
    // cleared before each test, and a test that wants a failure sets them afterwards. The target
    // starts with known contents, which the failure tests look for again.
    void SetUp() override {
        g_failing = GBStageStep::none;
        g_error = 0;
        g_folder_syncs = 0;
        target_ = dir_.file("Game.sav");
        write_file(target_, "previous");
    }

    // The transaction's result, with what it printed.
    bool write(const std::string& data, GBPersistenceTestTarget kind, std::string* err) {
        // The failing table is in use only through this helper; with g_failing at none it behaves
        // like the system's and only counts folder syncs. Tests that call the transaction directly
        // do not install it.
        ScopedSwitch<const GBStagedFileCalls*> calls(gbrt_staged_file_calls, &kFailingCalls);
        // gtest allows one capture of stderr at a time, so a caller must not have its own capture
        // running when it calls this helper.
        testing::internal::CaptureStderr();
        bool ok = write_persistence_transaction(target_.c_str(), data.data(), data.size(), kind);
        *err = testing::internal::GetCapturedStderr();
        return ok;
    }

    TempDir dir_;
    std::string target_;
};

TEST_F(StagedWrite, ReplacesTheTargetWithoutAMessage) {
    std::string err;
    EXPECT_TRUE(write("new bytes", GB_PERSISTENCE_BATTERY_RAM, &err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(read_file(target_), "new bytes");
    // The stage is the target's path with .tmp-v1 added, which puts it in the same folder, so the
    // rename does not cross file systems. A successful rename leaves nothing under the stage's
    // name.
    EXPECT_FALSE(fs::exists(target_ + ".tmp-v1"));
    EXPECT_EQ(g_folder_syncs, 1) << "the rename is synced with its folder";
}

// A target that does not exist is no reason to refuse: the first save of a game has nothing to
// replace.
TEST_F(StagedWrite, CreatesAMissingTarget) {
    fs::remove(target_);
    std::string err;
    EXPECT_TRUE(write("first", GB_PERSISTENCE_RTC_DATA, &err));
    EXPECT_EQ(read_file(target_), "first");
}

// One row of the failure table. The name becomes the end of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct FailingStep {
    const char* name;
    GBStageStep step;
    int error;
    GBPersistenceTestTarget kind;
    const char* message;  // %S stands for the stage path, %T for the target
};

// Opening and replacing report the system's error text; the four steps between them report byte
// counts instead. With 8 bytes given, the short write says 4, while flush, sync and close say 8,
// because fwrite had already taken everything when they failed.
const FailingStep kFailingSteps[] = {
    {"Open", GBStageStep::open, ENOSPC, GB_PERSISTENCE_BATTERY_RAM,
     "[GBRT] battery RAM transaction v1 could not stage '%S': No space left on device; previous file retained\n"},
    {"ShortWrite", GBStageStep::write, ENOSPC, GB_PERSISTENCE_BATTERY_RAM,
     "[GBRT] battery RAM transaction v1 rejected staged write '%S' (expected 8 bytes, wrote 4); previous file "
     "retained\n"},
    {"Flush", GBStageStep::flush, EIO, GB_PERSISTENCE_BATTERY_RAM,
     "[GBRT] battery RAM transaction v1 rejected staged write '%S' (expected 8 bytes, wrote 8); previous file "
     "retained\n"},
    {"Sync", GBStageStep::sync, EIO, GB_PERSISTENCE_RTC_DATA,
     "[GBRT] RTC data transaction v1 rejected staged write '%S' (expected 8 bytes, wrote 8); previous file "
     "retained\n"},
    {"Close", GBStageStep::close, EIO, GB_PERSISTENCE_BATTERY_RAM,
     "[GBRT] battery RAM transaction v1 rejected staged write '%S' (expected 8 bytes, wrote 8); previous file "
     "retained\n"},
    {"Replace", GBStageStep::replace, EXDEV, GB_PERSISTENCE_RTC_DATA,
     "[GBRT] RTC data transaction v1 could not atomically replace '%T': Invalid cross-device link; previous file "
     "retained\n"},
};

class StagedWriteFailure : public StagedWrite, public testing::WithParamInterface<FailingStep> {};

TEST_P(StagedWriteFailure, ReportsOnceAndKeepsThePreviousFile) {
    const FailingStep& f = GetParam();
    // This comes after SetUp, which has already cleared both globals, and before the write that
    // reads them.
    g_failing = f.step;
    g_error = f.error;
    std::string err;
    EXPECT_FALSE(write("new data", f.kind, &err));
    std::string expected = f.message;
    // Each message holds one of the two marks; the other search finds nothing and is skipped. The
    // 2 is the length of a mark. The real paths can only be filled in here, since the temporary
    // folder is not known when the table is built.
    for (auto [mark, path] : {std::pair{"%S", target_ + ".tmp-v1"}, std::pair{"%T", target_}}) {
        size_t at = expected.find(mark);
        if (at != std::string::npos) expected.replace(at, 2, path);
    }
    EXPECT_EQ(err, expected);
    EXPECT_EQ(read_file(target_), "previous");
    // The stage is gone whichever step failed. For Replace that means a complete, closed stage is
    // deleted as well, and for Open that none was ever made.
    EXPECT_FALSE(fs::exists(target_ + ".tmp-v1"));
    // No rename took place, so there is no change of the folder to sync.
    EXPECT_EQ(g_folder_syncs, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, StagedWriteFailure, testing::ValuesIn(kFailingSteps),
                         [](const testing::TestParamInfo<FailingStep>& info) { return info.param.name; });

TEST_F(StagedWrite, AStageThatIsAFolderIsReportedByTheSystem) {
    fs::create_directory(target_ + ".tmp-v1");
    // This calls the transaction without the fixture's helper, so the error is the one the system
    // really gives for a folder at the stage's path, not one set by g_error.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_persistence_transaction(target_.c_str(), "x", 1, GB_PERSISTENCE_BATTERY_RAM));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] battery RAM transaction v1 could not stage '" + target_ +
                                                          ".tmp-v1': Is a directory; previous file retained\n");
    EXPECT_EQ(read_file(target_), "previous");
}

// EROFS says something about the whole folder, so a second line names it. The Open row above,
// failing with ENOSPC, gets the stage line alone. What has been named is remembered between calls,
// so the second write repeats only the stage line.
TEST_F(StagedWrite, AFolderThatRefusesFilesIsNamedOnce) {
    g_failing = GBStageStep::open;
    g_error = EROFS;
    const std::string stage_line = "[GBRT] battery RAM transaction v1 could not stage '" + target_ +
                                   ".tmp-v1': Read-only file system; previous file retained\n";
    const std::string folder_line =
        "[GBRT] Save folder '" + dir_.path.string() + "' is not writable: Read-only file system\n";
    std::string err;
    EXPECT_FALSE(write("data", GB_PERSISTENCE_BATTERY_RAM, &err));
    EXPECT_EQ(err, stage_line + folder_line);
    EXPECT_FALSE(write("data", GB_PERSISTENCE_BATTERY_RAM, &err));
    EXPECT_EQ(err, stage_line) << "the folder is named only the first time";
    EXPECT_EQ(read_file(target_), "previous");
}

TEST_F(StagedWrite, AKilledWriterLeavesThePreviousFile) {
    // The writer dies after half of its bytes reached the stage.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child needs a table of its own, because the failing table returns from a short write
        // and the transaction would then clean up. Only the write differs from the system's calls.
        static const GBStagedFileCalls killed = {
            gbrt_system_staged_file_calls.inspect,
            gbrt_system_staged_file_calls.remove,
            gbrt_system_staged_file_calls.open,
            [](const void* data, size_t size, FILE* file) {
                std::fwrite(data, 1, size / 2, file);
                // Without the flush the four bytes would still sit in the stream's buffer and
                // vanish with the process, leaving an empty stage. SIGKILL cannot be caught, so no
                // handler or destructor gets to tidy up.
                std::fflush(file);
                ::kill(::getpid(), SIGKILL);
                return size_t(0);
            },
            gbrt_system_staged_file_calls.flush,
            gbrt_system_staged_file_calls.sync,
            gbrt_system_staged_file_calls.close,
            gbrt_system_staged_file_calls.replace,
            gbrt_system_staged_file_calls.sync_folder,
        };
        // The fork gave the child its own copy of memory, so this assignment does not reach the
        // parent and needs no undoing. The _exit after the write keeps a surviving child from
        // running on through the parent's tests.
        gbrt_staged_file_calls = &killed;
        write_persistence_transaction(target_.c_str(), "new data", 8, GB_PERSISTENCE_BATTERY_RAM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that reached _exit would have ended normally. Death by a signal shows that the write
    // was really interrupted half-way, without which the next checks would mean nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read_file(target_), "previous");
    // Half of the 8 bytes of "new data" are the first four, "new " with its blank.
    EXPECT_EQ(read_file(target_ + ".tmp-v1"), "new ") << "the half-written stage stays behind";

    // The next write of the same file replaces the leftover stage.
    std::string err;
    EXPECT_TRUE(write("complete", GB_PERSISTENCE_BATTERY_RAM, &err)) << err;
    EXPECT_EQ(read_file(target_), "complete");
    EXPECT_FALSE(fs::exists(target_ + ".tmp-v1"));
}

// What a stopped run, or someone else, may have left at the stage: removed,
// never written through.
struct StaleStage {
    const char* name;
    void (*make)(const std::string& stage, const std::string& elsewhere);
};

// The dangling link points at a name that does not exist, which an open that creates files would
// bring into being through the link. The FIFO's ASSERT_TRUE is possible because make returns void;
// on failure it leaves only the lambda.
const StaleStage kStaleStages[] = {
    {"File", [](const std::string& stage, const std::string&) { write_file(stage, "stale"); }},
    {"LinkToAFileElsewhere",
     [](const std::string& stage, const std::string& elsewhere) { fs::create_symlink(elsewhere, stage); }},
    {"DanglingLink",
     [](const std::string& stage, const std::string& elsewhere) { fs::create_symlink(elsewhere + ".new", stage); }},
    {"Fifo", [](const std::string& stage, const std::string&) { ASSERT_TRUE(make_fifo(stage)); }},
};

class StagedWriteOverAStaleStage : public StagedWrite, public testing::WithParamInterface<StaleStage> {};

TEST_P(StagedWriteOverAStaleStage, IsCreatedNew) {
    const std::string stage = target_ + ".tmp-v1";
    const std::string elsewhere = dir_.file("elsewhere");
    // The file exists before make runs, so the link of that case has a real file behind it whose
    // contents can be checked afterwards.
    write_file(elsewhere, "elsewhere");
    GetParam().make(stage, elsewhere);
    // The guard has to be in place before the write, since opening a FIFO for writing normally
    // waits until a reader comes.
    WaitGuard guard;
    std::string err;
    EXPECT_TRUE(write("new bytes", GB_PERSISTENCE_BATTERY_RAM, &err));
    EXPECT_EQ(err, "");
    // kind_of tells a link from the file behind it, with 'l' for the link itself. An 'f' therefore
    // shows that a new regular file was renamed into place, not the stale link.
    EXPECT_EQ(kind_of(target_), 'f');
    EXPECT_EQ(read_file(target_), "new bytes");
    EXPECT_EQ(read_file(elsewhere), "elsewhere") << "nothing is written through a link";
    EXPECT_EQ(kind_of(elsewhere + ".new"), '-');
    EXPECT_EQ(kind_of(stage), '-');
}

INSTANTIATE_TEST_SUITE_P(Stages, StagedWriteOverAStaleStage, testing::ValuesIn(kStaleStages),
                         [](const testing::TestParamInfo<StaleStage>& info) { return info.param.name; });

// A target that is not a regular file is the user's (a link to a file kept
// elsewhere, a device, a FIFO some reader waits on), and a read-only one is
// a file the user protected: each is refused and left exactly as it was.
struct RefusedTarget {
    const char* name;
    // False means that the system would not create this kind of target, and the test is then
    // skipped instead of failed. Making a device node, for one, usually takes privileges.
    bool (*make)(const std::string& target, const std::string& elsewhere);
    char kind;  // as kind_of gives it
    const char* reason;
};

const RefusedTarget kRefusedTargets[] = {
    {"LinkToAFileElsewhere",
     [](const std::string& target, const std::string& elsewhere) {
         fs::create_symlink(elsewhere, target);
         return true;
     },
     'l', "not a regular file"},
    {"Fifo", [](const std::string& target, const std::string&) { return make_fifo(target); }, 'p',
     "not a regular file"},
    {"Device", [](const std::string& target, const std::string&) { return make_null_device(target); }, 'c',
     "not a regular file"},
    {"Folder", [](const std::string& target, const std::string&) { return fs::create_directory(target); }, 'd',
     "not a regular file"},
    {"ReadOnlyFile",
     [](const std::string& target, const std::string&) {
         // The contents are written first, since the mode set next could forbid it. The
         // transaction has to look for the read-only mode itself: a rename needs write permission
         // on the folder, not on the file it replaces, and would succeed.
         write_file(target, "previous");
         return ::chmod(target.c_str(), 0444) == 0;
     },
     'f', "the file is read-only"},
};

class StagedWriteRefusal : public StagedWrite, public testing::WithParamInterface<RefusedTarget> {};

TEST_P(StagedWriteRefusal, LeavesTheTargetAsItWas) {
    const RefusedTarget& r = GetParam();
    const std::string elsewhere = dir_.file("elsewhere");
    write_file(elsewhere, "elsewhere");
    // SetUp has already put a regular file here, which would stand in the way of the link, FIFO,
    // device or folder to be made.
    fs::remove(target_);
    if (!r.make(target_, elsewhere)) GTEST_SKIP() << "the system does not let the test make it";
    WaitGuard guard;
    std::string err;
    EXPECT_FALSE(write("new data", GB_PERSISTENCE_RTC_DATA, &err));
    EXPECT_EQ(err,
              "[GBRT] RTC data transaction v1 refused '" + target_ + "': " + r.reason + "; previous file retained\n");
    EXPECT_EQ(kind_of(target_), r.kind);
    EXPECT_EQ(read_file(elsewhere), "elsewhere");
    // The refusal comes without a stage left in the folder, just as the failures above leave none.
    EXPECT_EQ(kind_of(target_ + ".tmp-v1"), '-');
    // Only the read-only case has kind 'f'. Reading the others would follow the link, or could
    // wait on the FIFO.
    if (r.kind == 'f') {
        EXPECT_EQ(read_file(target_), "previous");
        EXPECT_EQ(mode_of(target_), 0444u) << "still read-only";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StagedWriteRefusal, testing::ValuesIn(kRefusedTargets),
                         [](const testing::TestParamInfo<RefusedTarget>& info) { return info.param.name; });

// The file-creation mask of the process for as long as it lives.
struct ScopedUmask {
    mode_t saved;
    // umask sets the new mask and returns the old one, so one call both changes and saves it. The
    // mask belongs to the whole process; the destructor puts it back even when an ASSERT ends the
    // test early.
    explicit ScopedUmask(mode_t mask) : saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved); }
};

TEST_F(StagedWrite, TheNewFileKeepsTheTargetsMode) {
    // Under 077 a file created with mode 0664 would end up as 0600. The target's mode can only
    // survive if it is set explicitly on the new file, not just passed to open.
    ScopedUmask mask(077);
    for (unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
        ASSERT_EQ(::chmod(target_.c_str(), mode), 0);
        std::string err;
        EXPECT_TRUE(write("new bytes", GB_PERSISTENCE_BATTERY_RAM, &err)) << err;
        EXPECT_EQ(mode_of(target_), mode) << std::oct << mode;
    }
    // A new file gets the system's default, the mask applied.
    fs::remove(target_);
    // This mask saves 077 and is destroyed first, so the two unwind in the right order. Under 022
    // the usual 0666 of a new file becomes 0644.
    ScopedUmask usual(022);
    std::string err;
    EXPECT_TRUE(write("new bytes", GB_PERSISTENCE_BATTERY_RAM, &err)) << err;
    EXPECT_EQ(mode_of(target_), 0644u);
}

struct PersistedFile {
    const char* name;
    int file_size;  // -1: no file
    GBPersistenceTestTarget kind;
    bool accepted;
    bool rejected;  // the message and the flag
};

// A missing file is neither accepted nor rejected: there is nothing to protect, so saving stays
// possible. An empty file does exist and has the wrong size, so it is rejected like one that is a
// byte too long or too short.
const PersistedFile kPersistedFiles[] = {
    {"ExactSize", 16, GB_PERSISTENCE_BATTERY_RAM, true, false},
    {"Missing", -1, GB_PERSISTENCE_BATTERY_RAM, false, false},
    {"OneByteLonger", 17, GB_PERSISTENCE_BATTERY_RAM, false, true},
    {"OneByteShorter", 15, GB_PERSISTENCE_BATTERY_RAM, false, true},
    {"Empty", 0, GB_PERSISTENCE_BATTERY_RAM, false, true},
    {"ClockFileOfTheWrongSize", 41, GB_PERSISTENCE_RTC_DATA, false, true},
};

class PersistedFileLoad : public testing::TestWithParam<PersistedFile> {};

TEST_P(PersistedFileLoad, AcceptsOnlyTheExactSize) {
    const PersistedFile& p = GetParam();
    TempDir dir;
    const std::string path = dir.file("Game.sav");
    std::string contents;
    // A size of -1 runs no round and writes no file; 0 runs none either but still creates an empty
    // one. The bytes start at 0x40 and do not reach 0xEE, the buffer's filling, even with 41 of
    // them.
    for (int i = 0; i < p.file_size; ++i) contents += char(0x40 + i);
    if (p.file_size >= 0) write_file(path, contents);

    auto ctx = testing_support::make_machine({});
    uint8_t buffer[16];
    std::memset(buffer, 0xEE, sizeof buffer);
    testing::internal::CaptureStderr();
    bool ok = gb_load_persisted_file(ctx.get(), path.c_str(), buffer, sizeof buffer, p.kind);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ok, p.accepted);
    // The flag is what holds back the automatic save, so that a file the program could not use is
    // not overwritten by it.
    EXPECT_EQ(ctx->persistence_rejected != 0, p.rejected);
    const char* kind = p.kind == GB_PERSISTENCE_RTC_DATA ? "RTC data" : "battery RAM";
    EXPECT_EQ(err, p.rejected ? std::string("[GBRT] Rejected ") + kind + " '" + path +
                                    "': expected exactly 16 bytes; automatic persistence overwrite suppressed\n"
                              : "");
    if (p.accepted) {
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), sizeof buffer), contents);
    } else {
        for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE) << "a rejected file leaves the buffer alone";
    }
    ctx->persistence_rejected = 0;  // the context's own save at destruction has no callback anyway
}

INSTANTIATE_TEST_SUITE_P(Files, PersistedFileLoad, testing::ValuesIn(kPersistedFiles),
                         [](const testing::TestParamInfo<PersistedFile>& info) { return info.param.name; });

// A FIFO would keep a plain open waiting for ever; a link is refused as the
// save would refuse it, so the file read is the file a save replaces.
TEST(PersistedFileLoad, APathThatIsNotARegularFileIsRejectedWithoutWaiting) {
    struct Case {
        const char* name;
        bool (*make)(const std::string& path, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"Fifo", [](const std::string& path, const std::string&) { return make_fifo(path); }},
        {"LinkToAFileOfTheRightSize",
         [](const std::string& path, const std::string& elsewhere) {
             fs::create_symlink(elsewhere, path);
             return true;
         }},
        {"LinkToADevice",
         [](const std::string& path, const std::string&) {
             fs::create_symlink("/dev/zero", path);
             return true;
         }},
        {"Folder", [](const std::string& path, const std::string&) { return fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("Game.sav");
        // The file behind the link has exactly the 16 bytes asked for, so its size cannot be the
        // reason for the refusal. The device would deliver 16 bytes just as readily.
        write_file(dir.file("elsewhere"), std::string(16, 'x'));
        ASSERT_TRUE(c.make(path, dir.file("elsewhere")));
        auto ctx = testing_support::make_machine({});
        uint8_t buffer[16];
        std::memset(buffer, 0xEE, sizeof buffer);
        WaitGuard guard;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(
            gb_load_persisted_file(ctx.get(), path.c_str(), buffer, sizeof buffer, GB_PERSISTENCE_BATTERY_RAM));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[GBRT] Rejected battery RAM '" + path +
                      "': not a regular file; automatic persistence overwrite suppressed\n");
        EXPECT_TRUE(ctx->persistence_rejected);
        for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE);
        ctx->persistence_rejected = 0;
    }
}

struct PathCase {
    const char* folder;
    const char* base;
    const char* suffix;
    const char* path;
};

// Taking only the last component keeps the file in the folder: joining /saves with an absolute
// /etc/name through std::filesystem would drop /saves. A null name becomes game and a null suffix
// .sav. For "../" the component is "..", which with .sav gives the odd but harmless-looking
// "...sav".
TEST(PersistentPath, JoinsTheFolderAndTheLastComponentOfTheName) {
    const PathCase cases[] = {
        {"/saves", "Orlenwick_I___II__USA_", ".sav", "/saves/Orlenwick_I___II__USA_.sav"},
        {"/saves", "a/b/name", ".rtc", "/saves/name.rtc"},
        {"/saves", "/etc/name", ".state3", "/saves/name.state3"},
        {"/saves/", "name", "", "/saves/name.sav"},
        {"/saves", nullptr, ".state1", "/saves/game.state1"},
        {"/saves", "", nullptr, "/saves/game.sav"},
        {"/a/./b/../saves", "name", ".sav", "/a/saves/name.sav"},
        {"", "name", ".rtc", "name.rtc"},
        // A name that ends in separators stays a file of the folder.
        {"/saves", "a/b/", ".sav", "/saves/b.sav"},
        {"/saves", "x//", ".rtc", "/saves/x.rtc"},
        {"/saves", "/", ".sav", "/saves/game.sav"},
        {"/saves", "../", ".sav", "/saves/...sav"},
    };
    for (const PathCase& c : cases) {
        char out[GB_PERSISTENT_PATH_CAPACITY];
        gb_persistent_path(out, c.folder, c.base, c.suffix);
        // The null name is replaced for the message, because streaming a null char pointer is
        // undefined.
        EXPECT_STREQ(out, c.path) << c.folder << " + " << (c.base ? c.base : "(null)");
    }
}

TEST(PersistentPath, IsCutTo511Characters) {
    char out[GB_PERSISTENT_PATH_CAPACITY];
    // The folder alone has 601 characters, so the cut falls inside it: the slash and 510 letters
    // remain, and nothing of the name or the suffix.
    gb_persistent_path(out, "/" + std::string(600, 'f'), "name", ".sav");
    EXPECT_EQ(std::strlen(out), 511u);
    EXPECT_EQ(std::string(out), "/" + std::string(510, 'f'));
}

TEST(PersistenceDir, MustBeAnExistingFolder) {
    TempDir dir;
    write_file(dir.file("plain"), "x");
    std::string folder = "unchanged";
    EXPECT_FALSE(gb_resolve_persistence_dir(dir.file("missing").c_str(), &folder));
    EXPECT_FALSE(gb_resolve_persistence_dir(dir.file("plain").c_str(), &folder));
    EXPECT_FALSE(gb_resolve_persistence_dir("", &folder));
    EXPECT_EQ(folder, "unchanged");
    // No folder called sub exists, so the system could not resolve this path as written. It is
    // accepted because "sub/.." is removed from the text before the folder is looked up; the
    // result ends in a separator.
    EXPECT_TRUE(gb_resolve_persistence_dir((dir.path / "." / "sub" / "..").c_str(), &folder));
    EXPECT_EQ(folder, dir.path.string() + "/");
}

TEST(PersistenceDir, RelativeFoldersBecomeAbsolute) {
    std::string folder;
    EXPECT_TRUE(gb_resolve_persistence_dir(".", &folder));
    EXPECT_EQ(fs::path(folder), (fs::current_path() / "").lexically_normal());
}

// Only the text is worked on, so none of these paths has to exist. Doubled separators shrink to
// one, a trailing one is kept, and a null path is valid input.
TEST(WritablePath, IsTheLexicallyNormalForm) {
    EXPECT_EQ(resolve_writable_path(nullptr), "");
    EXPECT_EQ(resolve_writable_path(""), "");
    EXPECT_EQ(resolve_writable_path("a/./b/../c.txt"), "a/c.txt");
    EXPECT_EQ(resolve_writable_path("/x//y/"), "/x/y/");
}

}  // namespace
