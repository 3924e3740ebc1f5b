/*
 * Checks that WithinBoundary() hands on the answer of a handler that returns, and for one that
 * throws shows the exception's text in a single box and answers with the fallback.
 */
#include "app/window/exception_boundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "message_box_catcher.h"

namespace wizard {
namespace {

using app_testing::MessageBoxCatcher;

TEST(ExceptionBoundary, ShowsAnEscapingExceptionInABoxAndAnswersWithTheFallback) {
  struct Case {
    const char* name;
    void (*handler)();
    const char* shown;  // nullptr: no box
  };
  const Case cases[] = {
      {"returns", [] {}, nullptr},
      {"runs out of memory", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {"fails otherwise", [] { throw std::runtime_error("cannot go on"); }, "cannot go on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that its texts are of this case alone.
    const MessageBoxCatcher boxes;
    // The fallback -1 differs from 7, so the answer tells whether the handler returned.
    const int answer = WithinBoundary(nullptr, -1, [&] {
      c.handler();
      return 7;
    });
    EXPECT_EQ(answer, c.shown ? -1 : 7);
    if (c.shown) {
      ASSERT_EQ(boxes.texts().size(), 1u);
      EXPECT_EQ(boxes.texts()[0], c.shown);
    } else {
      EXPECT_TRUE(boxes.texts().empty());
    }
  }
}

}  // namespace
}  // namespace wizard
