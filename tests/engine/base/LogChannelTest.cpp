/*
 * Checks what the engine writes to its log, by putting a sink in place that keeps each record for
 * the test to look at. The tests provoke a damaged settings store and a missing picture, and also
 * log directly, then compare the count, category, priority and text of the records. The sink and
 * the resource log are shared by the whole process, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../core/EngineFixture.h"
#include "../resources/ImageFiles.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/resources/FileUtils.h"

using namespace engine;

namespace {

// Catches every record of the channel for the life of the test.
class LogChannel : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetResourceLogForTests();
        previous_ = setLogSink([this](const LogRecord& r) { records_.push_back(r); });
    }
    // The sink holds `this`, so the former one goes back first, before the fixture is torn down
    // and records_ goes away.
    void TearDown() override {
        setLogSink(previous_);
        resetResourceLogForTests();
        EngineTest::TearDown();
    }
    // Copies the matching records in the order they were logged, so records of other categories
    // don't disturb a test's count.
    std::vector<LogRecord> of(LogCategory category) const {
        std::vector<LogRecord> found;
        for (const LogRecord& r : records_)
            if (r.category == category) found.push_back(r);
        return found;
    }

    std::vector<LogRecord> records_;

private:
    LogSink previous_;
};

TEST_F(LogChannel, ADamagedStoreIsReportedOnceAsAStoreError) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordo-log-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `pattern` holds the real directory name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // The stream is a temporary, closed at the end of this statement, so all 4096 bytes are
    // written before the store opens the file.
    std::ofstream(dir / "settings.sqlite") << std::string(4096, 'x');
    UserDefault::destroyInstance();
    UserDefault::setDataDirectory(dir.string());
    UserDefault::getInstance()->setIntegerForKey("coin", 5);
    // The value must read back even though the file found at the start was no database.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coin"), 5);
    UserDefault::destroyInstance();
    UserDefault::getInstance();  // the new store opens cleanly
    UserDefault::destroyInstance();
    UserDefault::setDataDirectory("");

    const auto store = of(LogCategory::Store);
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].priority, LogPriority::Error);
    EXPECT_NE(store[0].text.find("damaged store moved to"), std::string::npos) << store[0].text;
    std::filesystem::remove_all(dir);
}

TEST_F(LogChannel, AMissingPictureIsReportedOnceAsAResourceWarning) {
    engine::testing::ImageFiles images;
    FileUtils::getInstance()->setResourceRoot(images.root());
    // Each attempt fails and returns null, but the three together may log just one warning.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sprite::create("UI/none.png"), nullptr);

    const auto resource = of(LogCategory::Resource);
    ASSERT_EQ(resource.size(), 1u);
    EXPECT_EQ(resource[0].priority, LogPriority::Warn);
    EXPECT_EQ(resource[0].text, "resource missing: " + images.path("UI/none.png"));
    EXPECT_EQ(records_.size(), 1u);  // and nothing else was said
}

TEST_F(LogChannel, FormattedMessagesKeepTheirCategoryAndPriority) {
    logFormat(LogCategory::App, LogPriority::Error, "kordo: %s needs %d", "--frames", 1);
    logLine("plain");
    ASSERT_EQ(records_.size(), 2u);
    EXPECT_EQ(records_[0].text, "kordo: --frames needs 1");
    EXPECT_EQ(records_[0].category, LogCategory::App);
    // logLine takes no category or priority; its records count as Game and Info.
    EXPECT_EQ(records_[1].category, LogCategory::Game);
    EXPECT_EQ(records_[1].priority, LogPriority::Info);
}

}  // namespace
