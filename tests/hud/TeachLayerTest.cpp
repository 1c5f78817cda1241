/*
 * Plays tutorial and briefing dialogues with taps and stepped frames and checks what they show.
 * The first test reads only the text table; the others create a dialogue for a kind number, and
 * most of them hang it on the fixture's host layer. A first tap completes the line being typed,
 * the next one advances, and a tap after the last complete line closes the dialogue. Globals such
 * as PLAYER_LEVEL, FLICK_RECRUIT_PACK and IS_FIRST_TEACH affect the dialogues, so the tests set
 * them before creating one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "frontend/PanelFixture.h"
#include "frontend/TexturnLoad.h"
#include "hud/TeachLayer.h"
#include "state/Text.h"
#include "state/globals.h"

namespace {

// Code points of a UTF-8 text, with the bytes each one takes.
std::vector<int> characterSizes(const std::string& text) {
    std::vector<int> sizes;
    for (unsigned char c : text) {
        // A byte of the form 10xxxxxx continues the character before it, so a three-byte character
        // followed by "a" gives {3, 1}. The text must not start with such a byte, because there
        // would be no last entry to add to.
        if ((c & 0xC0) == 0x80)
            ++sizes.back();
        else
            sizes.push_back(1);
    }
    return sizes;
}

TEST(DialogueText, EveryChineseLineIsFourToThirtyFullWidthCharacters) {
    int lines = 0;
    for (const std::string& key : gameText().keys()) {
        // Keys under teach.rank. are left out of both the length limits and the count at the end.
        if (!key.starts_with("teach.") || key.starts_with("teach.rank.")) continue;
        SCOPED_TRACE(key);
        ++lines;
        std::string chinese = *gameText().find(key, engine::Language::Chinese);
        // The placeholder has to go before measuring: its three ASCII characters would count
        // towards the length and fail the three-byte check. Only the first one is erased, so a
        // second is still found by the next check.
        if (const size_t at = chinese.find("{R}"); at != std::string::npos) chinese.erase(at, 3);
        EXPECT_EQ(chinese.find("{R}"), std::string::npos) << "the rank goes in once";
        const std::vector<int> sizes = characterSizes(chinese);
        EXPECT_GE(sizes.size(), 4u);
        EXPECT_LE(sizes.size(), 30u);
        // Chinese characters and full-width punctuation take three bytes each in UTF-8, so an
        // ASCII comma or space slipped into a line shows up here as size 1.
        for (int size : sizes) EXPECT_EQ(size, 3) << "a character that is not full-width in: " << chinese;
        const std::string& english = *gameText().find(key, engine::Language::English);
        // The Chinese text is looked up again because the local copy has already lost its
        // placeholder.
        EXPECT_EQ(english.find("{R}") != std::string::npos,
                  gameText().find(key, engine::Language::Chinese)->find("{R}") != std::string::npos)
            << "both languages name the rank, or neither";
    }
    // Without the count, the loop would also pass if the keys were renamed and none matched. The
    // speaker strings in the table of kinds below add up to the same 63 lines.
    EXPECT_EQ(lines, 63);  // every line of every dialogue
}

class TeachLayerTest : public PanelFixture {
protected:
    TeachLayer* show(int kind) {
        // Stays null for a kind that has no dialogue. Showing another one only replaces the
        // pointer; the earlier dialogue is not taken off the host here.
        dialogue_ = TeachLayer::create(kind);
        if (dialogue_) host()->addChild(dialogue_.get(), 5000);
        return dialogue_.get();
    }
    bool isUp() const { return dialogue_ && dialogue_->getParent(); }
    // Taps until the dialogue's last line is complete.
    void readToTheEnd() {
        // A line takes up to two taps, one to complete it and one to move on, so four lines need
        // at most seven. The limit of 20 ends the loop if a dialogue never finishes. The tap that
        // closes the dialogue is left to the caller.
        for (int taps = 0;
             taps < 20 && (dialogue_->currentLine() != dialogue_->lastLine() || dialogue_->isTyping());
             ++taps) {
            tap({400, 240});
            stepSeconds(0.1f);
        }
        stepSeconds(0.1f);
    }
    // Holds a reference after the dialogue has left the host, so isUp() can still ask it for its
    // parent.
    engine::RefPtr<TeachLayer> dialogue_;
};

TEST_F(TeachLayerTest, EveryKindHasItsSpeakersAndTheRankInItsPlace) {
    struct Case {
        int kind;
        bool recruit;
        const char* speakers;  // R right, L left, line by line
        const char* rank;      // where the rank name is: S start, M middle, E end, - nowhere
    };
    constexpr Case kCases[] = {
        {-1, false, "L", "-"},       {0, false, "LRLL", "---S"},  {1, false, "L", "S"},
        {2, false, "L", "-"},        {3, false, "L", "S"},        {4, false, "L", "S"},
        {5, false, "L", "-"},        {6, false, "LRLR", "--MS"},  {7, false, "LRLR", "----"},
        {8, false, "LRLR", "-M--"},  {9, false, "LRLR", "M---"},  {10, false, "LRLR", "--M-"},
        {11, false, "LRLR", "--M-"}, {12, false, "LRLR", "----"}, {13, false, "LRLR", "--M-"},
        {14, true, "LR", "--"},      {14, false, "LR", "EM"},     {15, false, "LR", "--"},
        {16, false, "RLR", "-M-"},   {17, false, "LR", "--"},     {18, false, "LR", "--"},
        {19, false, "LR", "--"},     {20, false, "LR", "--"},     {21, false, "LR", "--"},
        {22, false, "LR", "--"},
    };
    PLAYER_LEVEL = 3;
    const std::string rank = "上士";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        // Has to be set before create(), or kind 14 would be built for the previous row's flag.
        FLICK_RECRUIT_PACK = c.recruit;
        TeachLayer* d = TeachLayer::create(c.kind);
        ASSERT_NE(d, nullptr);
        const std::string speakers = c.speakers;
        ASSERT_EQ(d->lastLine(), static_cast<int>(speakers.size()) - 1);
        for (int i = 0; i <= d->lastLine(); ++i) {
            EXPECT_EQ(d->rightSpeaks(i), speakers[i] == 'R') << "line " << i;
            const std::string& line = d->line(i);
            const size_t at = line.find(rank);
            switch (c.rank[i]) {
                case 'S':
                    EXPECT_EQ(at, 0u) << line;
                    break;
                case 'E':
                    // Positions are in bytes: the two characters of this rank take six, so at the
                    // end means six bytes before the line's size.
                    EXPECT_EQ(at, line.size() - rank.size()) << line;
                    break;
                case 'M':
                    EXPECT_TRUE(at != std::string::npos && at > 0 && at < line.size() - rank.size()) << line;
                    break;
                default:
                    EXPECT_EQ(at, std::string::npos) << line;
            }
        }
    }
    // The kinds run from -1 to 22; the values just outside and one far off give no dialogue.
    for (int kind : {-2, 23, 100}) EXPECT_EQ(TeachLayer::create(kind), nullptr);
}

TEST_F(TeachLayerTest, TheRankNameIsEmptyOutsideTheRanks) {
    EXPECT_EQ(TeachLayer::rankName(15), "元帅");
    EXPECT_EQ(TeachLayer::rankName(0), "列兵");
    // The ranks cover levels 0 to 15. Kind 1 starts with the rank, so with an empty name its line
    // begins with the comma that follows.
    for (int level : {-1, 16}) {
        PLAYER_LEVEL = level;
        EXPECT_EQ(TeachLayer::rankName(level), "");
        EXPECT_TRUE(TeachLayer::create(1)->line(0).starts_with("，"))
            << "the sentence goes on without a name";
    }
}

TEST_F(TeachLayerTest, LinesAreTypedByWholeCharactersAndATapCompletesThenAdvances) {
    show(6);
    step();  // enters
    stepSeconds(0.1f);
    const std::string& first = dialogue_->line(0);
    const std::string typed = dialogue_->typed(0);
    ASSERT_TRUE(dialogue_->isTyping());
    // These characters take three bytes each, so a size that is not a multiple of three would mean
    // one was cut in half. Six bytes are two characters.
    EXPECT_EQ(typed.size() % 3, 0u);
    EXPECT_GE(typed.size(), 6u);
    EXPECT_EQ(first.compare(0, typed.size(), typed), 0);
    // Compares only the start, since the label may show a cursor after the typed text.
    EXPECT_TRUE(dialogue_->label()->getString().starts_with(typed));

    tap({100, 100});
    stepSeconds(0.05f);
    EXPECT_EQ(dialogue_->typed(0), first) << "a tap while typing completes the line";
    EXPECT_EQ(dialogue_->currentLine(), 0);
    // Between lines the cursor blinks: the text alone, then with the cursor.
    stepSeconds(0.5f);
    const std::string once = dialogue_->label()->getString();
    stepSeconds(0.5f);
    const std::string twice = dialogue_->label()->getString();
    EXPECT_NE(once, twice);
    // Which blink phase comes first is left open. A string sorts before the same string with more
    // added, so min is the bare text and max the one with the cursor.
    EXPECT_EQ(std::min(once, twice), first);
    EXPECT_EQ(std::max(once, twice), first + "▍");

    tap({100, 100});
    EXPECT_EQ(dialogue_->currentLine(), 1) << "the next tap shows the following line";
    stepSeconds(0.04f);
    EXPECT_TRUE(dialogue_->isTyping());
    EXPECT_EQ(dialogue_->typed(1).size(), 3u);
}

TEST_F(TeachLayerTest, EnglishIsTypedACharacterATickToo) {
    setLanguage(engine::Language::English);
    show(2);
    step();
    stepSeconds(0.04f);
    setLanguage(engine::Language::Chinese);
    // One byte here against three for a Chinese character after the same 0.04 seconds: typing
    // advances by characters, not bytes. The line stays English although the language has already
    // been switched back.
    EXPECT_EQ(dialogue_->typed(0), "M");
}

TEST_F(TeachLayerTest, TheSpeakerStandsOnHisSideWithTheBubbleTurnedToHim) {
    show(6);
    step();
    EXPECT_TRUE(dialogue_->leftFigure()->isVisible());
    EXPECT_FALSE(dialogue_->rightFigure()->isVisible());
    EXPECT_FALSE(dialogue_->bubble()->isFlipX());
    EXPECT_TRUE(dialogue_->bubble()->isFlipY());
    EXPECT_FLOAT_EQ(dialogue_->label()->getPositionX(), 285);

    tap({1, 1});
    step();
    tap({1, 1});  // line 1: the right figure
    step();
    EXPECT_FALSE(dialogue_->leftFigure()->isVisible());
    EXPECT_TRUE(dialogue_->rightFigure()->isVisible());
    EXPECT_TRUE(dialogue_->bubble()->isFlipX());
    EXPECT_FLOAT_EQ(dialogue_->label()->getPositionX(), 265);

    show(-1);
    step();
    EXPECT_TRUE(dialogue_->leftFigure()->isVisible());
    // The left figure can also stand on the right: for this kind it is placed at x 670, and the
    // bubble flips towards it as it does for the right figure.
    EXPECT_FLOAT_EQ(dialogue_->leftFigure()->getPositionX(), 670);
    EXPECT_TRUE(dialogue_->bubble()->isFlipX());
}

TEST_F(TeachLayerTest, TheOpeningLessonPointsAtTheFirstLevelOnlyOnceItsLastLineIsComplete) {
    // The flag lives both in the global and in the store, and both copies must be cleared by the
    // end of the lesson.
    IS_FIRST_TEACH = true;
    store()->setBoolForKey("isFirstTeach", true);
    show(0);
    step();
    for (int i = 0; i < 3; ++i) {
        tap({400, 240});  // complete
        stepSeconds(0.1f);
        EXPECT_EQ(dialogue_->finger(), nullptr);
        tap({400, 240});  // next line
        stepSeconds(0.1f);
    }
    EXPECT_EQ(dialogue_->currentLine(), 3);
    EXPECT_FLOAT_EQ(dialogue_->leftFigure()->getPositionX(), 670) << "the last line is told from the right";
    EXPECT_EQ(dialogue_->finger(), nullptr);
    readToTheEnd();
    ASSERT_NE(dialogue_->finger(), nullptr);
    EXPECT_EQ(dialogue_->kind(), -1);
    EXPECT_TRUE(dialogue_->finger()->isFlipX());
    EXPECT_EQ(dialogue_->finger()->getPosition(), engine::Point(195, 289));
    EXPECT_FALSE(IS_FIRST_TEACH);
    EXPECT_EQ(stored("isFirstTeach"), 0);

    tap({400, 240});
    EXPECT_FALSE(isUp()) << "the next tap closes it, finger and all";
}

TEST_F(TeachLayerTest, BriefingsAndDebriefingsEndOnTheLoadingScreenLessonsJustGo) {
    struct Case {
        int kind;
        bool toLoading;
    };
    for (const Case c : {Case{6, true}, Case{13, true}, Case{14, true}, Case{22, true}, Case{3, false}}) {
        SCOPED_TRACE(c.kind);
        IsMainMenu = true;  // the loading screen heads for the map
        show(c.kind);
        step();
        readToTheEnd();
        ASSERT_TRUE(isUp());
        tap({400, 240});
        EXPECT_FALSE(isUp());
        step();
        // The loading screen is recognised by the first child of the running scene. After a lesson
        // the old scene is still running, so the cast gives null.
        EXPECT_EQ(dynamic_cast<TexturnLoad*>(director()->getRunningScene()->getChildren().front()) != nullptr,
                  c.toLoading);
        // Some kinds replace the scene, so each round ends by rebuilding the fixture. The last
        // SetUp is paired with the TearDown that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(TeachLayerTest, WhileUpTheDialogueTakesEveryTouch) {
    int reached = 0;
    struct Below : engine::Layer {
        int* reached;
        // Claims the touch as well as counting it, so a touch that got past the dialogue would be
        // noticed.
        bool touchBegan(engine::Touch*, engine::Event*) override { return ++*reached, true; }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    below->reached = &reached;
    below->setTouchEnabled(true);
    host()->addChild(below);
    show(2);
    step();
    tap({400, 240});
    tap({754, 171});
    EXPECT_EQ(reached, 0);
}

}  // namespace
