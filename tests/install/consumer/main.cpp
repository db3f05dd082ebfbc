// Uses the installed library: the modules must be started before main, even for a static client
// that names nothing of the package frame itself.
#include <cstdio>

#include "qbl/qbl.h"

int main() {
  const qbl::String S = qbl::Scramble(u"installed");
  if (qbl::DeScramble(S) != u"installed" || S == u"installed") return 1;
  std::puts("scrambler started");
  return 0;
}
