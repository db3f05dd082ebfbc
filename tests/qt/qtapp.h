// SPDX-License-Identifier: MIT
// The QApplication of the Qt tests: made on first use, on the offscreen platform unless the
// environment names another, and deleted when the tests end.
#ifndef QBL_TESTS_QT_QTAPP_H
#define QBL_TESTS_QT_QTAPP_H

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace qbl::test {

class QtEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete FApp;
    FApp = nullptr;
  }
  static QApplication& App() {
    if (FApp == nullptr) {
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      FApp = new QApplication(FArgc, FArgv);
    }
    return *FApp;
  }

 private:
  static inline int FArgc = 1;
  static inline char FName[] = "test_qt";
  static inline char* FArgv[] = {FName, nullptr};
  static inline QApplication* FApp = nullptr;
};

}  // namespace qbl::test

#endif  // QBL_TESTS_QT_QTAPP_H
