// The files a job reads and writes on the PC's own disks: the ROM image or save
// file it loads, and the result file of a dump or save read. Every failure
// comes with the path and the system's reason, so the log can say more than
// "Save file error.".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What went wrong with a file: its path and the system's own words for it
// ("Permission denied", "No space left on device").
struct FileProblem {
  std::string path;
  std::string reason;
  int error = 0;  // the system's error number behind `reason`
};

// Reads a whole regular file (a ROM image, a save file). False, with the
// problem, when it is missing or unreadable, or is not a regular file: a FIFO
// or a device could block the job for ever or never end.
bool read_job_file(const std::string& path, std::vector<uint8_t>& bytes, FileProblem* problem);

// The result file of a dump or save read. create() makes a temporary file
// beside the target before anything is read from the cartridge, so a read-only
// folder or a missing drive shows at once; commit() puts the bytes in place of
// the target only once all of them are on the disk. Without a commit the target
// stays as it was and nothing is left behind.
//
// A target that is a symbolic link keeps its link: the file it points to is
// the one replaced.
class ResultFile {
 public:
  ResultFile();
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  bool create(const std::string& target, FileProblem* problem);
  bool commit(const uint8_t* data, size_t length, FileProblem* problem);
  // Drops the temporary file; the target is untouched.
  void discard();

  // Tests: where the system can keep a file without a name until it is
  // complete, the temporary file has none; this makes it take a name anyway.
  static void use_named_temporaries_only(bool on);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
