// The end of a session told from outside: each of the three signals closes the window
// through the event loop, and once the window's life is over they end the process again.

#include <gtest/gtest.h>

#include <csignal>

#include <QTest>

#include "watch/linux/session_end.h"

namespace tarvik::ui {
namespace {

bool Handled(int signo)
{
    struct sigaction now {};
    sigaction(signo, nullptr, &now);
    return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST(SessionEnd, TermIntAndHupEachCloseTheWindowOnTheEventLoop)
{
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        int closed = 0;
        {
            SessionEnd end([&closed] { ++closed; });
            // Unhandled, the signal would end this test program instead.
            ASSERT_TRUE(Handled(signo)) << strsignal(signo);
            ASSERT_EQ(raise(signo), 0);
            EXPECT_EQ(closed, 0) << strsignal(signo) << ": the handler itself must not close the window";
            EXPECT_TRUE(QTest::qWaitFor([&closed] { return closed > 0; }, 2000)) << strsignal(signo);
            EXPECT_EQ(closed, 1) << strsignal(signo);
        }
        EXPECT_FALSE(Handled(signo)) << strsignal(signo) << " after the window's life";
    }
    EXPECT_FALSE(Handled(SIGUSR1));
}

}  // namespace
}  // namespace tarvik::ui
