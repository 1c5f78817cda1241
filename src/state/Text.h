#pragma once

#include <string>
#include <string_view>

#include "engine/resources/StringTable.h"

// The text of `key` in the current language, from the one text table
// ("strings.tsv" under the resource root, read on first use). An unknown key
// is logged once and shows as the key itself, so a gap is visible, not blank.
const std::string& tr(std::string_view key);

// The language of a locale name or a browser's language tag ("zh_CN.UTF-8",
// "zh-TW", "en-GB", "C"): Chinese for Chinese, English for every other.
engine::Language languageOfLocale(std::string_view locale);

// Chinese unless set otherwise (the desktop's --lang, the player's choice, the locale).
void setLanguage(engine::Language language);
// The same during play: cached pictures that carry words are dropped too, so
// the screens drawn from now on show the new language's.
void switchLanguage(engine::Language language);
engine::Language currentLanguage();

// Replaces the table with the file's; on failure keeps the old one and says
// why in `error` (file and line).
bool loadGameText(const std::string& file, std::string* error = nullptr);
const engine::StringTable& gameText();
