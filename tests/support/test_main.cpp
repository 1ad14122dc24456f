#include <gtest/gtest.h>

#include <cstdlib>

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
