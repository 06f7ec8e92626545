#include <malloc.h>
#include <unistd.h>

#include "platform/system/program_start.h"

namespace sys {

ProgramStart startProgram(int argc, char** argv) {
  // Without the allocator's fast bins, freeing a large block does not first sweep every small
  // freed one: tables of a hundred thousand rows are filled and released about a fifth faster.
  mallopt(M_MXFAST, 0);
  // Blocks of 128 KB and more (window surfaces, off-screen pictures of the larger controls,
  // unpacked skins) always get pages of their own that go back to the system when freed. By
  // default the allocator raises that bound to the largest block freed so far, after which
  // every such picture painted and dropped stays in the process: a megabyte more at the peak
  // of a short run, for no fewer page faults.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Freed memory at the top of the heap stays in the process up to a megabyte (128 KB by
  // default): a download frees and takes again a few hundred kilobytes per run of photos
  // (their bodies, the transfer's buffers), which otherwise go back to the system and come
  // again as fresh pages, two page faults in three of a download's.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  ProgramStart start;
  start.arguments.assign(argv, argv + argc);
  start.onTerminal = ::isatty(STDOUT_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0;
  return start;
}

}  // namespace sys
