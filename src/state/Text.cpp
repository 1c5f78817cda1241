/*
 * Keeps the game's text table and current language as shared state and answers lookups by key.
 * Lookups fill the table from strings.tsv on first use, unless loadGameText has already put rows
 * in it. Setting the language affects the lookups that follow and also the folder for translated
 * pictures; strings fetched earlier stay as they were.
 */
#include "state/Text.h"

#include <cctype>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace {

engine::StringTable table;
engine::Language language = engine::Language::Chinese;
bool triedDefault = false;

void loadDefaultOnce() {
    if (triedDefault || !table.empty()) return;
    // Set before the load, so a missing or broken file is tried and logged once, not again at each
    // lookup.
    triedDefault = true;
    std::string error;
    if (!loadGameText(engine::FileUtils::getInstance()->fullPathForFilename("strings.tsv"), &error))
        engine::logLine(error);
}

}  // namespace

engine::Language languageOfLocale(std::string_view locale) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // A letter after "zh" means another language: "zh_CN" and "ZH-tw" pass, "zha" does not. The
    // size test comes first because shorter names have no second character to read.
    const bool chinese = locale.size() >= 2 && lower(locale[0]) == 'z' && lower(locale[1]) == 'h' &&
                         (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])));
    return chinese ? engine::Language::Chinese : engine::Language::English;
}

const std::string& tr(std::string_view key) {
    loadDefaultOnce();
    if (const std::string* text = table.find(key, language)) return *text;
    // Kept so the reference stays valid; logged the first time only.
    static std::unordered_set<std::string> unknown;
    auto [it, added] = unknown.emplace(key);
    if (added) engine::logLine("text missing: no row \"" + *it + "\" in the text table");
    return *it;
}

void setLanguage(engine::Language next) {
    language = next;
    // Pictures that carry words have an English twin under en/.
    engine::FileUtils::getInstance()->setLanguageFolder(next == engine::Language::English ? "en" : "");
}

void switchLanguage(engine::Language next) {
    setLanguage(next);
    engine::TextureCache::getInstance()->removeTexturesResolvedElsewhere();
}

engine::Language currentLanguage() { return language; }

bool loadGameText(const std::string& file, std::string* error) { return table.loadFile(file, error); }

const engine::StringTable& gameText() {
    loadDefaultOnce();
    return table;
}
