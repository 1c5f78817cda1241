/*
 * Parses a tab-separated text table into a map for lookup and a list that keeps the file's order.
 * loadFile reads the whole file and hands it to loadText, which takes it line by line, splits each
 * row into cells and resolves their escapes. The first bad row ends the load with a message. Both
 * containers are built aside and swapped in at the end, so they always hold the same keys.
 */
#include "engine/resources/StringTable.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

// The text of one cell with its escapes resolved; nullopt for an unknown escape.
std::optional<std::string> unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the cell has none
        // and is rejected. The four characters a\nb in the file thus become three: a, a line
        // break, b.
        if (++i == cell.size()) return std::nullopt;
        switch (cell[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Keeps empty cells, so a missing text shows up as an empty cell rather than shifting the columns:
// "k<TAB>A<TAB>" gives "k", "A" and "". The views point into the line and own nothing.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

bool fail(std::string* error, const std::string& name, int line, const std::string& reason) {
    if (error) *error = name + ":" + std::to_string(line) + ": " + reason;
    return false;
}

}  // namespace

bool StringTable::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read the text table";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadText(text, path, error);
}

bool StringTable::loadText(std::string_view text, const std::string& name, std::string* error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors may add a byte-order mark
    std::unordered_map<std::string, Row> rows;
    std::vector<std::string> order;
    int number = 0;
    while (!text.empty()) {
        // Counted before any line is skipped, so messages give the line number an editor shows.
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Done before the blank test, so an empty line with a Windows line ending still counts as
        // blank.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto cells = splitTabs(line);
        const std::string_view key = cells[0];
        if (key.empty()) return fail(error, name, number, "row without a key");
        if (key.find_first_of(" ") != std::string_view::npos)
            return fail(error, name, number, "key \"" + std::string(key) + "\" holds a space");
        if (cells.size() < 2 || cells[1].empty())
            return fail(error, name, number, "row \"" + std::string(key) + "\" without its Chinese text");
        if (cells.size() < 3 || cells[2].empty())
            return fail(error, name, number, "row \"" + std::string(key) + "\" without its English text");
        if (cells.size() > 3)
            return fail(error, name, number, "row \"" + std::string(key) + "\" has more than three columns");
        auto chinese = unescape(cells[1]);
        auto english = unescape(cells[2]);
        if (!chinese || !english)
            return fail(error, name, number,
                        "row \"" + std::string(key) + "\" has a backslash that is not \\n, \\t or \\\\");
        // Copied into the map and moved into the list only after the insert succeeded, as the
        // duplicate message still needs it.
        std::string keyText(key);
        if (!rows.emplace(keyText, Row{std::move(*chinese), std::move(*english)}).second)
            return fail(error, name, number, "key \"" + keyText + "\" appears twice");
        order.push_back(std::move(keyText));
    }
    rows_ = std::move(rows);
    order_ = std::move(order);
    return true;
}

const std::string* StringTable::find(std::string_view key, Language language) const {
    // The map is keyed by std::string, so the view is copied for the lookup. The returned pointer
    // refers into the table and is no longer valid after the next successful load.
    auto found = rows_.find(std::string(key));
    if (found == rows_.end()) return nullptr;
    return language == Language::English ? &found->second.english : &found->second.chinese;
}

}  // namespace engine
