// The debug log: every line reaches stdout while memory keeps a bounded recent history.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/engine_test.h"

using namespace engine;

namespace {

// Fills the log past its limit and compares two views of it: the captured stdout, which must hold
// every line, and memory, which may hold only a recent stretch. Diagnostics are held to the same
// upper bound.
struct LogTest : testsupport::EngineTest {};

TEST_F(LogTest, MemoryKeepsTheMostRecentLinesAndStdoutGetsThemAll) {
    const size_t total = 5 * Log::historyLines + 7;
    Log::setEcho(true);
    testing::internal::CaptureStdout();
    for (size_t i = 0; i < total; ++i) Log::info("line " + std::to_string(i));
    const std::string out = testing::internal::GetCapturedStdout();
    Log::setEcho(false);

    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(total));
    EXPECT_EQ(out.substr(0, 7), "line 0\n");
    // The count takes in lines that memory has already dropped, until clear sets it back to 0.
    EXPECT_EQ(Log::lineCount(), total);
    const auto& held = Log::lines();
    // Memory may hold one to two histories, so of the 5 * historyLines + 7 lines at least 3 *
    // historyLines + 7 are gone.
    EXPECT_GE(held.size(), Log::historyLines);
    EXPECT_LE(held.size(), 2 * Log::historyLines);
    // What is held runs without a gap up to the newest line.
    for (size_t i = 0; i < held.size(); ++i) ASSERT_EQ(held[i], "line " + std::to_string(total - held.size() + i)) << i;

    Log::clear();
    EXPECT_EQ(Log::lineCount(), 0u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LogTest, DiagnosticsKeepABoundedHistoryToo) {
    for (size_t i = 0; i < 3 * Log::historyLines; ++i) Log::warning("misuse " + std::to_string(i));
    EXPECT_LE(Log::diagnostics().size(), 2 * Log::historyLines);
    EXPECT_EQ(Log::diagnostics().back(), "misuse " + std::to_string(3 * Log::historyLines - 1));
}

}  // namespace
