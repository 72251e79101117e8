/*
 * Turns values and bags into text that tests print in messages and compare, and gives them a
 * temporary folder and whole-file byte access. The bag's text is built from the text of its
 * values, in entry order. The folder's path is set once in the constructor, and the destructor
 * relies on it.
 */
#include "PersistTesting.h"

#include "stacklet/platform/Variant.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace stacklet::persisttest {

std::string describe(const Variant& value)
{
    std::string text(typeName(value.type()));
    // Must come before the picture branch, which dereferences the picture's object.
    if (value.isNothing())
        return text + " Nothing";
    if (const Picture* picture = value.get<Picture>()) {
        std::ostringstream out;
        out << ' ' << formatName(picture->object()->format()) << ' ' << picture->width() << 'x'
            << picture->height() << " @" << picture->object();
        return text + out.str();
    }
    std::string shown;
    if (value.type() == VarType::String)
        return text + " \"" + *value.get<std::string>() + "\"";
    if (toText(value, shown) == DispStatus::Ok)
        return text + " " + shown;
    return text;
}

std::string describe(const PropertyBag& bag)
{
    std::string text;
    for (const auto& [key, value] : bag.entries())
        text += key + " = " + describe(value) + "\n";
    return text;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "stacklet-persist-XXXXXX").string();
    // mkdtemp overwrites the six X's in place; on failure m_path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchFolder::names() const
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        found.push_back(entry.path().filename().string());
    // directory_iterator gives names in no specified order.
    std::sort(found.begin(), found.end());
    return found;
}

std::string readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace stacklet::persisttest
