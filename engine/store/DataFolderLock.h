#pragma once
// An advisory lock on a data folder, held for as long as the object lives, so
// that two copies of the game never play on one folder's store at once (each
// would write its own wallet over the other's). The lock file stays in the
// folder; the operating system drops the lock when the process ends, however
// it ends.
#include <string>

namespace vantor {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "vantor-arena.lock";
  enum class State {
    Held,
    HeldByAnother,  // another copy runs on this folder
    Unavailable,    // no lock file could be made or locked; problem() says why
  };

  // Makes the folder if need be and tries once, without waiting.
  explicit DataFolderLock(const std::string& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace vantor
