// Every test starts from the process's start state: all static classes are reset before it runs, and
// the log's stderr output is kept quiet (tests read the log through LogCapture).

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Statics.h"

namespace {
class ResetStatics : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        shark::Statics::ResetAll();
        shark::Log::SetStderr(false);
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStatics);
    const int result = RUN_ALL_TESTS();
    // Tear down what the last test left (scene objects, waiting routines) before static destructors run.
    shark::Statics::ResetAll();
    return result;
}
