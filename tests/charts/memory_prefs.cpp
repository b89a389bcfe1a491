// Every test of this program starts from an empty preference store kept in memory.
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"

namespace {

class MemoryPrefs : public ::testing::Environment {
public:
    void SetUp() override { engine::KeyValueStore::SetSharedFolder(""); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new MemoryPrefs);

}  // namespace
