/*
 * Checks that a data folder has one lock holder at a time, within a process and across processes,
 * and that the lock ends with its object. The constructor tries to take the folder, creating it if
 * missing, and state() tells how that went.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/DataFolderLock.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

TEST(DataFolderLock, OneHolderPerFolderForAsLongAsItLives) {
  fs::path dir = testing::MakeTempDir("vantor-lock");
  fs::path other = testing::MakeTempDir("vantor-lock");
  {
    DataFolderLock first(dir.string());
    EXPECT_EQ(first.state(), DataFolderLock::State::Held);
    EXPECT_EQ(DataFolderLock(dir.string()).state(), DataFolderLock::State::HeldByAnother);
    EXPECT_EQ(DataFolderLock(other.string()).state(), DataFolderLock::State::Held);
    pid_t child = fork();
    // _exit skips destructors, so the child never destroys its inherited copy of first, and the
    // test runner's own exit work stays with the parent.
    if (child == 0) _exit(DataFolderLock(dir.string()).state() == DataFolderLock::State::HeldByAnother ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the held lock";
  }
  EXPECT_EQ(DataFolderLock(dir.string()).state(), DataFolderLock::State::Held);
  fs::path missing = dir / "new" / "folder";
  EXPECT_EQ(DataFolderLock(missing.string()).state(), DataFolderLock::State::Held);  // made on the way
  fs::remove_all(dir);
  fs::remove_all(other);
}

}  // namespace
}  // namespace vantor
