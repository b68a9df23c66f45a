// Languages: the installed language files language\language.<code>, the entries of the current
// language, and the lookup of menu words, captions and messages by key.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "game/entities/entity_list.hpp"

namespace game {

// One installed language.
struct TLanguage {
    std::string code;  // the file name's text after its first "."
    std::string name;  // display name: the file's first line

    // Makes an empty language and appends it to TLanguage_list.
    static std::shared_ptr<TLanguage> New();
    // Takes this language out of TLanguage_list.
    void Remove();
};

// One entry of the current language.
struct TString {
    std::string key;    // text before the first ":" of a line
    std::string value;  // text after it

    // Makes an empty entry and appends it to TString_list.
    static std::shared_ptr<TString> New();
    // Takes this entry out of TString_list.
    void Remove();
};

// The most characters an entry's value keeps: the rest of a longer line is dropped when the file
// is read (no screen shows that many).
inline constexpr std::size_t kMaxEntryLength = 256;

// Installed languages in directory order, and their number.
inline EntityList<TLanguage> TLanguage_list;
inline int CountOfLanguages = 0;
// Entries of the current language, in file order.
inline EntityList<TString> TString_list;
// Title-screen caption of the current language.
inline std::string LTitle;

// Lists the installed languages: every file (not directory) in "language\" whose lower-cased name
// begins with "language.". Returns 0.
int Get_Languages();
// Loads the entries of language\language.<code> (a file whose name differs only in letter case
// counts when the exact name is missing), each value cut at kMaxEntryLength; with no such file,
// those of "en"; with neither, none (keys then show themselves). Returns 0.
int Load_Language(const std::string& code);
// Loads a language, then sets the window title from "apptitle" and LTitle from "title". Returns 0.
int SetLanguage(const std::string& code);
// The value of the first entry whose key equals `key` regardless of case; else `key` itself.
// Looked up in an index of TString_list by lower-cased key, rebuilt when the list has changed.
std::string Translate(const std::string& key);
// The n-th installed language counting from 1, or null when n is outside 1..CountOfLanguages.
std::shared_ptr<TLanguage> Language_Index(int n);
// Position (from 1) of the first installed language whose code equals `code` regardless of case;
// 0 when none does.
int Language_Code(const std::string& code);
// The text before the first ":" of a line; empty when there is none.
std::string LanguageKey(const std::string& line);
// The text after the first ":" of a line; empty when there is none.
std::string LanguageValue(const std::string& line);

}  // namespace game
