// The report's own numbers for a standard stream that is not open (104 and
// 105) are also numbers of this system's own errors, which a socket can
// meet and which the report shows the same way: each manual page names
// those errors, so that a reader can tell the causes apart.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "console/failure.h"

namespace console {
namespace {

TEST(ManualPageTest, NamesTheSystemErrorsThatShareTheReportsNumbers) {
#ifndef __GLIBC__
  GTEST_SKIP()
      << "the names of the system's errors come from the GNU C library";
#else
  for (const char* page : {HASHDEMO_SOURCE_DIR "/docs/directhash.1",
                           HASHDEMO_SOURCE_DIR "/docs/probehash.1"}) {
    std::ifstream file(page);
    ASSERT_TRUE(file) << page;
    std::stringstream text;
    text << file.rdbuf();
    for (const int number : {InputNotOpen, OutputNotOpen}) {
      const char* name = strerrorname_np(number);
      if (name == nullptr) continue;  // no error of the system has it
      EXPECT_NE(text.str().find(std::string(name) + " "), std::string::npos)
          << page << " does not say that " << number << " is also " << name;
    }
  }
#endif
}

}  // namespace
}  // namespace console
