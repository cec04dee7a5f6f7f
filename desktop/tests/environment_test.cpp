/*
 * Tests that the debug variable opens the inspector for any well-formed UTF-8 value, including
 * empty text and "0". It stays closed when the variable is unset or its bytes are malformed in the
 * ways the strict check rejects.
 */
#include "shell/environment.hpp"

#include <gtest/gtest.h>

namespace {

using boltwise::shell::inspector_requested;

TEST(DebugVariable, AnyValidTextOpensTheInspector) {
    EXPECT_TRUE(inspector_requested(""));
    EXPECT_TRUE(inspector_requested("0"));
    EXPECT_TRUE(inspector_requested("oui, déboguer ✓"));
}

TEST(DebugVariable, UnsetOrInvalidTextLeavesItClosed) {
    EXPECT_FALSE(inspector_requested(nullptr));
    EXPECT_FALSE(inspector_requested("\xff"));
    EXPECT_FALSE(inspector_requested("caf\xc3"));          // truncated sequence
    EXPECT_FALSE(inspector_requested("\xc0\xaf"));         // overlong "/"
    EXPECT_FALSE(inspector_requested("\xed\xa0\x80"));     // UTF-16 surrogate
    EXPECT_FALSE(inspector_requested("\xf4\x90\x80\x80")); // above U+10FFFF
}

} // namespace
