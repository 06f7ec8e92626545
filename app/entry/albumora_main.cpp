// Entry point of the album downloader. The windows and the album logic are not built yet;
// until they are, the program says so instead of pretending to work.
#include <cstdio>

int main() {
  std::puts("albumora: the album downloader is not built yet; this build holds the drawing layer only.");
  return 0;
}
