// A printer port that collects its bytes in memory, and can be taken off line or made to fail.
#pragma once

#include <string>
#include <string_view>

#include "platform/os.h"

namespace dam::platform {

class MemoryPrinter : public PrinterPort {
 public:
  bool ready() override { return online; }
  bool write(std::string_view b) override {
    if (!online || failWrites) return false;
    bytes.append(b);
    return true;
  }
  bool endJob() override {
    ++jobs;
    return !failJobs;
  }
  std::string describe() const override { return "memory"; }
  std::string bytes;
  bool online = true;
  bool failWrites = false;
  bool failJobs = false;  // every printout fails when it is handed over
  int jobs = 0;
};

}  // namespace dam::platform
