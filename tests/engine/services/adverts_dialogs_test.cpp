// tests/engine/services/adverts_dialogs_test.cpp
#include <gtest/gtest.h>

#include "engine/services/adverts.h"
#include "engine/services/dialogs.h"

namespace ritmo {
namespace {

TEST(ServicesAdverts, NothingLoadsOrShowsBeforeInitialise) {
    NullAdverts adverts;
    adverts.load();
    adverts.show();
    adverts.initialise("");   // the shipped settings have no unit id
    adverts.load();
    EXPECT_FALSE(adverts.initialised());
    adverts.initialise("ca-app-xxx");
    adverts.load();
    adverts.show();
    EXPECT_TRUE(adverts.initialised());
    EXPECT_EQ(adverts.calls(),
              (std::vector<std::string>{"load (not initialised)", "show (not initialised)", "initialise (no unit id)",
                                        "load (not initialised)", "initialise ca-app-xxx", "load", "show"}));
}

TEST(ServicesAdverts, TheLoadedNoticeArrivesOnceWhenTaken) {
    NullAdverts adverts;
    adverts.initialise("ca-app-xxx");
    EXPECT_TRUE(adverts.take_notices().empty());
    adverts.queue_loaded_notice();
    const auto notices = adverts.take_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "interstitial_load");
    EXPECT_EQ(notices[0].id, "ca-app-xxx");
    EXPECT_EQ(notices[0].status, "loaded");
    EXPECT_TRUE(adverts.take_notices().empty());
}

TEST(ServicesDialogs, ScriptedRepliesAnswerInOrderAndArriveLater) {
    ScriptedDialogs dialogs;
    dialogs.script_text("my level");
    dialogs.script_text(std::nullopt);
    dialogs.script_yes_no(true);

    const int name = dialogs.ask_text("Level name", "level 1");
    const int sure = dialogs.ask_yes_no("Delete it?");
    const int again = dialogs.ask_text("Level name", "");
    dialogs.message("Saved");
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{"ask_text Level name [level 1]", "ask_yes_no Delete it?",
                                                             "ask_text Level name []", "message Saved"}));

    const auto notices = dialogs.take_notices();
    ASSERT_EQ(notices.size(), 3u);   // a message box has no answer
    EXPECT_EQ(notices[0].id, std::to_string(name));
    EXPECT_EQ(text_answer(notices[0]), "my level");
    EXPECT_EQ(notices[1].id, std::to_string(sure));
    EXPECT_EQ(notices[1].status, "yes");
    EXPECT_EQ(notices[2].id, std::to_string(again));
    EXPECT_EQ(notices[2].status, "cancelled");
    EXPECT_EQ(text_answer(notices[2]), std::nullopt);
    for (const auto& n : notices) EXPECT_EQ(n.type, "dialog");
    EXPECT_TRUE(dialogs.take_notices().empty());
}

TEST(ServicesDialogs, UnscriptedPromptsCancelAndQuestionsAnswerNo) {
    ScriptedDialogs dialogs;
    dialogs.ask_text("Phrase", "hola");
    dialogs.ask_yes_no("Upload?");
    const auto notices = dialogs.take_notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].status, "cancelled");
    EXPECT_EQ(notices[1].status, "no");
    EXPECT_NE(notices[0].id, notices[1].id);
}

}  // namespace
}  // namespace ritmo
