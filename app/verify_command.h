// `albumora verify ACCOUNT [ALBUMID...]`: the account's album folders (or the named albums')
// checked against their records, offline. One line per problem on standard output, then a
// summary line; with --json one JSON document instead.
#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace app {

// Exit codes: every recorded photo whole and nothing stray (0), problems found, no record found.
inline constexpr int kVerifyProblems = 5;
inline constexpr int kVerifyNoRecord = 6;

// The account folder is OutputFolder()'s (set from --out before). Returns the exit code.
int RunVerify(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace app
