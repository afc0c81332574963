// damclub-tool's sub-commands register themselves here, one file each.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace dam::tool {

using CommandMain = int (*)(const std::vector<std::string>& args);  // args after the name

struct Command {
  CommandMain run;
  std::string usage;
};

std::map<std::string, Command>& commands();

struct Register {
  Register(const std::string& name, CommandMain run, std::string usage) {
    commands()[name] = Command{run, std::move(usage)};
  }
};

}  // namespace dam::tool
