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
    // Absolute paths pass through; relative ones land under the root.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    std::optional<std::vector<unsigned char>> getFileData(const std::string& path) const;

private:
    FileUtils() = default;
    std::string root_;
};

}  // namespace engine
