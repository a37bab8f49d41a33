// A FIFO in a file's place, and a way to tell whether a reader waits on it:
// a reader that opens one waits for a writer that never comes.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

// Puts a FIFO at the path (whatever was there goes); false when none can be made.
inline bool make_fifo(const std::string& path) {
  unlink(path.c_str());
  return mkfifo(path.c_str(), 0600) == 0;
}

// Runs `call` on a thread of its own and gives back its result in *result.
// False when it was still waiting on the FIFO after ten seconds: a writer
// then comes and goes until it returns, so the test fails instead of hanging.
template <class Call, class Result>
bool returns_without_waiting(const std::string& fifo, Call call, Result* result) {
  auto done = std::async(std::launch::async, call);
  bool waited = false;
  while (done.wait_for(std::chrono::seconds(waited ? 0 : 10)) != std::future_status::ready) {
    waited = true;
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  *result = done.get();
  return !waited;
}
