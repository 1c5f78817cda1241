// Every test binary reads the project's own text table, whatever resource
// root a fixture sets, so screens show their real texts.
#include <gtest/gtest.h>

#include "state/Text.h"

namespace {

class TextEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        if (!loadGameText(std::string(KORDO_SOURCE_DIR) + "/assets/strings.tsv", &error)) FAIL() << error;
        setLanguage(engine::Language::Chinese);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TextEnvironment);

}  // namespace
