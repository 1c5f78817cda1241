#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class Language { Chinese, English };

// The game's texts by key, in every language it ships. The file is UTF-8, one
// row per line: key<TAB>Chinese<TAB>English. Lines starting with '#' and blank
// lines are skipped. Inside a text, "\n" is a line break, "\t" a tab and "\\"
// a backslash.
class StringTable {
public:
    // On failure the table is left as it was and `error` (when given) names
    // the file and line: "assets/strings.tsv:12: row without its English text".
    bool loadFile(const std::string& path, std::string* error = nullptr);
    bool loadText(std::string_view text, const std::string& name, std::string* error = nullptr);

    // nullptr for an unknown key.
    const std::string* find(std::string_view key, Language language) const;
    bool contains(std::string_view key) const { return find(key, Language::Chinese) != nullptr; }
    // Keys in the order the file gives them.
    const std::vector<std::string>& keys() const { return order_; }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

private:
    struct Row {
        std::string chinese;
        std::string english;
    };
    std::unordered_map<std::string, Row> rows_;
    std::vector<std::string> order_;
};

}  // namespace engine
