/*
 * Builds argv-style pointers into each argument's storage, and they stay valid while arguments is
 * unchanged.
 */
#include "platform/system/program_start.h"

namespace sys {

std::vector<char*> ProgramStart::argv() {
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace sys
