// Every test process gets its own SDL preference folder, so tests that run
// at the same time never read the preferences another one saved, and no run
// reads or makes the user's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/temp_dir.h"

namespace {

class IsolatedPreferences : public testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<TempDir>();
        ::setenv("XDG_DATA_HOME", folder_->path.c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<TempDir> folder_;
};

[[maybe_unused]] testing::Environment* const kIsolatedPreferences =
    testing::AddGlobalTestEnvironment(new IsolatedPreferences);

}  // namespace
