#include <gtest/gtest.h>

#include <cstdlib>

// In the sanitizer build: the leak checker's reading of dynamic thread-local blocks can mistake a
// block of a library loaded at run time (the GL driver's) for an old C library's layout, read a
// wild range and crash after every test has passed. Its interception of those blocks is turned off;
// threads' stacks and static thread-locals are still scanned. The plain build never calls this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
  // Tests never touch the real user data folder, read the repository's content tree, and run
  // without audio or video devices.
  setenv("XDG_DATA_HOME", NORALUNE_TEST_USER_DATA, 1);
  setenv("NORALUNE_CONTENT", NORALUNE_TEST_CONTENT, 1);
  setenv("NORALUNE_TEST_FIXTURES", NORALUNE_TEST_FIXTURES, 1);
  setenv("NORALUNE_EXE", NORALUNE_TEST_EXE, 1);
  setenv("NORALUNE_XR_EXE", NORALUNE_TEST_XR_EXE, 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
