// A calendar write is done only when its data and the folder's new entry are on the device: any step that
// fails (creating the file, writing, flushing the file, opening or flushing the folder) makes the write
// fail, with every descriptor closed and no temporary file left behind. Permissions are taken from the
// file that is replaced, never through a link at its name.

#include "VdirTestSupport.h"
#include "desktop/vdir/VdirFiles.h"
#include "desktop/vdir/VdirSystemCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <set>
#include <sys/stat.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::PosixSystemCalls;
using Platform::Desktop::ScopedVdirSystemCallsOverride;
using Platform::Desktop::VdirCalendarStore;
using Platform::Desktop::VdirError;
using Platform::Desktop::VdirFiles;

// The step that is made to go wrong. FolderFlushUnsupported stands apart from FolderFlush because
// a file system without folder flushes must not make writes fail, while a real error must.
// WriteNothing reports zero bytes written, which is not an error in itself.
enum class Failure { FolderOpen, FolderFlush, FolderFlushUnsupported, FileFlush, WriteError, WriteNothing };

// The real calls, but one kind fails; it also keeps count of the descriptors left open.
class FailingCalls : public PosixSystemCalls {
public:
    explicit FailingCalls(Failure failure) : m_Failure(failure) {}

    int Open(const char* path, int flags, mode_t mode) override {
        // Folders are recognised by O_DIRECTORY, so the failures meant for folders depend on the
        // store opening them with that flag.
        const bool folder = (flags & O_DIRECTORY) != 0;
        if (folder && m_Failure == Failure::FolderOpen) {
            // errno is set as the real call would set it, since a caller may decide by its value.
            // The refused open is not recorded, as there is no descriptor to close.
            errno = EACCES;
            return -1;
        }
        int fd = PosixSystemCalls::Open(path, flags, mode);
        if (fd >= 0) {
            m_Open.insert(fd);
            if (folder) {
                // Fsync receives just a number, so the folders have to be remembered here for it
                // to tell them from files.
                m_Folders.insert(fd);
            }
        }
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (m_Failure == Failure::WriteError) {
            errno = ENOSPC;
            return -1;
        }
        if (m_Failure == Failure::WriteNothing) {
            // A writer that tries again after no progress would never end; give up for it, and tell.
            if (++m_EmptyWrites > 100) {
                errno = EIO;
                return -1;
            }
            return 0;
        }
        return PosixSystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        const bool folder = m_Folders.count(fd) > 0;
        if (folder && m_Failure == Failure::FolderFlush) {
            errno = EIO;
            return -1;
        }
        if (folder && m_Failure == Failure::FolderFlushUnsupported) {
            // EINVAL is how fsync says that it does not support this kind of descriptor, unlike
            // the EIO above, which means that data may be lost.
            errno = EINVAL;
            return -1;
        }
        // Folders are left out so that the case tests the flush of the file's data alone.
        if (!folder && m_Failure == Failure::FileFlush) {
            errno = EIO;
            return -1;
        }
        return PosixSystemCalls::Fsync(fd);
    }
    int Close(int fd) override {
        // The number is forgotten before the real close, because the system may hand it out again
        // at once. A stale entry in m_Folders would make a later file with the same number look
        // like a folder.
        m_Open.erase(fd);
        m_Folders.erase(fd);
        return PosixSystemCalls::Close(fd);
    }

    std::size_t OpenDescriptors() const { return m_Open.size(); }
    int EmptyWrites() const { return m_EmptyWrites; }

private:
    Failure m_Failure;
    std::set<int> m_Open;
    std::set<int> m_Folders;
    int m_EmptyWrites = 0;
};

class VdirWriteFailure : public ::testing::Test {
protected:
    VdirWriteFailure() { m_Vdir.CopyFixtures(); }

    // Gives an empty record when the event is not found, which the caller has to detect by its
    // empty identifier.
    EventData Dentist() {
        auto found = WithTitle(Events(m_Store, 2025, 3, 12, 2025, 3, 12, "work"), "Dentist");
        return found.empty() ? EventData() : found[0];
    }

    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    VdirCalendarStore m_Store{m_Vdir.root()};
};

// Each case swaps in calls with one fault, makes one change through the store, and then compares
// the outcome with the fails field. Descriptors and leftover files are checked in every case, also
// where the write is meant to succeed.
TEST_F(VdirWriteFailure, AWriteWithAFailedStepIsReportedAsFailed) {
    enum class Change { New, Modify, Delete };
    struct Case {
        const char* what;
        Failure failure;
        Change change;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"the folder cannot be opened for its flush, new event", Failure::FolderOpen, Change::New, true},
        {"the folder's flush fails, new event", Failure::FolderFlush, Change::New, true},
        {"the folder's flush fails, changed event", Failure::FolderFlush, Change::Modify, true},
        {"the folder's flush fails, deleted event", Failure::FolderFlush, Change::Delete, true},
        {"the file system cannot flush folders at all", Failure::FolderFlushUnsupported, Change::Modify,
         false},
        {"the file's flush fails, new event", Failure::FileFlush, Change::New, true},
        {"the file's flush fails, changed event", Failure::FileFlush, Change::Modify, true},
        {"a write fails", Failure::WriteError, Change::Modify, true},
        {"a write makes no progress", Failure::WriteNothing, Change::New, true},
    };
    const std::string dentistBefore = ReadText(m_Vdir / "work" / "dentist.ics");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same bytes. The case with unsupported folder flushes really
        // renames the event, for example, and the next one would not find it under its old title.
        WriteText(m_Vdir / "work" / "dentist.ics", dentistBefore);
        // The event is looked up before the failing calls are in place, so a fault can only strike
        // the change itself.
        const EventData dentist = Dentist();
        ASSERT_FALSE(dentist.id().empty());
        EventData renamed = dentist;
        renamed.SetTitle("Dentist (moved)");
        // The test keeps its own reference, so the counters can still be read after the override
        // has ended.
        auto calls = std::make_shared<FailingCalls>(c.failure);
        bool threw = false;
        {
            // The override ends with this block, so the checks below and the setup of the next
            // case run without the fault.
            ScopedVdirSystemCallsOverride failing(calls);
            try {
                switch (c.change) {
                case Change::New:
                    m_Store.SaveNewEvent(
                        ToJson(MakeEvent("work", "New", "2025.03.13.10.00", "2025.03.13.11.00")));
                    break;
                case Change::Modify:
                    m_Store.SaveModifiedEvent(ToJson(dentist), ToJson(renamed), false);
                    break;
                case Change::Delete:
                    m_Store.DeleteEvent(ToJson(dentist), false);
                    break;
                }
            } catch (const VdirError&) {
                // Just VdirError counts as a reported failure. Another exception type would leave
                // the test body and fail the test.
                threw = true;
            }
        }
        EXPECT_EQ(threw, c.fails);
        EXPECT_EQ(calls->OpenDescriptors(), 0u) << "a descriptor was left open";
        // One empty write is the most a writer may make before it gives up. The other kinds of
        // failure leave the count at 0, so the check holds for them too.
        EXPECT_LE(calls->EmptyWrites(), 1) << "tried again after a write that made no progress";
        for (const std::string& file : m_Vdir.Files("work")) {
            EXPECT_NE(file.front(), '.') << "left behind: " << file;
        }
    }
}

TEST_F(VdirWriteFailure, PermissionsAreTakenFromTheReplacedFileNeverThroughALink) {
    const fs::path folder = m_Vdir / "work";
    // The target has mode 0600 and its own text, so both its permissions and its content would
    // reveal that the link had been followed.
    const fs::path elsewhere = m_Vdir / "private-notes";
    WriteText(elsewhere, "not a calendar");
    ::chmod(elsewhere.c_str(), 0600);
    fs::create_symlink(elsewhere, folder / "linked.ics");

    VdirFiles::Replace(folder, "linked.ics", "replaced");
    struct stat info {};
    // lstat looks at the entry itself. stat would follow a link that was still there and report a
    // regular file, hiding the very case tested here.
    ASSERT_EQ(::lstat((folder / "linked.ics").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link itself is replaced";
    // A link has no permissions worth keeping, so the new file gets 0644. A result of 0600 would
    // have come from the target. The wider mask also covers the set-user, set-group and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "permissions copied from the file the link pointed to";
    EXPECT_EQ(ReadText(folder / "linked.ics"), "replaced");
    // Writing through the link would have put "replaced" in this file, so its text and its mode
    // are both checked.
    EXPECT_EQ(ReadText(elsewhere), "not a calendar");
    ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

} // namespace
} // namespace Talvorn::Testing::Vdir
