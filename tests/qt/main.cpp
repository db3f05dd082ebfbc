// SPDX-License-Identifier: MIT
// The Qt tests' main: GoogleTest, with the QApplication deleted after the last test.
#include <gtest/gtest.h>

#include "qtapp.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new qbl::test::QtEnvironment);
  return RUN_ALL_TESTS();
}
