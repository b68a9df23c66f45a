#include "game/core/language.hpp"

#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/text_file.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

constexpr const char* kLanguageDir = "language\\";
constexpr const char* kFallbackLanguage = "en";

// The file of a language code: "language\language." + code. File names here are case-sensitive,
// yet the listing takes Language.DE or LANGUAGE.fr as languages whatever the case of "language.",
// and a code may come from the settings file in another case; so when that exact name is not a
// file, the first file of the directory whose name matches it regardless of case is used.
std::string LanguageFile(const std::string& code) {
    const std::string name = "language." + code;
    const std::string exact = kLanguageDir + name;
    if (platform::FileType(exact) == platform::kFileRegular) return exact;
    const std::string wanted = platform::Lower(name);
    for (const std::string& entry : platform::ReadDir(kLanguageDir)) {
        const std::string path = kLanguageDir + entry;
        if (platform::Lower(entry) == wanted && platform::FileType(path) == platform::kFileRegular)
            return path;
    }
    return exact;
}

// TString_list by lower-cased key, each key naming its first entry in list order (later
// duplicates are never reached, as in a walk of the list), with the list's change count it was
// built at. A walk per lookup cost a frame dearly with a hundred thousand entries.
struct EntryIndex {
    std::unordered_map<std::string, const TString*> first;
    std::size_t changes = 0;
    bool built = false;
};

// The first entry whose lower-cased key is `lowered`, or none.
const TString* FindEntry(const std::string& lowered) {
    static EntryIndex index;
    if (!index.built || index.changes != TString_list.Changes()) {
        index.first.clear();
        TString_list.Walk([&](const std::shared_ptr<TString>& entry) {
            index.first.emplace(platform::Lower(entry->key), entry.get());  // the first stays
        });
        index.changes = TString_list.Changes();
        index.built = true;
    }
    const auto found = index.first.find(lowered);
    return found == index.first.end() ? nullptr : found->second;
}

}  // namespace

std::shared_ptr<TLanguage> TLanguage::New() {
    return TLanguage_list.Make();
}
void TLanguage::Remove() {
    TLanguage_list.Remove(this);
}
std::shared_ptr<TString> TString::New() {
    return TString_list.Make();
}
void TString::Remove() {
    TString_list.Remove(this);
}

int Get_Languages() {
    CountOfLanguages = 0;
    TLanguage_list.Clear();
    for (const std::string& entry : platform::ReadDir(kLanguageDir)) {
        if (platform::Lower(entry).substr(0, 9) != "language.") continue;
        const std::string path = kLanguageDir + entry;
        if (platform::FileType(path) != platform::kFileRegular) continue;
        // A file too large to be a language is not listed (and would not load).
        const int file = platform::ReadFile(path);
        if (platform::FileSize(file) > kMaxTextFileBytes) {
            platform::CloseFile(file);
            platform::Print("Not listed: " + path + " is larger than " +
                            std::to_string(kMaxTextFileBytes / 1024) + " KB.");
            continue;
        }
        auto lang = TLanguage::New();
        lang->code = entry.substr(entry.find('.') + 1);
        lang->name = platform::ReadLine(file);
        platform::CloseFile(file);
        ++CountOfLanguages;
    }
    return 0;
}

int Load_Language(const std::string& code) {
    TString_list.Clear();
    auto lines = ReadTextLines(LanguageFile(code));
    if (!lines && code != kFallbackLanguage) {
        platform::Print("No language file for \"" + code + "\"; using \"" + kFallbackLanguage +
                        "\".");
        lines = ReadTextLines(LanguageFile(kFallbackLanguage));
    }
    if (!lines) {
        platform::Print("No language file found; showing the keys.");
        return 0;
    }
    for (std::size_t i = 1; i < lines->size(); ++i) {  // line 1 is the display name
        auto entry = TString::New();
        entry->key = LanguageKey((*lines)[i]);
        entry->value = LanguageValue((*lines)[i]).substr(0, kMaxEntryLength);
    }
    return 0;
}

int SetLanguage(const std::string& code) {
    Load_Language(code);
    platform::SetAppTitle(Translate("apptitle"));
    LTitle = Translate("title");
    return 0;
}

std::string Translate(const std::string& key) {
    const TString* entry = FindEntry(platform::Lower(key));
    return entry ? entry->value : key;
}

std::shared_ptr<TLanguage> Language_Index(int n) {
    std::shared_ptr<TLanguage> found;
    int count = 0;
    TLanguage_list.Walk([&](const std::shared_ptr<TLanguage>& lang) {
        if (++count != n) return true;
        found = lang;
        return false;
    });
    return found;
}

int Language_Code(const std::string& code) {
    const std::string wanted = platform::Lower(code);
    int count = 0, position = 0;
    TLanguage_list.Walk([&](const std::shared_ptr<TLanguage>& lang) {
        ++count;
        if (platform::Lower(lang->code) != wanted) return true;
        position = count;
        return false;
    });
    return position;
}

std::string LanguageKey(const std::string& line) {
    const std::size_t at = line.find(':');
    return at == std::string::npos ? std::string() : line.substr(0, at);
}

std::string LanguageValue(const std::string& line) {
    const std::size_t at = line.find(':');
    return at == std::string::npos ? std::string() : line.substr(at + 1);
}

}  // namespace game
