// The source folders form layers: platform < core < gui/skin < the windows < app. An include
// may only reach down (or stay in its folder), and no folders may include each other in a
// circle, so that every layer builds and tests without the ones above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(VELUNOR_SOURCE_DIR) / "src";

// The layer of a folder relative to src/; none for a folder outside the known layers.
std::optional<int> layerOf(const std::string& folder)
{
    const auto under = [&](const std::string& prefix) { return folder == prefix || folder.rfind(prefix + "/", 0) == 0; };
    if (under("platform"))
        return 0;
    if (under("core"))
        return 1;
    if (under("gui/skin"))
        return 2;
    if (under("gui"))
        return 3;
    if (under("app"))
        return 4;
    return std::nullopt;
}

struct Include {
    std::string fromFile;
    std::string fromFolder;
    std::string toFolder;
};

std::vector<Include> projectIncludes()
{
    static const std::regex includeLine(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), kSourceRoot);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, includeLine))
                continue;
            const fs::path target(match[1].str());
            if (!fs::exists(kSourceRoot / target))
                continue;  // a header of a library, not of ours
            includes.push_back({relative.string(), relative.parent_path().string(), target.parent_path().string()});
        }
    }
    return includes;
}

TEST(LayerOrder, EverySourceFolderBelongsToALayer)
{
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (entry.is_regular_file() && entry.path().extension() != ".txt") {
            EXPECT_TRUE(layerOf(fs::relative(entry.path(), kSourceRoot).parent_path().string()))
                << entry.path() << " lies outside platform, core, gui and app";
        }
    }
}

TEST(LayerOrder, IncludesRunDownwardOnly)
{
    const std::vector<Include> includes = projectIncludes();
    ASSERT_FALSE(includes.empty()) << "no includes found under " << kSourceRoot;
    for (const Include& include : includes) {
        const auto from = layerOf(include.fromFolder), to = layerOf(include.toFolder);
        ASSERT_TRUE(from && to) << include.fromFile;
        EXPECT_LE(*to, *from) << include.fromFile << " includes from " << include.toFolder << ", a layer above it";
    }
}

TEST(LayerOrder, NoFoldersIncludeEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& include : projectIncludes())
        if (include.fromFolder != include.toFolder)
            edges[include.fromFolder].insert(include.toFolder);

    // Depth-first search; a folder met again while still on the path closes a circle.
    std::map<std::string, int> state;  // 0 unvisited, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                ADD_FAILURE() << "folders include each other: " << circle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges)
        if (state[folder] == 0)
            visit(folder);
}

}  // namespace
