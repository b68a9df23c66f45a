// Languages: the list of installed languages, loading, Translate and the lookups by number and
// code.
#include "game/core/language.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "game_test_support.hpp"
#include "platform/platform.hpp"

namespace {

using game_test::GameTest;
using game_test::WriteText;

class Languages : public GameTest {};

TEST_F(Languages, LanguagesAreFilesNamedLanguageDotAnything) {
    WriteText("language/language.en", "English\r\ntitle:Glimmerfen\r\n");
    WriteText("language/Language.DE", "Deutsch\r\n");
    WriteText("language/LANGUAGE.en.txt", "Text\r\n");
    WriteText("language/lang.fr", "Nope\r\n");
    WriteText("language/readme", "Nope\r\n");
    std::filesystem::create_directories("language/language.xx");
    game::Get_Languages();
    ASSERT_EQ(game::CountOfLanguages, 3);
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& l : game::TLanguage_list.Items())
        found.emplace_back(l->code, l->name);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                         {"en.txt", "Text"}, {"DE", "Deutsch"}, {"en", "English"}}));
    EXPECT_EQ(game::Language_Code("de"), 2);
    EXPECT_EQ(game::Language_Code("EN"), 3);
    EXPECT_EQ(game::Language_Code("xx"), 0);
    EXPECT_EQ(game::Language_Index(1)->code, "en.txt");
    EXPECT_EQ(game::Language_Index(3)->code, "en");
    EXPECT_EQ(game::Language_Index(0), nullptr);
    EXPECT_EQ(game::Language_Index(4), nullptr);
    EXPECT_EQ(game::Language_Index(-1), nullptr);

    game::Get_Languages();  // a second listing starts afresh
    EXPECT_EQ(game::CountOfLanguages, 3);
    EXPECT_EQ(game::TLanguage_list.Count(), 3u);
}

TEST_F(Languages, TranslateLooksUpKeysRegardlessOfCase) {
    WriteText("language/language.fr",
              "Fran\xE7"
              "ais\r\nMusic:Musique\r\nSound: Son\r\na:b:c\r\nno colon here\r\n"
              "Music:Second\r\n\xC9t\xC9:summer\r\napptitle:Le Jeu\r\ntitle:Titre\r\n"
              "MUSIC:Third\r\nsound :blank\r\n:no key\r\n\xE9T\xE9:winter");
    game::SetLanguage("fr");
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"music", "Musique"},
        {"MUSIC", "Musique"},
        {"Music", "Musique"},
        {"Sound", " Son"},
        {"a", "b:c"},
        {"A:b", "A:b"},
        {"PressFire", "PressFire"},
        {"\xE9t\xE9", "summer"},
        {"no colon here", "no colon here"},
        {"\xC9T\xC9", "summer"},  // later duplicates, in any case, are never reached
        {"sound ", "blank"},      // blanks belong to the key
        {"Sound  ", "Sound  "},   // a missing key shows itself
        {"", ""},                 // the line without a colon comes first
        {"apptitle", "Le Jeu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::Translate(c.key), c.value) << c.key;
    EXPECT_EQ(game::TString_list.Count(), 12u);  // the line without a colon is an empty entry
    EXPECT_EQ(platform::AppTitle(), "Le Jeu");
    EXPECT_EQ(game::LTitle, "Titre");
    EXPECT_EQ(game::LanguageKey("no colon"), "");
    EXPECT_EQ(game::LanguageValue("no colon"), "");
    EXPECT_EQ(game::LanguageKey(":x"), "");
    EXPECT_EQ(game::LanguageValue("x:"), "");
}

// No screen shows more than a few dozen characters of an entry: a longer value is cut when the
// file is read, so a huge one costs nothing each frame it is drawn.
TEST_F(Languages, AnEntryIsCutAtItsLongestLength) {
    struct Case {
        std::size_t length;  // of the value in the file
        std::size_t kept;
    };
    for (const Case c :
         {Case{0, 0}, Case{255, 255}, Case{256, 256}, Case{257, 256}, Case{1000 * 1000, 256}}) {
        WriteText("language/language.en",
                  "English\r\nItems:" + std::string(c.length, 'x') + "\r\nmap:Map\r\n");
        game::SetLanguage("en");
        const std::string items = game::Translate("items");
        EXPECT_EQ(items.size(), c.kept) << c.length;
        EXPECT_EQ(items.find_first_not_of('x'), std::string::npos) << c.length;
        EXPECT_EQ(game::Translate("map"), "Map") << c.length;
    }
    EXPECT_EQ(game::kMaxEntryLength, 256u);
}

// Lookups follow the entry list as it is, also when it is emptied or refilled elsewhere.
TEST_F(Languages, LookupsFollowTheEntryList) {
    WriteText("language/language.en", "English\nYes:Yes\nNo:No\n");
    game::SetLanguage("en");
    EXPECT_EQ(game::Translate("yes"), "Yes");
    game::TString_list.Clear();
    EXPECT_EQ(game::Translate("yes"), "yes");
    auto entry = game::TString::New();
    entry->key = "YES";
    entry->value = "Aye";
    EXPECT_EQ(game::Translate("yes"), "Aye");
    entry->Remove();
    EXPECT_EQ(game::Translate("yes"), "yes");
    game::SetLanguage("en");
    EXPECT_EQ(game::Translate("No"), "No");
    EXPECT_EQ(game::Translate("yes"), "Yes");
}

TEST_F(Languages, ChangingLanguageDropsTheEntriesOfThePreviousOne) {
    WriteText("language/language.en", "English\nYes:Yes\nNo:No\n");
    WriteText("language/language.de", "Deutsch\nYes:Ja\n");
    game::SetLanguage("en");
    game::SetLanguage("de");
    EXPECT_EQ(game::Translate("yes"), "Ja");
    EXPECT_EQ(game::Translate("No"), "No");
    EXPECT_EQ(game::TString_list.Count(), 1u);
}

TEST_F(Languages, AListedLanguageLoadsWhateverTheLetterCaseOfItsFileName) {
    WriteText("language/language.en", "English\nYes:Yes\n");
    WriteText("language/Language.DE", "Deutsch\nYes:Ja\n");
    WriteText("language/LANGUAGE.Fr",
              "Fran\xE7"
              "ais\nYes:Oui\n");
    game::Get_Languages();
    ASSERT_EQ(game::CountOfLanguages, 3);
    struct Case {
        const char* code;  // as the options menu or the settings file gives it
        const char* yes;
    };
    for (const Case& c : {Case{"DE", "Ja"}, Case{"de", "Ja"}, Case{"Fr", "Oui"}, Case{"en", "Yes"},
                          Case{"EN", "Yes"}}) {
        game::SetLanguage(c.code);
        EXPECT_EQ(game::Translate("yes"), c.yes) << c.code;
    }
    for (int n = 1; n <= game::CountOfLanguages; ++n) {  // every listed language can be chosen
        game::SetLanguage(game::Language_Index(n)->code);
        EXPECT_NE(game::Translate("yes"), "yes") << game::Language_Index(n)->code;
    }
    EXPECT_EQ(game_test::PrintedLinesContaining("No language file"), 0);
}

TEST_F(Languages, ACodeWithoutAFileFallsBackToEnglishAndNoLanguageShowsTheKeys) {
    WriteText("language/language.en", "English\ntitle:Glimmerfen\n");
    game::SetLanguage("zz");
    EXPECT_EQ(game::LTitle, "Glimmerfen");
    EXPECT_EQ(game_test::PrintedLinesContaining("No language file for \"zz\""), 1);

    std::filesystem::remove_all("language");
    game::SetLanguage("zz");
    EXPECT_EQ(game::LTitle, "title");
    EXPECT_EQ(platform::AppTitle(), "apptitle");
    EXPECT_TRUE(game::TString_list.Empty());
    game::Get_Languages();
    EXPECT_EQ(game::CountOfLanguages, 0);
    EXPECT_EQ(game::Language_Index(1), nullptr);
}

}  // namespace
