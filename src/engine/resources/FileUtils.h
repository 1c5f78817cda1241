#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Resolves the relative paths the game names ("UI/bg.jpg") under one resource root.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return root_; }
    // A folder under the root that holds pictures drawn in another language
    // ("en"): a file there is taken before the root's own. Empty: none.
    void setLanguageFolder(const std::string& folder) { languageFolder_ = folder; }
    // Absolute paths pass through; relative ones land under the root (or its
    // language folder, when the file is there).
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    std::optional<std::vector<unsigned char>> getFileData(const std::string& path) const;

private:
    FileUtils() = default;
    std::string root_;
    std::string languageFolder_;
};

}  // namespace engine
