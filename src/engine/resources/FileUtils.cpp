/*
 * Maps file names onto paths under a settable resource root; the existence check and the read both
 * resolve names through fullPathForFilename, so they agree on which language's file is meant.
 */
#include "engine/resources/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setResourceRoot(const std::string& directory) { root_ = directory; }

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    if (path.empty() || path.front() == '/' || root_.empty()) return path;
    if (!languageFolder_.empty()) {
        // With root "assets" and language folder "en", "UI/bg.jpg" gives "assets/en/UI/bg.jpg" if
        // that is a regular file, else "assets/UI/bg.jpg", whether or not that exists.
        std::filesystem::path translated = std::filesystem::path(root_) / languageFolder_ / path;
        std::error_code error;
        if (std::filesystem::is_regular_file(translated, error)) return translated.string();
    }
    return (std::filesystem::path(root_) / path).string();
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(fullPathForFilename(path), error);
}

std::optional<std::vector<unsigned char>> FileUtils::getFileData(const std::string& path) const {
    if (!isFileExist(path)) return std::nullopt;
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, not nullopt.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
